#pragma once

#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Ui/Toggle.h"

namespace Game::Elements::UiElements
{

// Sits on a settings switch widget: knows which switch the widget stands for and reports the widget's
// changes. The widget shows the inverse of its switch (on reads as "switched off").
//
// It finds the toggle on its own object at its first activation, so the scene builder adds the Toggle
// first; without one it reports nothing and SetValue does nothing.
class SettingToggle final : public Engine::Component
{
public:
    Data::Enums::ToggleType Type() const noexcept { return _type; }
    // Authored value.
    void SetType(Data::Enums::ToggleType type) noexcept { _type = type; }

    // Shows the switch value `isOn` on the widget as its inverse. A real change of the widget is
    // reported through ToggleChanged exactly as a tap would be.
    void SetValue(bool isOn);

    // The widget's type and its new state, on every change of the widget.
    Engine::Event<Data::Enums::ToggleType, bool>& ToggleChanged() noexcept { return _toggleChanged; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InvokeEvent(bool isOn);

    Data::Enums::ToggleType _type = Data::Enums::ToggleType::Invalid;
    Engine::Ref<Engine::Ui::Toggle> _toggle;
    Engine::Event<Data::Enums::ToggleType, bool> _toggleChanged;
};

} // namespace Game::Elements::UiElements
