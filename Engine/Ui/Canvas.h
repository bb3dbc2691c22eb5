#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/DrawList.h"

namespace Engine::Ui
{

// The root of a screen: its rectangle is the whole reference area (1080 x 1920, portrait), and its
// subtree is drawn, and meets the pointer, above the world and above every canvas of a lower sort
// order (equal orders in the creation order of their objects, wherever they sit in the tree). A
// canvas inside another canvas is part of the outer one.
//
// Screen objects below a canvas are laid out from their parent's centre, x right and y up, in
// reference units: an object's centre is its parent's centre plus its local position (times the
// parents' scales), its size is Transform::Size() times the scales, and its anchored position
// relates to the local position as Transform states (equal with the default centre anchor).
class Canvas final : public Component
{
public:
    static constexpr float REFERENCE_WIDTH = Render::DrawList::REFERENCE_WIDTH;
    static constexpr float REFERENCE_HEIGHT = Render::DrawList::REFERENCE_HEIGHT;

    int SortOrder() const noexcept { return _sortOrder; }
    void SetSortOrder(int sortOrder) noexcept { _sortOrder = sortOrder; }

protected:
    // Gives the transform the reference size, so that children's anchors measure against it.
    void Awake() override;

private:
    int _sortOrder = 0;
};

} // namespace Engine::Ui
