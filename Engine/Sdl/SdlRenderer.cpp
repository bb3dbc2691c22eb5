/*
 * Turns a draw list into SDL renderer calls: a frame measures the output, clears it, clips to the
 * letterboxed area and walks the items in list order. Shapes without a cached texture gather as
 * triangles in one mesh, while other items are drawn at once. The mesh must therefore be flushed
 * before any direct draw, or earlier shapes would cover later items. The blend mode is shared
 * state as well: it rests at blending, and code that switches it off for opaque output switches it
 * back on before leaving.
 */
#include "Engine/Sdl/SdlRenderer.h"

#include "Engine/Sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Sdl
{

namespace
{
Uint8 ToByte(float channel)
{
    // Clamping first keeps the result within a byte: 1.7 gives 255, 0.5 gives 127.5 and rounds to
    // 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void SetDrawColor(SDL_Renderer& renderer, const Color& color)
{
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
}

// The modulation stays on a texture after the copy, and cached textures are reused, so both colour
// and alpha are set again before each draw.
void Tint(SDL_Texture& texture, const Color& color)
{
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
}

// `top` blended over `bottom`, as the renderer blends.
Color Over(const Color& top, const Color& bottom)
{
    // White at alpha 0.25 over opaque black gives channels of 0.25 and an alpha of 0.25 + 0.75 =
    // 1.
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1.0f - a), top.g * a + bottom.g * (1.0f - a),
            top.b * a + bottom.b * (1.0f - a), a + bottom.a * (1.0f - a)};
}

// The pixel boundary nearest to an output coordinate.
int WholePixel(float value)
{
    constexpr float LIMIT = 1.0e9f; // far beyond any output, and within int
    return static_cast<int>(std::lround(std::clamp(value, -LIMIT, LIMIT)));
}

SDL_FRect ToSdl(const Render::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// Where a block of `size` starts inside `room` that begins at `start`.
float AlignedStart(float start, float room, float size, Render::HorizontalAlignment alignment)
{
    switch (alignment)
    {
    case Render::HorizontalAlignment::Left:
        return start;
    case Render::HorizontalAlignment::Right:
        return start + room - size;
    case Render::HorizontalAlignment::Center:
        break;
    }
    // With start 10 and room 100, a block of 40 starts at 40. One of 140 starts at -10,
    // overhanging both sides equally.
    return start + (room - size) * 0.5f;
}

float AlignedStart(float start, float room, float size, Render::VerticalAlignment alignment)
{
    switch (alignment)
    {
    case Render::VerticalAlignment::Top:
        return start;
    case Render::VerticalAlignment::Bottom:
        return start + room - size;
    case Render::VerticalAlignment::Middle:
        break;
    }
    return start + (room - size) * 0.5f;
}
} // namespace

// The caches take their paths from _options, since the parameter has been moved from by then. This
// relies on _options being declared before them.
SdlRenderer::SdlRenderer(RendererPtr renderer, RenderOptions options)
    : _libraries(0), _renderer(std::move(renderer)), _options(std::move(options)),
      _texts(_options.fontPath, _options.boldFontPath), _pictures(_options.contentRoot)
{
    if (!_renderer)
        throw SdlError("SdlRenderer needs an SDL renderer");
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer SdlRenderer::ForSurface(SDL_Surface& surface, RenderOptions options)
{
    RendererPtr renderer(SDL_CreateSoftwareRenderer(&surface));
    if (!renderer)
        throw SdlError("Could not create a software renderer");
    return SdlRenderer(std::move(renderer), std::move(options));
}

Render::Letterbox SdlRenderer::OutputLetterbox() const { return LetterboxOf(OutputSize()); }

SDL_Point SdlRenderer::OutputSize() const
{
    SDL_Point size{0, 0};
    if (SDL_GetRendererOutputSize(_renderer.get(), &size.x, &size.y) != 0)
        throw SdlError("Could not read the renderer's output size");
    return size;
}

Render::Letterbox SdlRenderer::LetterboxOf(SDL_Point size)
{
    return Render::Letterbox(static_cast<float>(size.x), static_cast<float>(size.y),
                             Render::DrawList::REFERENCE_WIDTH, Render::DrawList::REFERENCE_HEIGHT);
}

void SdlRenderer::ClearFrame(const SDL_Rect& viewport, SDL_Point size)
{
    SDL_Renderer& renderer = *_renderer;
    // A translucent background shows the bar colour through it. Blending the two here once lets
    // the fills below write final colours.
    const Color inside = Over(_options.background, _options.bars);
    if (viewport.x == 0 && viewport.y == 0 && viewport.w == size.x && viewport.h == size.y)
    {
        SetDrawColor(renderer, inside);
        SDL_RenderClear(&renderer);
        return;
    }
    // Every pixel written once, as a clear would: the background inside, the bars around it.
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SetDrawColor(renderer, inside);
    if (viewport.w > 0 && viewport.h > 0)
        SDL_RenderFillRect(&renderer, &viewport);
    // The top and bottom bars span the full width and the side bars only the viewport's height, so
    // none overlap. For a 1000x600 output and a viewport 400 wide at x 300, the first two have no
    // height and the others cover 0 to 300 and 700 to 1000. An empty viewport at the origin makes
    // the bottom bar the whole output.
    const int right = viewport.x + viewport.w;
    const int bottom = viewport.y + viewport.h;
    const SDL_Rect bars[] = {
        {0, 0, size.x, viewport.y},
        {0, bottom, size.x, size.y - bottom},
        {0, viewport.y, viewport.x, viewport.h},
        {right, viewport.y, size.x - right, viewport.h},
    };
    SetDrawColor(renderer, _options.bars);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_RenderFillRect(&renderer, &bar);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Render(const Render::DrawList& list)
{
    SDL_Renderer& renderer = *_renderer;
    const SDL_Point size = OutputSize();
    const Render::Letterbox box = LetterboxOf(size);

    // The clip persists between frames, and an exception while drawing leaves it set; the fills in
    // ClearFrame would then be cut by it.
    SDL_RenderSetClipRect(&renderer, nullptr);
    const Render::Rect view = box.Viewport();
    const SDL_Rect output{0, 0, size.x, size.y};
    const SDL_Rect covered{static_cast<int>(std::floor(view.x)), static_cast<int>(std::floor(view.y)),
                           static_cast<int>(std::ceil(view.width)), static_cast<int>(std::ceil(view.height))};
    SDL_Rect clip{};
    // Without an overlap the intersection is not a usable rectangle, so it is replaced by an empty
    // one and the whole output gets the bar colour.
    if (SDL_IntersectRect(&covered, &output, &clip) == SDL_FALSE)
        clip = {0, 0, 0, 0};
    ClearFrame(clip, size);
    SDL_RenderSetClipRect(&renderer, &clip);

    // Drops triangles left over when an earlier frame threw before its flush finished.
    _mesh.Clear();
    for (const Render::DrawItem& item : list.Items())
    {
        // A fully transparent item changes no pixel; skipping it here also avoids a needless flush
        // that would split the batch.
        if (item.color.a <= 0.0f)
            continue;
        if (item.kind == Render::DrawKind::Text)
        {
            FlushShapes();
            DrawText(item, box);
            continue;
        }
        const Render::Rect rect = box.ToOutput(item.rect);
        switch (item.shape)
        {
        case Render::Shape::Rectangle:
            DrawRectangle(rect, item.color);
            break;
        case Render::Shape::RoundedRectangle:
            DrawRounded(rect, item.cornerRadius * box.Scale(), item.color);
            break;
        case Render::Shape::Circle:
        {
            // The disc takes the shorter side and is centred in the item: a 40x20 rectangle gives
            // a 20x20 disc with 10 free on the left and right.
            const float side = std::min(rect.width, rect.height);
            const Vec2 c = rect.Center();
            // A radius of the whole side is clamped to half the side drawn: a disc, whatever the rounding.
            DrawRounded({c.x - side * 0.5f, c.y - side * 0.5f, side, side}, side, item.color);
            break;
        }
        case Render::Shape::Picture:
            FlushShapes();
            DrawPicture(item, box);
            break;
        }
    }
    // Draws the shapes added since the last direct draw. It has to come before the clip is lifted,
    // or they could spill onto the bars.
    FlushShapes();
    SDL_RenderSetClipRect(&renderer, nullptr);
    _texts.EndFrame();
    _shapes.EndFrame();
}

void SdlRenderer::DrawRectangle(const Render::Rect& rect, const Color& color)
{
    // Edges within a hundredth of a pixel of a boundary count as whole: x 10.004 with width 50 is
    // filled directly, while x 10.25 goes to the mesh, which softens the edges.
    if (!ShapeMesh::OnWholePixels(rect))
    {
        _mesh.AddRoundedRect(rect, 0.0f, ToSdl(color));
        return;
    }
    FlushShapes();
    FillRect(rect, color);
}

void SdlRenderer::FillRect(const Render::Rect& rect, const Color& color)
{
    // Opaque fills are written, not blended: the same pixels, and far faster in software.
    const bool opaque = color.a >= 1.0f;
    if (opaque)
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    SetDrawColor(*_renderer, color);
    const SDL_FRect target = ToSdl(rect);
    SDL_RenderFillRectF(_renderer.get(), &target);
    if (opaque)
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawRounded(const Render::Rect& rect, float radius, const Color& color)
{
    // The texture has a whole size, so a 40.4 wide shape is drawn 40 wide, shifted by 0.2 to stay
    // centred before its position is rounded.
    const int width = static_cast<int>(std::lround(rect.width));
    const int height = static_cast<int>(std::lround(rect.height));
    SDL_Texture* texture =
        width > 0 && height > 0
            ? _shapes.Get(*_renderer, width, height, radius, ToSdl(color))
            : nullptr;
    // Reached when a side rounds to zero or the cache supplies no texture. The shape joins the
    // mesh without a flush, so neighbouring ones share a batch.
    if (texture == nullptr)
    {
        _mesh.AddRoundedRect(rect, radius, ToSdl(color));
        return;
    }
    FlushShapes();
    // The colour went into the cache request, so only the alpha is modulated here. It is set on
    // every use because an earlier draw may have left another value.
    SDL_SetTextureAlphaMod(texture, ToSdl(color).a);
    // 1:1 on whole pixels, centred where the shape is, as text is: no resampling of its edges.
    const SDL_Rect target{WholePixel(rect.x + (rect.width - static_cast<float>(width)) * 0.5f),
                          WholePixel(rect.y + (rect.height - static_cast<float>(height)) * 0.5f), width,
                          height};
    SDL_RenderCopy(_renderer.get(), texture, nullptr, &target);
}

void SdlRenderer::FlushShapes()
{
    if (_mesh.Empty())
        return;
    const auto& vertices = _mesh.Vertices();
    const auto& indices = _mesh.Indices();
    // Each run stores only where it ends, so its start is the end of the one before. An opaque
    // rectangle off the pixel grid, alone in the mesh, has runs ending at 18 and 66: indices 0 to
    // 17 are written unblended, then the feather's 18 to 65 are blended. Indices count from the
    // start of the mesh, hence the full vertex array in each call.
    std::size_t begin = 0;
    for (const ShapeMesh::Run& run : _mesh.Runs())
    {
        // Opaque triangles are written, not blended, as opaque fills are.
        if (run.opaque)
            SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
        const int drawn =
            SDL_RenderGeometry(_renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + begin, static_cast<int>(run.end - begin));
        if (run.opaque)
            SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
        // Checked only after blending is restored, so a failure does not leave the renderer
        // writing unblended.
        if (drawn != 0)
            throw SdlError("Could not draw shapes");
        begin = run.end;
    }
    _mesh.Clear();
}

void SdlRenderer::DrawPicture(const Render::DrawItem& item, const Render::Letterbox& box)
{
    SDL_Texture& texture = _pictures.Get(*_renderer, item.picture);
    // The item's colour multiplies the picture, so opaque white leaves it unchanged.
    Tint(texture, item.color);
    // The picture is stretched to the item's rectangle, without keeping its own proportions, and
    // may land on fractional pixels.
    const SDL_FRect target = ToSdl(box.ToOutput(item.rect));
    SDL_RenderCopyF(_renderer.get(), &texture, nullptr, &target);
}

void SdlRenderer::DrawText(const Render::DrawItem& item, const Render::Letterbox& box)
{
    const Render::Rect rect = box.ToOutput(item.rect);
    // Text is requested at its final pixel size: font size 20 at scale 1.5 asks for 30. The wrap
    // width is rounded down, 199.7 to 199, so that it never exceeds the item's box.
    const int pixelSize = static_cast<int>(std::lround(item.fontSize * box.Scale()));
    const int wrapWidth = static_cast<int>(std::floor(rect.width));
    const TextCache::Texture text =
        _texts.Get(*_renderer, item.text, pixelSize, wrapWidth, item.horizontal, item.font);
    if (text.texture == nullptr)
        return;
    Tint(*text.texture, item.color);
    // Glyphs are rendered at the output size, so they are copied 1:1 onto whole pixels: a copy at a
    // fractional position is resampled (on the GPU, nearest sampling doubles or drops texel columns).
    const SDL_Rect target{
        WholePixel(AlignedStart(rect.x, rect.width, static_cast<float>(text.width), item.horizontal)),
        WholePixel(AlignedStart(rect.y, rect.height, static_cast<float>(text.height), item.vertical)),
        text.width, text.height};
    SDL_RenderCopy(_renderer.get(), text.texture, nullptr, &target);
}

} // namespace Engine::Sdl
