#pragma once

#include "Engine/Sdl/SdlHandles.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace Engine::Sdl
{

// Picture textures loaded once from files below a content folder. Textures belong to the renderer
// they were made with: pass the same renderer on every call.
class PictureCache
{
public:
    explicit PictureCache(std::filesystem::path contentRoot);

    // The texture of the picture at `relativePath` (owned by the cache, valid for its lifetime).
    // Fails with a message naming the file if it is missing or not a picture.
    SDL_Texture& Get(SDL_Renderer& renderer, const std::string& relativePath);

private:
    std::filesystem::path _contentRoot;
    std::unordered_map<std::string, TexturePtr> _textures;
};

} // namespace Engine::Sdl
