#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/PictureCache.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlLibraries.h"
#include "Engine/Sdl/ShapeMesh.h"
#include "Engine/Sdl/ShapeTextures.h"
#include "Engine/Sdl/TextCache.h"

#include <filesystem>
#include <string>

namespace Engine::Sdl
{

struct RenderOptions
{
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    std::string fontPath = DEFAULT_FONT;
    std::string boldFontPath = BOLD_FONT; // for text in Render::FontStyle::Bold
    std::filesystem::path contentRoot;           // pictures are looked up below it
    Color background{0.13f, 0.14f, 0.20f, 1.0f}; // behind everything inside the reference area
    Color bars = Color{0.0f, 0.0f, 0.0f, 1.0f};  // the letterbox bars
};

// Draws a draw list onto an SDL renderer that it owns: the reference area letterboxed into the
// renderer's whole output at output pixel size, alpha blended; rounded shapes anti-aliased through
// a cache of shape textures, text through a cache of text textures, opaque rectangles filled.
class SdlRenderer
{
public:
    SdlRenderer(RendererPtr renderer, RenderOptions options);

    // A software renderer drawing into `surface`, which must outlive the renderer.
    static SdlRenderer ForSurface(SDL_Surface& surface, RenderOptions options);

    // Draws one frame (without presenting it).
    void Render(const Render::DrawList& list);

    Render::Letterbox OutputLetterbox() const;
    SDL_Renderer& Native() noexcept { return *_renderer; }

private:
    SDL_Point OutputSize() const;
    static Render::Letterbox LetterboxOf(SDL_Point size);
    // Fills the background inside `viewport` (output pixels) and the bars outside it.
    void ClearFrame(const SDL_Rect& viewport, SDL_Point size);
    void DrawRectangle(const Render::Rect& rect, const Color& color);
    void FillRect(const Render::Rect& rect, const Color& color);
    void DrawRounded(const Render::Rect& rect, float radius, const Color& color);
    void DrawPicture(const Render::DrawItem& item, const Render::Letterbox& box);
    void DrawText(const Render::DrawItem& item, const Render::Letterbox& box);
    void FlushShapes();

    SdlLibraries _libraries; // SDL_ttf stays initialised while fonts are open
    RendererPtr _renderer;   // before the caches: their textures are released first
    RenderOptions _options;
    TextCache _texts;
    PictureCache _pictures;
    ShapeTextures _shapes;
    ShapeMesh _mesh; // outlines that no texture serves, drawn in one batch
};

} // namespace Engine::Sdl
