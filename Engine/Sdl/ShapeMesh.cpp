#include "Engine/Sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Sdl
{

namespace
{
constexpr float FEATHER = 1.0f;
constexpr float ARC_STEP_PIXELS = 4.0f;
constexpr int MAX_SEGMENTS_PER_CORNER = 32;
constexpr float PIXEL_SNAP = 0.01f;

bool OnPixelEdge(float value)
{
    return std::fabs(value - std::round(value)) < PIXEL_SNAP;
}
} // namespace

bool ShapeMesh::OnWholePixels(const Render::Rect& rect) noexcept
{
    return OnPixelEdge(rect.x) && OnPixelEdge(rect.y) && OnPixelEdge(rect.x + rect.width) &&
           OnPixelEdge(rect.y + rect.height);
}

void ShapeMesh::Clear() noexcept
{
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

void ShapeMesh::EndRun(bool opaque)
{
    if (!_runs.empty() && _runs.back().end == _indices.size())
        return;
    if (!_runs.empty() && _runs.back().opaque == opaque)
        _runs.back().end = _indices.size();
    else
        _runs.push_back({_indices.size(), opaque});
}

void ShapeMesh::AddQuad(const Render::Rect& rect, SDL_Color color)
{
    const int base = static_cast<int>(_vertices.size());
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    _vertices.push_back({{rect.x, rect.y}, color, {0.0f, 0.0f}});
    _vertices.push_back({{right, rect.y}, color, {0.0f, 0.0f}});
    _vertices.push_back({{right, bottom}, color, {0.0f, 0.0f}});
    _vertices.push_back({{rect.x, bottom}, color, {0.0f, 0.0f}});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    EndRun(color.a == SDL_ALPHA_OPAQUE);
}

void ShapeMesh::AddRoundedRect(const Render::Rect& rect, float radius, SDL_Color color)
{
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || color.a == 0)
        return;

    if (radius <= 0.0f && OnWholePixels(rect))
    {
        AddQuad(rect, color); // whole pixels need no feather
        return;
    }

    // The solid part is the shape shrunk by half the feather; the feather ring surrounds it. Shapes
    // thinner than the feather get a thinner one, so they never spread beyond half a pixel.
    const float feather = std::min({FEATHER, rect.width, rect.height});
    const float half = feather * 0.5f;
    const float x = rect.x + half;
    const float y = rect.y + half;
    const float w = rect.width - feather;
    const float h = rect.height - feather;
    const float r = std::clamp(radius - half, 0.0f, std::min(w, h) * 0.5f);

    const float quarter = std::numbers::pi_v<float> * 0.5f;
    const int segments = r <= 0.0f ? 1
                                   : std::clamp(static_cast<int>(std::ceil(r * quarter / ARC_STEP_PIXELS)), 2,
                                                MAX_SEGMENTS_PER_CORNER);

    // Corners clockwise on screen (y down): top-left, top-right, bottom-right, bottom-left.
    const SDL_FPoint centres[4] = {
        {x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
    const float startAngles[4] = {2.0f * quarter, 3.0f * quarter, 0.0f, quarter};

    const SDL_Color clear{color.r, color.g, color.b, 0};
    const int base = static_cast<int>(_vertices.size());
    for (int corner = 0; corner < 4; ++corner)
    {
        for (int step = 0; step <= segments; ++step)
        {
            const float angle =
                startAngles[corner] + quarter * static_cast<float>(step) / static_cast<float>(segments);
            const float dx = std::cos(angle);
            const float dy = std::sin(angle);
            const SDL_FPoint c = centres[corner];
            _vertices.push_back({{c.x + dx * r, c.y + dy * r}, color, {0.0f, 0.0f}});
            _vertices.push_back({{c.x + dx * (r + feather), c.y + dy * (r + feather)}, clear, {0.0f, 0.0f}});
        }
    }

    // Outline point i has its solid vertex at base + 2i and its feather vertex right after it.
    const int outlinePoints = 4 * (segments + 1);
    const auto solid = [base](int i) { return base + 2 * i; };

    // The solid part as a zig-zag strip from both ends of the outline towards its middle: SDL's
    // software rasteriser visits each triangle's bounding box, and a strip keeps those boxes small
    // where a fan from the centre would not.
    for (int low = 0, high = outlinePoints - 1; low + 1 < high;)
    {
        _indices.insert(_indices.end(), {solid(low), solid(low + 1), solid(high)});
        ++low;
        if (low + 1 >= high)
            break;
        _indices.insert(_indices.end(), {solid(low), solid(high - 1), solid(high)});
        --high;
    }
    EndRun(color.a == SDL_ALPHA_OPAQUE);

    for (int i = 0; i < outlinePoints; ++i)
    {
        const int next = (i + 1) % outlinePoints;
        const int inner = solid(i);
        const int outer = inner + 1;
        const int nextInner = solid(next);
        const int nextOuter = nextInner + 1;
        _indices.insert(_indices.end(), {inner, outer, nextOuter, inner, nextOuter, nextInner});
    }
    EndRun(false);
}

} // namespace Engine::Sdl
