/*
 * Construction turns each item of a draw list into a quad: a texture, a target in output pixels
 * and a tint. Frame replays the quads in list order, so later ones cover earlier ones, and creates
 * no textures. Shape textures are cached and may serve several quads, while each label has a
 * texture of its own.
 */
#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/FrameCapture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Bench
{

// The floor under the software render: bare SDL2 (dummy video driver, software renderer into a
// 540 x 960 surface) drawing the textured quads of a draw list with the pixels
// the scene needs: every shape at its output size, every label at its glyphs' extent, aligned as
// the label asks. Textures are made before timing; a frame is one clear, the copies and a flush.
class BareSdlFloor
{
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    explicit BareSdlFloor(const Engine::Render::DrawList& list)
    {
        // Set before the video subsystem starts, since SDL chooses its driver there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
            throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        // The software renderer draws straight into this surface, so Frame can return it without
        // reading pixels back.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888);
        _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (_renderer == nullptr)
            throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        const Engine::Render::Letterbox box(WIDTH, HEIGHT, Engine::Render::DrawList::REFERENCE_WIDTH,
                                            Engine::Render::DrawList::REFERENCE_HEIGHT);
        for (const Engine::Render::DrawItem& item : list.Items())
            Add(item, box);
    }

    ~BareSdlFloor()
    {
        // Textures go before the renderer: SDL_DestroyRenderer frees those it still has, which
        // would leave these pointers dangling. Shared ones are destroyed once, through the cache,
        // and the quads' loop takes only owned ones.
        for (auto& [key, texture] : _shapes)
            SDL_DestroyTexture(texture);
        for (const Quad& quad : _quads)
            if (quad.owned)
                SDL_DestroyTexture(quad.texture);
        // Fonts must be closed while SDL_ttf is still initialised.
        for (auto& [size, font] : _fonts)
            TTF_CloseFont(font);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A copy would hold the same raw SDL handles and free them a second time.
    BareSdlFloor(const BareSdlFloor&) = delete;
    BareSdlFloor& operator=(const BareSdlFloor&) = delete;

    // The surface stays owned by this object, and the next call draws over it.
    const SDL_Surface& Frame()
    {
        SDL_SetRenderDrawColor(_renderer, 33, 36, 51, 255);
        SDL_RenderClear(_renderer);
        for (const Quad& quad : _quads)
        {
            // Colour and alpha modulation are state of the texture, not of the copy. Quads sharing
            // a shape texture can differ in alpha, so both are set before each copy.
            SDL_SetTextureColorMod(quad.texture, quad.tint.r, quad.tint.g, quad.tint.b);
            SDL_SetTextureAlphaMod(quad.texture, quad.tint.a);
            SDL_RenderCopyF(_renderer, quad.texture, nullptr, &quad.target);
        }
        // SDL may batch render commands; without the flush the surface could be returned before
        // the copies reach it.
        SDL_RenderFlush(_renderer);
        return *_surface;
    }

    std::size_t QuadCount() const noexcept { return _quads.size(); }
    // Sums target areas, so overlaps count repeatedly: two 100 x 50 quads in the same place give
    // 10000.
    long long PixelCount() const
    {
        double pixels = 0;
        for (const Quad& quad : _quads)
            pixels += static_cast<double>(quad.target.w) * quad.target.h;
        return std::llround(pixels);
    }

private:
    struct Quad
    {
        SDL_Texture* texture;
        SDL_FRect target;
        SDL_Color tint;
        bool owned;
    };

    static Uint8 Byte(float channel)
    {
        // Clamping keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    }

    void Add(const Engine::Render::DrawItem& item, const Engine::Render::Letterbox& box)
    {
        const Engine::Render::Rect rect = box.ToOutput(item.rect);
        const SDL_Color color{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        if (item.kind == Engine::Render::DrawKind::Text)
        {
            TTF_Font* font = Font(static_cast<int>(std::lround(item.fontSize * box.Scale())));
            // Rendered in white so that the quad's tint alone gives the label its colour.
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs == nullptr)
                throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
            SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, glyphs);
            const float width = static_cast<float>(glyphs->w);
            const float height = static_cast<float>(glyphs->h);
            SDL_FreeSurface(glyphs);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // In a rectangle at x 100, 200 wide, an 80 wide label starts at 100 (left), 220
            // (right) or 160 (centre). A centred label wider than the rectangle overhangs both
            // sides equally.
            const float x = item.horizontal == Engine::Render::HorizontalAlignment::Left ? rect.x
                            : item.horizontal == Engine::Render::HorizontalAlignment::Right
                                ? rect.x + rect.width - width
                                : rect.x + (rect.width - width) * 0.5f;
            const float y = item.vertical == Engine::Render::VerticalAlignment::Top ? rect.y
                            : item.vertical == Engine::Render::VerticalAlignment::Bottom
                                ? rect.y + rect.height - height
                                : rect.y + (rect.height - height) * 0.5f;
            _quads.push_back({texture, {x, y, width, height}, color, true});
            return;
        }
        float radius = item.cornerRadius * box.Scale();
        SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
        // A circle becomes the largest centred square with half its side as radius: a 100 x 60
        // rectangle at the origin gives a 60 x 60 target at x 20, radius 30. Other shapes,
        // pictures included, are drawn as rounded rectangles.
        if (item.shape == Engine::Render::Shape::Circle)
        {
            const float side = std::min(rect.width, rect.height);
            target = {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
            radius = side * 0.5f;
        }
        // Texture and target get the same whole-pixel size, so the copy does not scale; the
        // position may stay fractional.
        const int width = static_cast<int>(std::lround(target.w));
        const int height = static_cast<int>(std::lround(target.h));
        target.w = static_cast<float>(width);
        target.h = static_cast<float>(height);
        // The texture already holds the colour, so the tint is white and carries only the item's
        // alpha.
        _quads.push_back({Shape(width, height, static_cast<int>(std::lround(radius)), color), target,
                          SDL_Color{255, 255, 255, color.a}, false});
    }

    TTF_Font* Font(int pixelSize)
    {
        // The first request for a size inserts a null entry, which the reference then fills in
        // place.
        TTF_Font*& font = _fonts[pixelSize];
        if (font == nullptr)
            font = TTF_OpenFont(Engine::Sdl::RenderOptions::DEFAULT_FONT, pixelSize);
        if (font == nullptr)
            throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
        return font;
    }

    // A rounded rectangle in its colour, its coverage as alpha (one sample per pixel centre,
    // feathered over a pixel).
    SDL_Texture* Shape(int width, int height, int radius, SDL_Color color)
    {
        // The colour packs into one integer, so 255, 128, 0 becomes 16744448. Alpha is left out,
        // letting items that differ only in opacity share a texture. The radius is keyed as
        // requested, before the cap below.
        SDL_Texture*& texture = _shapes[{width, height, radius, color.r << 16 | color.g << 8 | color.b}];
        if (texture != nullptr)
            return texture;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Capped at half the shorter side so that opposite corners cannot overlap: 100 x 60 with
        // radius 50 uses 30.
        const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
        for (int y = 0; y < height; ++y)
        {
            // Pitch is in bytes and may exceed width * 4, so the row offset is added before the
            // cast to pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x)
            {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                // Distance beyond the rectangle inset by r, zero between the corner centres. With
                // r = 10, the first column's centre at 0.5 gives 9.5.
                const float dx = std::max({r - px, px - (static_cast<float>(width) - r), 0.0f});
                const float dy = std::max({r - py, py - (static_cast<float>(height) - r), 0.0f});
                // With r = 10, a pixel centre 10 from the corner centre gives 0.5, stored as alpha
                // 128; from 10.5 outwards alpha is 0.
                const float inside = r - std::sqrt(dx * dx + dy * dy) + 0.5f;
                const Uint8 alpha = Byte(std::clamp(inside, 0.0f, 1.0f));
                row[x] = SDL_MapRGBA(surface->format, color.r, color.g, color.b, alpha);
            }
        }
        // Assigning through the reference also stores the texture in the cache, whose destructor
        // loop releases it.
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<int, TTF_Font*> _fonts;
    std::map<std::tuple<int, int, int, int>, SDL_Texture*> _shapes;
    std::vector<Quad> _quads;
};

} // namespace Bench
