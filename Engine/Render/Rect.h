#pragma once

#include "Engine/Core/Math.h"

namespace Engine::Render
{

// An axis-aligned rectangle on the screen: origin at the top-left corner, y growing downwards.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges on the left and top are inside, on the right and bottom outside, so tiled rectangles
    // never share a point.
    constexpr bool Contains(Vec2 p) const
    {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine::Render
