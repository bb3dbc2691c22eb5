/*
 * Locates the content folder and reads files from it as text or JSON. Reads are layered: LoadJson
 * parses what LoadText returns, LoadText reads the file that Path names, and Path checks the
 * relative path before asking Root for the folder. One function-local ConfiguredFolder holds the
 * root for all callers, so a root set through SetRoot affects later loads too.
 */
#include "Engine/Content/Content.h"

#include "Engine/Content/ContentError.h"
#include "Engine/Files/ConfiguredFolder.h"
#include "Engine/Files/FileError.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Json.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace Engine::Content
{

namespace
{

using Files::ConfiguredFolder;

constexpr const char* FOLDER_NAME = "Content";

bool IsFolder(const std::string& path)
{
    // The error_code overload keeps a failed query from throwing; it counts as "not a folder" and
    // the search moves on.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

std::string ExecutableFolder()
{
    // SDL allocates this string, so it must be released with SDL_free rather than delete.
    std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    if (!base)
        return {};
    return Files::WithoutTrailingSeparators(base.get());
}

std::string FindRoot()
{
    std::string tried;
    if (const std::string executableFolder = ExecutableFolder(); !executableFolder.empty())
    {
        std::string beside = executableFolder + "/" + FOLDER_NAME;
        if (IsFolder(beside))
            return beside;
        tried = "'" + beside + "'";
    }
#ifdef HUESTACK_CONTENT_DIR
    if (IsFolder(HUESTACK_CONTENT_DIR))
        return HUESTACK_CONTENT_DIR;
    tried += std::string(tried.empty() ? "" : " and ") + "'" + HUESTACK_CONTENT_DIR + "'";
#endif
    throw ContentError("Cannot find the content folder; looked in " + (tried.empty() ? "nothing" : tried));
}

void RequireInside(std::string_view relative)
{
    const auto refuse = [&](const char* why)
    { throw ContentError("Content path '" + std::string(relative) + "' refused: " + why); };

    if (relative.empty())
        refuse("it is empty");
    if (relative.find('\0') != std::string_view::npos)
        refuse("it holds a NUL character");
    if (relative.front() == '/' || relative.front() == '\\')
        refuse("it is absolute");
    std::size_t start = 0;
    while (start <= relative.size())
    {
        // Clamping npos to the size makes the last segment end at the string's end, and start then
        // passes size and ends the loop. For "a/../b" the segments are [0,1) "a" and [2,4) "..",
        // which is refused; "a..b" is one segment and passes.
        const std::size_t end = std::min(relative.find_first_of("/\\", start), relative.size());
        if (relative.substr(start, end - start) == "..")
            refuse("it leaves the content folder");
        start = end + 1;
    }
}

ConfiguredFolder& Folder()
{
    static ConfiguredFolder folder(FindRoot);
    return folder;
}

} // namespace

std::string Root()
{
    return Folder().Get();
}

void SetRoot(std::string path)
{
    Folder().Set(std::move(path));
}

void ResetRoot()
{
    Folder().Reset();
}

std::string Path(std::string_view relative)
{
    RequireInside(relative);
    return Root() + "/" + std::string(relative);
}

std::string LoadText(std::string_view relative)
{
    const std::string path = Path(relative);
    try
    {
        return Files::ReadAllText(path);
    }
    catch (const Files::FileError& error)
    {
        // The message carries both the relative name the caller used and the full path, which
        // shows which root was in effect.
        throw ContentError("Cannot load content file '" + std::string(relative) + "' (" + path +
                           "): " + error.Reason());
    }
}

nlohmann::ordered_json LoadJson(std::string_view relative)
{
    return Files::ParseJson(LoadText(relative), std::string(relative));
}

} // namespace Engine::Content
