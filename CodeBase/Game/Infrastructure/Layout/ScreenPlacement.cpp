/*
 * Works out where a layout node ends up on the reference screen and fails when its rectangle does
 * not fit. ScreenPlacement::Of combines positions and scales from the outermost canvas, or from
 * the root in the world, down to the node; the rectangles and both RequireOnScreen checks build on
 * that. It uses authored nodes alone, so the parent links must be in place but no scene object has
 * to exist.
 */
#include "CodeBase/Game/Infrastructure/Layout/ScreenPlacement.h"

#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace Game::Infrastructure::Layout
{

namespace
{

constexpr float WIDTH = Engine::Render::DrawList::REFERENCE_WIDTH;
constexpr float HEIGHT = Engine::Render::DrawList::REFERENCE_HEIGHT;
// Rounding in authored sizes ("61.599999999999994") must not push a full-screen backdrop off it.
constexpr float TOLERANCE = 0.5f;

// A stream prints short numbers, "61.6" where std::to_string would give "61.600000".
std::string Shown(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The rule broken, or empty when the rectangle lies on the screen.
std::string OffScreen(const ScreenRect& rect, const std::string& what)
{
    // With a width of 1080 a right edge at 1080.4 passes and one at 1080.6 fails.
    const bool inside = std::isfinite(rect.left) && std::isfinite(rect.right) && std::isfinite(rect.top) &&
                        std::isfinite(rect.bottom) && rect.left >= -TOLERANCE && rect.top >= -TOLERANCE &&
                        rect.right <= WIDTH + TOLERANCE && rect.bottom <= HEIGHT + TOLERANCE;
    if (inside)
        return {};
    return "must lie on the " + Shown(WIDTH) + " x " + Shown(HEIGHT) + " reference screen: " + what +
           " covers " + rect.Shown() + " (its Position, Size and Scale and its parents')";
}

// A canvas nested in another one is no root and is measured by its own Size.
bool IsCanvasRoot(const LayoutNode& node)
{
    if (!node.canvasSortOrder)
        return false;
    for (const LayoutNode* above = node.parent; above != nullptr; above = above->parent)
        if (above->canvasSortOrder)
            return false;
    return true;
}

} // namespace

ScreenRect ScreenRect::Around(Engine::Vec2 center, Engine::Vec2 size)
{
    // A negative scale mirrors the size; without fabs, left would lie right of right. A size of
    // -200 by 100 around (540, 960) covers x 440 to 640 and y 910 to 1010.
    const Engine::Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
}

std::string ScreenRect::Shown() const
{
    return "x " + Layout::Shown(left) + " to " + Layout::Shown(right) + ", y " + Layout::Shown(top) + " to " +
           Layout::Shown(bottom);
}

ScreenPlacement ScreenPlacement::Of(const LayoutNode& node)
{
    // From the node up to the outermost canvas, or to the root in the world.
    std::vector<const LayoutNode*> path;
    // Overwritten at each canvas on the way up, so the outermost one remains.
    const LayoutNode* canvas = nullptr;
    for (const LayoutNode* at = &node; at != nullptr; at = at->parent)
    {
        if (at->canvasSortOrder)
            canvas = at;
        path.push_back(at);
    }
    const Engine::Ui::WorldView world;
    ScreenPlacement placement{{WIDTH * 0.5f, HEIGHT * 0.5f}, {world.pixelsPerUnit, world.pixelsPerUnit}};
    if (canvas)
    {
        placement = {placement.center, {1.0f, 1.0f}, true};
        // Removes the canvas and everything above it: their positions and scales do not count,
        // since the canvas is centred on the screen at scale 1.
        path.erase(std::find(path.begin(), path.end(), canvas), path.end());
    }
    else
    {
        // The world moves opposite to the view: at 100 units per world unit, a view centred on (1,
        // 0) puts the origin at x 540 - 100 = 440.
        placement.center = placement.PointAt({-world.center.x, -world.center.y});
    }
    // Goes from the outermost part inwards, because a position is measured in its parent's scale.
    for (auto at = path.rbegin(); at != path.rend(); ++at)
    {
        const LayoutNode& part = **at;
        const Engine::Vec2 local = part.move ? Engine::Vec2{} : part.position;
        // PointAt still uses the parent's scale here; the node's own is multiplied in only for
        // what lies below it. From (540, 960) at scale 2, the position [10, 20] lands on (560,
        // 920).
        placement = {placement.PointAt(local),
                     {placement.scale.x * part.scale.x, placement.scale.y * part.scale.y},
                     placement.underCanvas};
    }
    return placement;
}

ScreenRect ScreenPlacement::WidgetRect(const LayoutNode& node)
{
    if (IsCanvasRoot(node))
        return {0.0f, 0.0f, WIDTH, HEIGHT};
    return Of(node).RectAt({}, node.size);
}

void ScreenPlacement::RequireOnScreen(const Data::Settings::JsonNode& spec, std::string_view key,
                                      Engine::Vec2 local, Engine::Vec2 size, const std::string& what) const
{
    const std::string rule = OffScreen(RectAt(local, size), what);
    if (!rule.empty())
        spec.Fail(key, rule);
}

void RequireOnScreen(const LayoutNode& root, const std::string& file)
{
    root.Walk(
        [&](const LayoutNode& node)
        {
            if (IsCanvasRoot(node))
                return; // the canvas is the screen
            std::string rule;
            const ScreenPlacement placement = ScreenPlacement::Of(node);
            const auto check = [&](Engine::Vec2 offset, Engine::Vec2 size, const std::string& what)
            {
                // Keeps the first rule a node breaks, so a later rectangle cannot overwrite it.
                if (rule.empty())
                    rule = OffScreen(placement.RectAt(offset, size), what);
            };
            // Screen widgets draw only under a canvas, world ones only outside.
            if (placement.underCanvas && (node.image || node.text || node.button))
                check({}, node.size, "its rectangle");
            if (!placement.underCanvas && node.sprite)
                check({}, node.sprite->size, "its sprite");
            if (!placement.underCanvas && node.collider)
                check(node.collider->offset, node.collider->size, "its collider");
            if (!rule.empty())
                throw Data::Settings::SettingsError(file, node.field, rule);
        });
}

} // namespace Game::Infrastructure::Layout
