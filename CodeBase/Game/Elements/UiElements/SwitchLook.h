#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine
{
class Transform;
}
namespace Engine::Ui
{
class Image;
class Toggle;
} // namespace Engine::Ui

namespace Game::Elements::UiElements
{

// Draws a switch from the state of the toggle on its object: the track's colour and the knob's side.
// A settings switch's toggle shows the inverse of its switch, so there the toggle's "on" draws the
// "off" look (widgetOnLooksOn false).
class SwitchLook final : public Engine::Component
{
public:
    struct Look
    {
        Engine::Color trackOn;
        Engine::Color trackOff;
        float knobOnX = 0.0f;
        float knobOffX = 0.0f;
        bool widgetOnLooksOn = true;
    };

    // Authored by the scene builder; the toggle and the track are found on this object.
    void Setup(Engine::Ref<Engine::Transform> knob, Look look);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    Engine::Ref<Engine::Ui::Toggle> _toggle;
    Engine::Ref<Engine::Ui::Image> _track;
    Engine::Ref<Engine::Transform> _knob;
    Look _look;
};

} // namespace Game::Elements::UiElements
