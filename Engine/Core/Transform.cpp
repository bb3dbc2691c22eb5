/*
 * Maintains the parent/children links and converts between local, world and anchored positions.
 * Each transform stores its own index in the parent's child list, so DetachFromParent and AppendTo
 * must keep list and index in step. World values are not cached: each call walks up the parents,
 * and rotation plays no part in them.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"

#include <cstddef>

namespace Engine
{

void Transform::SetParent(Transform* parent, bool keepWorldPosition)
{
    if (parent == _parent)
        return;
    const GameObject& self = GetGameObject();
    const GameObject* dying = self._tearingDown ? &self : nullptr;
    // When both objects are being torn down, the error names the parent.
    if (parent && parent->GetGameObject()._tearingDown)
        dying = &parent->GetGameObject();
    if (dying)
        throw InvalidOperationError("Cannot change the parent of '" + self.Name() + "' while '" +
                                    dying->Name() + "' is being destroyed");
    // A loop in the parent chain would keep the walks up to the root from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw ArgumentError("Cannot parent '" + GetGameObject().Name() + "' under its own child '" +
                            parent->GetGameObject().Name() + "'");
    // Read before the links change, because the same local position then gives another place.
    const Vec3 world = WorldPosition();
    DetachFromParent();
    if (parent)
    {
        AppendTo(*parent);
        GetGameObject().SetSceneRecursive(parent->GetGameObject()._sceneId);
    }
    if (keepWorldPosition)
        SetWorldPosition(world);
    // A root counts as having an active parent, so only its own state decides.
    GetGameObject().UpdateHierarchyActive(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void Transform::DetachFromParent()
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(_siblingIndex));
    // Removing B from A, B, C, D gives C index 1 and D index 2; removing D shifts nothing.
    for (std::size_t index = _siblingIndex; index < siblings.size(); ++index)
        siblings[index]->_siblingIndex = index;
    _parent = nullptr;
    _siblingIndex = 0;
}

void Transform::AppendTo(Transform& parent)
{
    _parent = &parent;
    _siblingIndex = parent._children.size();
    parent._children.push_back(this);
}

void Transform::SetAsLastSibling()
{
    if (!_parent)
        return;
    // Held here because DetachFromParent clears _parent.
    Transform& parent = *_parent;
    DetachFromParent();
    AppendTo(parent);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = _parent; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

Vec3 Transform::WorldScale() const
{
    Vec3 scale = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent)
        scale = {scale.x * t->_localScale.x, scale.y * t->_localScale.y, scale.z * t->_localScale.z};
    return scale;
}

Vec3 Transform::WorldPosition() const
{
    if (!_parent)
        return _localPosition;
    const Vec3 origin = _parent->WorldPosition();
    const Vec3 scale = _parent->WorldScale();
    // With a parent at x 10 and scale 2, local x 3 gives world x 16.
    return {origin.x + _localPosition.x * scale.x, origin.y + _localPosition.y * scale.y,
            origin.z + _localPosition.z * scale.z};
}

void Transform::SetWorldPosition(Vec3 position)
{
    if (!_parent)
    {
        _localPosition = position;
        return;
    }
    const Vec3 origin = _parent->WorldPosition();
    const Vec3 scale = _parent->WorldScale();
    // On an axis of zero scale every local value lands on the parent's origin, so 0 is stored
    // instead of dividing by zero.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    _localPosition = {divide(position.x - origin.x, scale.x), divide(position.y - origin.y, scale.y),
                      divide(position.z - origin.z, scale.z)};
}

Vec2 Transform::AnchorOffset() const
{
    // A root has no parent size, so its anchor shifts nothing. Under a 200 by 100 parent, anchor
    // (1, 0.5) gives the offset (100, 0).
    const Vec2 parentSize = _parent ? _parent->_size : Vec2{};
    return {(_anchor.x - 0.5f) * parentSize.x, (_anchor.y - 0.5f) * parentSize.y};
}

Vec2 Transform::AnchoredPosition() const { return _localPosition.XY() - AnchorOffset(); }

void Transform::SetAnchoredPosition(Vec2 position)
{
    // Only x and y are replaced; z keeps its value.
    const Vec2 local = position + AnchorOffset();
    _localPosition.x = local.x;
    _localPosition.y = local.y;
}

} // namespace Engine
