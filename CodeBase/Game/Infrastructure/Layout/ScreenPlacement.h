#pragma once

#include "CodeBase/Game/Data/Settings/JsonNode.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"
#include "Engine/Core/Math.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Game::Infrastructure::Layout
{

// A rectangle on the reference screen, by its edges (y down).
struct ScreenRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // Of `size` centred on `center`, whichever the signs of `size`.
    static ScreenRect Around(Engine::Vec2 center, Engine::Vec2 size);

    // Whether the two share an area: more than an edge or a point.
    bool Overlaps(const ScreenRect& other) const
    {
        return std::max(left, other.left) < std::min(right, other.right) &&
               std::max(top, other.top) < std::min(bottom, other.bottom);
    }

    // "x <left> to <right>, y <top> to <bottom>", for messages.
    std::string Shown() const;
};

// Where an authored node shows on the 1080 x 1920 reference screen (origin top-left, y down), as the
// engine's screen places it: under a canvas from the outermost canvas's centre, elsewhere through the
// default world view (the world's origin at the centre, 100 reference units to a world unit). A node
// with a move animation counts where it comes to rest, at its parent's centre, as a popup does.
struct ScreenPlacement
{
    Engine::Vec2 center; // of the node
    Engine::Vec2 scale;  // reference units per unit of the node's own space
    bool underCanvas = false;

    static ScreenPlacement Of(const LayoutNode& node);

    // The point `local` of the node's own space (y up).
    Engine::Vec2 PointAt(Engine::Vec2 local) const
    {
        return {center.x + local.x * scale.x, center.y - local.y * scale.y};
    }

    // The rectangle of `size` (in the node's units) centred on `local`.
    ScreenRect RectAt(Engine::Vec2 local, Engine::Vec2 size) const
    {
        return ScreenRect::Around(PointAt(local), {size.x * scale.x, size.y * scale.y});
    }

    // The rectangle a screen widget of `node` covers (taps on it reach it): its Size, or the whole
    // screen for the outermost canvas.
    static ScreenRect WidgetRect(const LayoutNode& node);

    // Fails at `key` of `spec` unless the rectangle of `size` (in the node's units) centred on `local`
    // lies on the reference screen; `what` says what the rectangle is.
    void RequireOnScreen(const Data::Settings::JsonNode& spec, std::string_view key, Engine::Vec2 local,
                         Engine::Vec2 size, const std::string& what) const;
};

// Everything of the tree that is drawn or tapped under a canvas (an image, a text, a button) or in the
// world (a sprite, a collider) must lie on the reference screen, or the player never sees it.
// Fails naming the node.
void RequireOnScreen(const LayoutNode& root, const std::string& file);

} // namespace Game::Infrastructure::Layout
