#include "Engine/Sdl/ShapeTextures.h"

#include "Engine/Sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine::Sdl
{

SDL_Texture* ShapeTextures::Get(SDL_Renderer& renderer, int width, int height, float radius, SDL_Color color)
{
    if (width > MAX_SIDE || height > MAX_SIDE)
        return nullptr;
    const float largest = static_cast<float>(std::min(width, height)) * 0.5f;
    const int quarters = static_cast<int>(std::lround(std::clamp(radius, 0.0f, largest) * 4.0f));
    const auto key =
        std::make_tuple(width, height, quarters, Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b);
    auto it = _entries.find(key);
    if (it == _entries.end())
    {
        TexturePtr texture = Create(renderer, width, height, static_cast<float>(quarters) * 0.25f, color);
        it = _entries.emplace(key, Entry{std::move(texture), _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture.get();
}

float ShapeTextures::Coverage(float x, float y, int width, int height, float radius) noexcept
{
    // Signed distance from the pixel centre to the outline (negative inside), from the nearest
    // corner circle's centre or the nearest straight edge; within half a pixel of the outline the
    // covered share falls linearly: exact for an edge along a row or column, within 0.05 otherwise.
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const float qx = std::fabs(x - halfWidth) - (halfWidth - r);
    const float qy = std::fabs(y - halfHeight) - (halfHeight - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

ShapeTextures::Pixel ShapeTextures::Classify(double qx, double qy, float radius) noexcept
{
    // The distance Coverage computes, bounded without its square root; a pixel whose centre lies more
    // than half a pixel (and a margin for rounding) from the outline is wholly inside or outside.
    constexpr double MARGIN = 1.0 / 64.0;
    const double r = radius;
    if (qx > 0.0 && qy > 0.0)
    {
        const double squared = qx * qx + qy * qy;
        const double outer = r + 0.5 + MARGIN;
        const double inner = r - 0.5 - MARGIN;
        if (squared >= outer * outer)
            return Pixel::Outside;
        return inner > 0.0 && squared <= inner * inner ? Pixel::Inside : Pixel::Edge;
    }
    const double distance = (qx > 0.0 ? qx : qy > 0.0 ? qy : std::max(qx, qy)) - r;
    if (distance >= 0.5 + MARGIN)
        return Pixel::Outside;
    return distance <= -0.5 - MARGIN ? Pixel::Inside : Pixel::Edge;
}

TexturePtr ShapeTextures::Create(SDL_Renderer& renderer, int width, int height, float radius, SDL_Color color)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw SdlError("Could not create a " + std::to_string(width) + " x " + std::to_string(height) +
                       " shape surface");
    // Coverage computed from the outline itself, so curves are smooth at every size: the outline
    // mesh's vertices would be snapped to whole pixels by the software renderer, faceting curves.
    const Uint32 rgb = Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const float centreY = static_cast<float>(y) + 0.5f;
        const double qy = std::fabs(centreY - halfHeight) - (halfHeight - r);
        for (int x = 0; x < width; ++x)
        {
            const float centreX = static_cast<float>(x) + 0.5f;
            const double qx = std::fabs(centreX - halfWidth) - (halfWidth - r);
            Uint32 alpha = 0;
            switch (Classify(qx, qy, r))
            {
            case Pixel::Inside:
                alpha = 255;
                break;
            case Pixel::Outside:
                break;
            case Pixel::Edge:
                alpha = static_cast<Uint32>(
                    std::lround(Coverage(centreX, centreY, width, height, radius) * 255.0f));
                break;
            }
            row[x] = alpha << 24 | rgb;
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    if (!texture)
        throw SdlError("Could not create a " + std::to_string(width) + " x " + std::to_string(height) +
                       " shape texture");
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
