#pragma once

#include "Engine/Render/Rect.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace Engine::Sdl
{

// Triangles of filled shapes, in output pixels, for one SDL_RenderGeometry call. Edges are feathered
// over one pixel (full colour one half pixel inside the outline, transparent one half pixel outside),
// which anti-aliases curves and fractional edges alike; rectangles on whole pixels need none.
class ShapeMesh
{
public:
    // Whether every edge of the rectangle lies on a pixel boundary, so it needs no feather.
    static bool OnWholePixels(const Render::Rect& rect) noexcept;

    void Clear() noexcept;
    bool Empty() const noexcept { return _indices.empty(); }

    // A rectangle whose corners are quarter circles of `radius` (clamped to half the shorter side):
    // 0 gives a rectangle; half the side of a square gives a circle.
    void AddRoundedRect(const Render::Rect& rect, float radius, SDL_Color color);

    const std::vector<SDL_Vertex>& Vertices() const noexcept { return _vertices; }
    const std::vector<int>& Indices() const noexcept { return _indices; }

    // A stretch of Indices() to draw in order: `opaque` when all its triangles are of one opaque colour,
    // which may be written without blending (the same pixels, and no intermediate surface per triangle
    // in SDL's software renderer).
    struct Run
    {
        std::size_t end = 0; // one past its last index; it starts where the run before it ends
        bool opaque = false;
    };
    // The runs that make up Indices(), in order.
    const std::vector<Run>& Runs() const noexcept { return _runs; }

private:
    void AddQuad(const Render::Rect& rect, SDL_Color color);
    // Closes the indices added since the last run as a run of `opaque` triangles.
    void EndRun(bool opaque);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Run> _runs;
};

} // namespace Engine::Sdl
