#pragma once

#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"

#include <utility>
#include <vector>

namespace Game::MVP::Presentation::Views
{

// The settings popup: three switch widgets and a close button on a panel that slides in. Its widgets
// are authored by the scene builder through the setters when it makes the view; code only reads them.
class SettingsView final : public Core::MVP::Views::CanvasGroupView
{
public:
    using ToggleList = std::vector<Engine::Ref<Elements::UiElements::SettingToggle>>;

    Engine::Ref<Engine::Ui::Button> CloseButton() const { return _closeButton; }
    // The switch widgets, in the order they are set from the save record.
    const ToggleList& Toggles() const { return _toggles; }
    // The panel that slides in; it stands at its rest position when the view is bound.
    Engine::Ref<Engine::Transform> Popup() const { return _popup; }
    // The move animation on the panel's own object.
    Engine::Ref<Elements::AnimationElements::MoveAnimation> Animation() const { return _animation; }

    void SetCloseButton(Engine::Ref<Engine::Ui::Button> button) { _closeButton = button; }
    void SetToggles(ToggleList toggles) { _toggles = std::move(toggles); }
    void SetPopup(Engine::Ref<Engine::Transform> popup) { _popup = popup; }
    void SetAnimation(Engine::Ref<Elements::AnimationElements::MoveAnimation> animation)
    {
        _animation = animation;
    }

private:
    Engine::Ref<Engine::Ui::Button> _closeButton;
    ToggleList _toggles;
    Engine::Ref<Engine::Transform> _popup;
    Engine::Ref<Elements::AnimationElements::MoveAnimation> _animation;
};

} // namespace Game::MVP::Presentation::Views
