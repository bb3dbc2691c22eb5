#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Selectable.h"

namespace Engine::Ui
{

// An on/off switch. A click while interactable flips it. The setter notifies OnValueChanged only
// when the state really changes. An optional graphic (a check mark) is enabled exactly while on.
class Toggle final : public Selectable
{
public:
    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool isOn);
    // Changes the state without notifying (for set-up).
    void SetIsOnWithoutNotify(bool isOn);

    Event<bool>& OnValueChanged() noexcept { return _onValueChanged; }

    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ShowState();

    bool _isOn = false;
    Event<bool> _onValueChanged;
    Ref<Graphic> _graphic;
};

} // namespace Engine::Ui
