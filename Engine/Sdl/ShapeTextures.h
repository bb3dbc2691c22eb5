#pragma once

#include "Engine/Sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace Engine::Sdl
{

// Anti-aliased rounded rectangles (circles included), rasterised once per pixel size and colour into
// textures from each pixel's coverage by the outline, then copied wherever the shape appears with only the
// opacity applied on the way: smooth at every size on every renderer, and far cheaper than
// rasterising the outline each time, above all for SDL's software renderer, whose blits with a colour
// tint are slow. Textures unused for KEEP_FRAMES frames are released.
// Textures belong to the renderer they were made with: pass the same renderer on every call.
class ShapeTextures
{
public:
    static constexpr std::uint64_t KEEP_FRAMES = 120;
    // Larger shapes are not worth a texture (nor could every renderer make one): they are drawn as
    // outlines, whose cost does not grow with the size. (SDL draws outlines of up to some 10^5
    // pixels; beyond that a shape may show in part or not at all, but the frame goes on.)
    static constexpr int MAX_SIDE = 4096;

    // The texture of a `width` x `height` pixel shape with corners of `radius` pixels (to a quarter
    // pixel, at most half the shorter side: a square with a larger radius is a disc) in `color`
    // (its alpha is left to the caller); nullptr when a side is longer than MAX_SIDE (the caller then
    // draws the outline itself).
    SDL_Texture* Get(SDL_Renderer& renderer, int width, int height, float radius, SDL_Color color);

    void EndFrame();

    std::size_t Count() const noexcept { return _entries.size(); }

    // The share of the pixel centred at (`x`, `y`) that a `width` x `height` shape with corners of
    // `radius` covers, from 0 to 1, with the shape's top-left corner at the origin.
    static float Coverage(float x, float y, int width, int height, float radius) noexcept;

private:
    struct Entry
    {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };

    enum class Pixel
    {
        Inside,
        Outside,
        Edge
    };

    // Where a pixel lies whose centre is (`qx`, `qy`) beyond the inner rectangle the corner circles of
    // `radius` are centred on (per axis, folded into one quadrant): Edge only when it is partly covered
    // or too near the outline to tell without Coverage.
    static Pixel Classify(double qx, double qy, float radius) noexcept;

    TexturePtr Create(SDL_Renderer& renderer, int width, int height, float radius, SDL_Color color);

    std::map<std::tuple<int, int, int, Uint32>, Entry> _entries;
    std::uint64_t _frame = 0;
};

} // namespace Engine::Sdl
