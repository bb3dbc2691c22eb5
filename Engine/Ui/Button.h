#pragma once

#include "Engine/Events/Event.h"
#include "Engine/Ui/Selectable.h"

namespace Engine::Ui
{

// Raises OnClick for a click while interactable; ignores it otherwise.
class Button final : public Selectable
{
public:
    Event<>& OnClick() noexcept { return _onClick; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

} // namespace Engine::Ui
