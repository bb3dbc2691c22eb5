#include "Engine/Files/PersistentData.h"

#include "Engine/Files/ConfiguredFolder.h"
#include "Engine/Files/FileError.h"

#include <SDL.h>
#include <memory>

namespace Engine::Files
{

namespace
{

constexpr const char* ORGANISATION = "Huestack";
constexpr const char* APPLICATION = "Huestack";

std::string QueryPlatformFolder()
{
    std::unique_ptr<char, void (*)(void*)> path(SDL_GetPrefPath(ORGANISATION, APPLICATION), SDL_free);
    if (!path)
        throw FileError("Cannot find the app's data folder", std::string(), std::string(SDL_GetError()));
    return path.get();
}

ConfiguredFolder& Folder()
{
    static ConfiguredFolder folder(QueryPlatformFolder);
    return folder;
}

} // namespace

std::string PersistentDataPath()
{
    return Folder().Get();
}

void SetPersistentDataPath(std::string path)
{
    Folder().Set(std::move(path));
}

void ResetPersistentDataPath()
{
    Folder().Reset();
}

} // namespace Engine::Files
