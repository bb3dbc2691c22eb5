#pragma once

#include <string>

namespace Engine::Files
{

// The app's own data folder, without a trailing separator; the caller joins it with "/" and a name.
// On a device this is the platform's per-user folder for org "Huestack", app "Huestack", created if
// missing. Throws FileError when the platform cannot provide one.
std::string PersistentDataPath();

// Makes PersistentDataPath() return `path` (trailing separators dropped) instead, e.g. a test's
// temporary folder. The folder is used as given, not created; an empty path is an ArgumentError.
void SetPersistentDataPath(std::string path);

// Returns to the platform's folder.
void ResetPersistentDataPath();

} // namespace Engine::Files
