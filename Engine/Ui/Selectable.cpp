#include "Engine/Ui/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"

namespace Engine::Ui
{

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(GetGameObject()).interactable;
}

} // namespace Engine::Ui
