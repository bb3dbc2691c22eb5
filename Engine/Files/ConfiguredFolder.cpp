/*
 * Resolves a folder path from an explicit setting or, without one, from a lookup run on first need
 * and then cached, with one mutex guarding both.
 */
#include "Engine/Files/ConfiguredFolder.h"

#include "Engine/Core/Errors.h"

#include <utility>

namespace Engine::Files
{

ConfiguredFolder::ConfiguredFolder(std::function<std::string()> find) : _find(std::move(find)) {}

std::string ConfiguredFolder::Get()
{
    std::lock_guard lock(_mutex);
    if (_set)
        return *_set;
    if (!_found)
        _found = WithoutTrailingSeparators(_find());
    return *_found;
}

void ConfiguredFolder::Set(std::string path)
{
    if (path.empty())
        throw ArgumentError("A folder cannot be an empty path; reset it to go back to the one found");
    std::lock_guard lock(_mutex);
    _set = WithoutTrailingSeparators(std::move(path));
}

void ConfiguredFolder::Reset()
{
    std::lock_guard lock(_mutex);
    // A path already found stays cached, so Get returns it without another lookup.
    _set.reset();
}

std::string WithoutTrailingSeparators(std::string path)
{
    // Stopping at one character keeps the root "/" whole, while "a//" becomes "a".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

} // namespace Engine::Files
