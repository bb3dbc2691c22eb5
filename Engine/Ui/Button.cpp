/*
 * Passes a pointer click on to OnClick's listeners while interactable.
 */
#include "Engine/Ui/Button.h"

namespace Engine::Ui
{

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        _onClick.Raise();
}

} // namespace Engine::Ui
