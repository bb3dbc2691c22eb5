/*
 * Reads the toggle's state on every update and repaints the track and knob from it, keeping no
 * copy of the last state.
 */
#include "CodeBase/Game/Elements/UiElements/SwitchLook.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Toggle.h"

namespace Game::Elements::UiElements
{

void SwitchLook::Setup(Engine::Ref<Engine::Transform> knob, Look look)
{
    _knob = knob;
    _look = look;
    // Shows the new look at once if Awake has already found the toggle; otherwise Apply returns
    // early and a later Update draws it.
    Apply();
}

void SwitchLook::Awake()
{
    _toggle = GetGameObject().GetComponent<Engine::Ui::Toggle>();
    _track = GetGameObject().GetComponent<Engine::Ui::Image>();
    WantsUpdate(true);
}

// Polled, so that every way the toggle changes (a tap, a set-up without notification) shows.
void SwitchLook::Update()
{
    Apply();
}

void SwitchLook::Apply()
{
    const Engine::Ui::Toggle* toggle = _toggle.Get();
    if (!toggle)
        return;
    // With widgetOnLooksOn false, a toggle that is on gives true == false, so the "off" look is
    // drawn.
    const bool looksOn = toggle->IsOn() == _look.widgetOnLooksOn;
    if (Engine::Ui::Image* track = _track.Get())
        track->SetColor(looksOn ? _look.trackOn : _look.trackOff);
    if (Engine::Transform* knob = _knob.Get())
    {
        Engine::Vec3 position = knob->LocalPosition();
        position.x = looksOn ? _look.knobOnX : _look.knobOffX;
        knob->SetLocalPosition(position);
    }
}

} // namespace Game::Elements::UiElements
