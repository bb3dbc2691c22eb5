/*
 * Links the toggle found in Awake to the ToggleChanged event, and does nothing while that
 * reference is empty, as it is before Awake.
 */
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"

#include "Engine/Core/GameObject.h"

namespace Game::Elements::UiElements
{

void SettingToggle::Awake()
{
    _toggle = GetGameObject().GetComponent<Engine::Ui::Toggle>();
    if (Engine::Ui::Toggle* toggle = _toggle.Get())
        toggle->OnValueChanged().Add(this, &SettingToggle::InvokeEvent);
}

void SettingToggle::OnDestroy()
{
    if (Engine::Ui::Toggle* toggle = _toggle.Get())
        toggle->OnValueChanged().Remove(this, &SettingToggle::InvokeEvent);
}

void SettingToggle::SetValue(bool isOn)
{
    // SetValue(true) turns the widget off, and InvokeEvent passes on the widget's own state,
    // false, without inverting it back.
    if (Engine::Ui::Toggle* toggle = _toggle.Get())
        toggle->SetIsOn(!isOn);
}

void SettingToggle::InvokeEvent(bool isOn)
{
    if (_toggle)
        _toggleChanged.Raise(_type, isOn);
}

} // namespace Game::Elements::UiElements
