/*
 * Folds canvas groups into one GroupState. A walk down the tree passes each parent's state to
 * Combine, while StateOf climbs from a single object to the root, starting from full opacity with
 * input allowed.
 */
#include "Engine/Ui/CanvasGroup.h"

#include "Engine/Core/GameObject.h"

#include <algorithm>

namespace Engine::Ui
{

void CanvasGroup::SetAlpha(float alpha) noexcept
{
    // NaN becomes 0: an unreadable opacity hides rather than shows.
    _alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}

GroupState CanvasGroup::ApplyTo(GroupState below) const noexcept
{
    if (!Enabled())
        return below;
    // Groups only ever restrict: two nested ones at 0.5 leave 0.25, and a flag once false stays
    // false.
    below.alpha *= _alpha;
    below.interactable = below.interactable && _interactable;
    below.blocksRaycasts = below.blocksRaycasts && _blocksRaycasts;
    return below;
}

GroupState CanvasGroup::Combine(const GroupState& parent, const GameObject& object)
{
    GroupState state = parent;
    for (const auto& component : object.Components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            state = group->ApplyTo(state);
    return state;
}

GroupState CanvasGroup::StateOf(const GameObject& object)
{
    // Multiplying and ANDing commute, so the walk may go upwards.
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        state = Combine(state, t->GetGameObject());
    return state;
}

} // namespace Engine::Ui
