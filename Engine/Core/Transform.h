#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <vector>

namespace Engine
{

// Position, rotation and scale relative to the parent, and the parent/children links.
//
// Screen objects also have a size and an anchor: the anchor is a point of the parent's rectangle
// given in 0..1 of the parent's size, (0.5, 0.5) being its centre, where local positions are
// measured from the parent's centre. The anchored position is the position relative to the anchor:
//   AnchoredPosition = LocalPosition.xy - (Anchor - (0.5, 0.5)) * parent Size
// so with the default centre anchor the two are equal.
class Transform final : public Component
{
public:
    Transform* Parent() const noexcept { return _parent; }

    // Sets the parent and keeps local position, rotation and scale (not the place in the world)
    // unless keepWorldPosition is true. Refuses a parent inside this transform's own subtree, and
    // any change from the destroy hooks that concerns an object being destroyed.
    void SetParent(Transform* parent, bool keepWorldPosition = false);

    // In sibling order: the order of drawing (later on top) and the reverse of hit testing. A new
    // child comes last; a child that leaves keeps the others' order.
    const std::vector<Transform*>& Children() const noexcept { return _children; }
    std::size_t ChildCount() const noexcept { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    int SiblingIndex() const noexcept { return static_cast<int>(_siblingIndex); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vec3 position) noexcept { _localPosition = position; }
    Vec3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(Vec3 scale) noexcept { _localScale = scale; }
    float LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(float degrees) noexcept { _localRotation = degrees; }

    // Position in the world (the root space): parents' positions and scales applied.
    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    void SetWorldPosition(Vec3 position);

    Vec2 Size() const noexcept { return _size; }
    void SetSize(Vec2 size) noexcept { _size = size; }
    Vec2 Anchor() const noexcept { return _anchor; }
    void SetAnchor(Vec2 anchor) noexcept { _anchor = anchor; }
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

private:
    friend class GameObject;
    friend class Runtime;

    Vec2 AnchorOffset() const;
    // Leaving the last place is O(1), so a pool's hand-outs and take-backs cost the same however many
    // items wait under its group; another place costs the shift of the siblings after it.
    void DetachFromParent();
    void AppendTo(Transform& parent);

    Transform* _parent = nullptr;
    std::size_t _siblingIndex = 0; // this transform's index in _parent->_children; 0 without a parent
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
    float _localRotation = 0.0f;
    Vec2 _size{};
    Vec2 _anchor{0.5f, 0.5f};
};

} // namespace Engine
