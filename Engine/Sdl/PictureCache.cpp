#include "Engine/Sdl/PictureCache.h"

#include "Engine/Sdl/SdlError.h"

#include <SDL_image.h>
#include <utility>

namespace Engine::Sdl
{

PictureCache::PictureCache(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

SDL_Texture& PictureCache::Get(SDL_Renderer& renderer, const std::string& relativePath)
{
    auto it = _textures.find(relativePath);
    if (it != _textures.end())
        return *it->second;
    const std::filesystem::path file = _contentRoot / relativePath;
    TexturePtr texture(IMG_LoadTexture(&renderer, file.string().c_str()));
    if (!texture)
        throw SdlError("Could not load the picture \"" + file.string() + "\"");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture& result = *texture;
    _textures.emplace(relativePath, std::move(texture));
    return result;
}

} // namespace Engine::Sdl
