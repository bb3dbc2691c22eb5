/*
 * Clicks go through SetIsOn, which stores and shows the new state before raising the event, so
 * listeners already see it.
 */
#include "Engine/Ui/Toggle.h"

namespace Engine::Ui
{

void Toggle::SetIsOn(bool isOn)
{
    // A listener that sets the same value again ends here.
    if (_isOn == isOn)
        return;
    SetIsOnWithoutNotify(isOn);
    _onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn)
{
    _isOn = isOn;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = graphic;
    ShowState();
}

void Toggle::ShowState()
{
    if (Graphic* graphic = _graphic.Get())
        graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        SetIsOn(!_isOn);
}

} // namespace Engine::Ui
