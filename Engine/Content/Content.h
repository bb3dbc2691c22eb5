#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine::Content
{

// Authored data shipped with the game. The folder is found without configuration: "Content" next to
// the running executable (the build places it there), else the source tree's folder compiled in.
// Relative paths use "/" and must stay inside the folder.

// The content folder, without a trailing separator. Throws ContentError when neither place exists.
std::string Root();

// Makes Root() return `path` instead of the folder it finds (tests, tools); ResetRoot() undoes it.
// An empty path is an Engine::ArgumentError.
void SetRoot(std::string path);
void ResetRoot();

// Root() + "/" + `relative`. Refuses (ContentError) an empty, absolute or "..".-containing path.
std::string Path(std::string_view relative);

// The whole file. A missing or unreadable file is a ContentError naming it and the reason.
std::string LoadText(std::string_view relative);

// The file parsed as JSON with its key order kept. Invalid JSON is an Engine::Files::JsonError
// naming the file (as `relative`), the line and the column.
nlohmann::ordered_json LoadJson(std::string_view relative);

} // namespace Engine::Content
