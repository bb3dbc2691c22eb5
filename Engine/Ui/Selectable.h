#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Ui/IPointerClickHandler.h"

namespace Engine::Ui
{

// Base of the widgets that act on clicks: they act only while interactable themselves, inside
// interactable canvas groups, and active and enabled.
class Selectable : public Component, public IPointerClickHandler
{
public:
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }

    // Whether a click would act now: own flag, canvas groups, activation.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

} // namespace Engine::Ui
