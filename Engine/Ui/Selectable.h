#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/IPointerPressHandler.h"

namespace Engine::Ui
{

class Graphic;

// Base of the widgets that act on clicks: they act only while interactable themselves, inside
// interactable canvas groups, and active and enabled.
//
// While the pointer holds it and it is interactable, it tints its target graphic with the pressed
// tint (a darkening by default); the tint goes when the pointer is released or dragged off, and when
// the widget is disabled or deactivated. Without a target graphic of its own it uses the first
// graphic on its object, found at its first activation.
class Selectable : public Component, public IPointerClickHandler, public IPointerPressHandler
{
public:
    static constexpr Color DEFAULT_PRESSED_TINT{0.72f, 0.72f, 0.72f, 1.0f};

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }

    // Whether a click would act now: own flag, canvas groups, activation.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const noexcept { return _targetGraphic.Get(); }
    // Takes the tint off the graphic it leaves.
    void SetTargetGraphic(Graphic* graphic);

    Color PressedTint() const noexcept { return _pressedTint; }
    void SetPressedTint(Color tint);

    // Whether it shows the pressed tint now.
    bool IsPressed() const noexcept { return _showsPressed; }

    void OnPointerHeld(bool held) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowState();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _pressedTint = DEFAULT_PRESSED_TINT;
    bool _held = false;
    bool _showsPressed = false;
};

} // namespace Engine::Ui
