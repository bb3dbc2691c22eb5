#pragma once

#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"

namespace Game::MVP::Presentation::Views
{

// The popup over a won level: the level's number, its reward and a continue button on a panel that
// slides in. Its widgets are authored by the scene builder through the setters when it makes the view;
// code only reads them.
class WinView final : public Core::MVP::Views::CanvasGroupView
{
public:
    // Its authored text is the header template: the level number goes where it holds "_n".
    Engine::Ref<Engine::Ui::Text> HeaderText() const { return _headerText; }
    Engine::Ref<Engine::Ui::Text> GoldRewardText() const { return _goldRewardText; }
    Engine::Ref<Engine::Ui::Button> ContinueButton() const { return _continueButton; }
    // The panel that slides in; it stands at its rest position when the view is bound.
    Engine::Ref<Engine::Transform> Popup() const { return _popup; }
    // The move animation on the panel's own object.
    Engine::Ref<Elements::AnimationElements::MoveAnimation> Animation() const { return _animation; }

    void SetHeaderText(Engine::Ref<Engine::Ui::Text> text) { _headerText = text; }
    void SetGoldRewardText(Engine::Ref<Engine::Ui::Text> text) { _goldRewardText = text; }
    void SetContinueButton(Engine::Ref<Engine::Ui::Button> button) { _continueButton = button; }
    void SetPopup(Engine::Ref<Engine::Transform> popup) { _popup = popup; }
    void SetAnimation(Engine::Ref<Elements::AnimationElements::MoveAnimation> animation)
    {
        _animation = animation;
    }

private:
    Engine::Ref<Engine::Ui::Text> _headerText;
    Engine::Ref<Engine::Ui::Text> _goldRewardText;
    Engine::Ref<Engine::Ui::Button> _continueButton;
    Engine::Ref<Engine::Transform> _popup;
    Engine::Ref<Elements::AnimationElements::MoveAnimation> _animation;
};

} // namespace Game::MVP::Presentation::Views
