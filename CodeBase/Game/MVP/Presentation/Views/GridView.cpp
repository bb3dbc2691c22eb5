/*
 * Lays a transform's children out as centred rows, shrunk where needed to fit an area. Update
 * compares the current children with those last arranged and calls Arrange only on a difference;
 * Arrange records the list, picks a row length with the help of ScaleFor, then places and scales
 * each child.
 */
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"

#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game::MVP::Presentation::Views
{

void GridView::SetLayout(Layout layout)
{
    _layout = layout;
    Arrange();
}

void GridView::Awake()
{
    WantsUpdate(true);
}

void GridView::Update()
{
    const std::vector<Engine::Transform*>& children = GetTransform().Children();
    // Length, order and identity all count, so swapping two children also triggers a new
    // arrangement.
    if (!std::equal(children.begin(), children.end(), _arranged.begin(), _arranged.end(),
                    [](const Engine::Transform* child, const Engine::Ref<Engine::Transform>& arranged)
                    { return arranged.Get() == child; }))
        Arrange();
}

float GridView::ScaleFor(int count, int columns) const
{
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. Columns must be above 0.
    const int rows = (count + columns - 1) / columns;
    const float width = static_cast<float>(columns) * _layout.Spacing.x;
    const float height = static_cast<float>(rows) * _layout.Spacing.y;
    float scale = 1.0f;
    // Shrinks only, never enlarges: 5 columns at spacing 2 are 10 wide, so an area 8 wide gives
    // 0.8.
    if (_layout.Area.x > 0.0f && width > _layout.Area.x)
        scale = std::min(scale, _layout.Area.x / width);
    if (_layout.Area.y > 0.0f && height > _layout.Area.y)
        scale = std::min(scale, _layout.Area.y / height);
    return scale;
}

void GridView::Arrange()
{
    const std::vector<Engine::Transform*>& children = GetTransform().Children();
    // Recorded before the early return, or Update would call again every frame while Columns is 0.
    _arranged.assign(children.begin(), children.end());
    if (_layout.Columns <= 0 || children.empty())
        return;

    const int count = static_cast<int>(children.size());
    // The row length, up to Columns, at which the board stands largest in its area; of equals, the
    // one that leaves the fewest empty places in the last row, then the longest. Unbounded: Columns.
    int columns = std::min(_layout.Columns, count);
    float scale = ScaleFor(count, columns);
    // For 7 children in rows of 3 this is (3 - 1) % 3 = 2; the outer remainder turns a full last
    // row's 3 into 0.
    const auto emptyPlaces = [count](int length) { return (length - count % length) % length; };
    const bool bounded = _layout.Area.x > 0.0f || _layout.Area.y > 0.0f;
    for (int candidate = columns - 1; bounded && candidate >= 1; --candidate)
    {
        const float candidateScale = ScaleFor(count, candidate);
        // The tolerance keeps rounding noise from deciding between scales that are meant to be
        // equal.
        const bool larger = candidateScale > scale + 1e-4f;
        const bool asLarge = candidateScale > scale - 1e-4f;
        if (larger || (asLarge && emptyPlaces(candidate) < emptyPlaces(columns)))
        {
            columns = candidate;
            scale = std::max(scale, candidateScale);
        }
    }
    const int rows = (count + columns - 1) / columns;

    for (int index = 0; index < count; ++index)
    {
        const int row = index / columns;
        const int column = index % columns;
        // The last row may be shorter: with 7 children in rows of 3, row 2 holds min(3, 7 - 6) =
        // 1, which lands at x = 0.
        const int inRow = std::min(columns, count - row * columns);
        const float x =
            (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * _layout.Spacing.x;
        // The first row gets the highest y: three rows stand at 1, 0 and -1 spacings before
        // scaling.
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * _layout.Spacing.y;
        Engine::Transform& child = *children[static_cast<std::size_t>(index)];
        child.SetLocalPosition({x * scale, y * scale, 0.0f});
        child.SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace Game::MVP::Presentation::Views
