#pragma once

#include "Engine/Core/Component.h"

namespace Engine
{
class GameObject;
}

namespace Engine::Ui
{

// What the canvas groups above an object (its own included) allow it.
struct GroupState
{
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    constexpr bool operator==(const GroupState&) const = default;
};

// Opacity and input for a whole subtree: alpha multiplies down the hierarchy, interactable and
// blocks-raycasts are ANDed. A subtree that does not block raycasts is never hit by the pointer;
// one that is not interactable is hit, but its buttons and toggles ignore the click.
// A disabled group has no effect.
class CanvasGroup final : public Component
{
public:
    float Alpha() const noexcept { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) noexcept;

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }

    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocksRaycasts) noexcept { _blocksRaycasts = blocksRaycasts; }

    // `below` (the state of everything above) with this group applied; a disabled group leaves it.
    GroupState ApplyTo(GroupState below) const noexcept;

    // The state below this object's parent combined with the enabled groups on this object.
    static GroupState Combine(const GroupState& parent, const GameObject& object);

    // The effective state of an object: every enabled group on it and on its parents.
    static GroupState StateOf(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine::Ui
