/*
 * A hold, a new tint, a new target and disabling all end in ShowState, which derives the pressed
 * flag and writes the target's tint from it.
 */
#include "Engine/Ui/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"

namespace Engine::Ui
{

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(GetGameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // _showsPressed still describes the old graphic here, so its tint comes off before the
    // reference moves.
    if (Graphic* old = _targetGraphic.Get(); old != nullptr && old != graphic && _showsPressed)
        old->SetTint(Color{});
    _targetGraphic = graphic;
    ShowState();
}

void Selectable::SetPressedTint(Color tint)
{
    _pressedTint = tint;
    ShowState();
}

void Selectable::OnPointerHeld(bool held)
{
    _held = held;
    ShowState();
}

void Selectable::Awake()
{
    if (!_targetGraphic)
        _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable()
{
    // Cleared first, so ShowState removes the tint whatever IsInteractable answers.
    _held = false;
    ShowState();
}

void Selectable::ShowState()
{
    _showsPressed = _held && IsInteractable();
    if (Graphic* graphic = _targetGraphic.Get())
        graphic->SetTint(_showsPressed ? _pressedTint : Color{});
}

} // namespace Engine::Ui
