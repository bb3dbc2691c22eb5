#include "Engine/Sdl/ShapeTextures.h"

#include "Engine/Sdl/SdlError.h"

#include <iterator>

namespace Engine::Sdl
{

SDL_Texture* ShapeTextures::Get(SDL_Renderer& renderer, int width, int height, int radius, SDL_Color color)
{
    if (width > MAX_SIDE || height > MAX_SIDE)
        return nullptr;
    const auto key =
        std::make_tuple(width, height, radius, Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b);
    auto it = _entries.find(key);
    if (it == _entries.end())
    {
        TexturePtr texture = Create(renderer, width, height, radius, color);
        if (!texture)
            return nullptr;
        it = _entries.emplace(key, Entry{std::move(texture), _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture.get();
}

TexturePtr ShapeTextures::Create(SDL_Renderer& renderer, int width, int height, int radius, SDL_Color color)
{
    if (SDL_RenderTargetSupported(&renderer) == SDL_FALSE)
        return nullptr;
    TexturePtr texture(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture)
        throw SdlError("Could not create a " + std::to_string(width) + " x " + std::to_string(height) +
                       " shape texture");
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer);
    SDL_Rect previousClip;
    SDL_RenderGetClipRect(&renderer, &previousClip);
    const bool clipped = SDL_RenderIsClipEnabled(&renderer) == SDL_TRUE;

    SDL_SetRenderTarget(&renderer, texture.get());
    // Written, not blended, so the texels keep white with the outline's coverage as alpha.
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, color.r, color.g, color.b, 0);
    SDL_RenderClear(&renderer);
    _mesh.Clear();
    _mesh.AddRoundedRect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                         static_cast<float>(radius), SDL_Color{color.r, color.g, color.b, 255});
    const int drawn = SDL_RenderGeometry(&renderer, nullptr, _mesh.Vertices().data(),
                                         static_cast<int>(_mesh.Vertices().size()), _mesh.Indices().data(),
                                         static_cast<int>(_mesh.Indices().size()));

    SDL_SetRenderTarget(&renderer, previous);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(&renderer, clipped ? &previousClip : nullptr);
    if (drawn != 0)
        throw SdlError("Could not draw a shape texture");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void ShapeTextures::EndFrame()
{
    std::erase_if(_entries,
                  [this](const auto& pair) { return _frame - pair.second.lastUsed >= KEEP_FRAMES; });
    ++_frame;
}

} // namespace Engine::Sdl
