#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Ui/Shaped.h"

namespace Engine::Ui
{

// A filled shape in the world, centred on its object, sized in world units times the object's
// scale. World sprites are drawn below every screen, in ascending sorting order (equal orders
// parents before children, siblings in order). Sprites do not catch the pointer: a BoxCollider2D
// does.
class SpriteRenderer final : public Shaped<Component>
{
public:
    Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    Vec2 Size() const noexcept { return _size; }
    void SetSize(Vec2 size) noexcept { _size = size; }

    // Fills the shape part of the sprite's draw item; `pixelsPerUnit` converts world units.
    void Describe(Render::DrawItem& item, float pixelsPerUnit) const { DescribeShape(item, pixelsPerUnit); }

private:
    Color _color{};
    int _sortingOrder = 0;
    Vec2 _size{1.0f, 1.0f};
};

} // namespace Engine::Ui
