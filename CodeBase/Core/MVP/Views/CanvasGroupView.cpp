#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"

#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "Engine/Core/GameObject.h"

namespace Core::MVP::Views
{

Engine::Ui::CanvasGroup& CanvasGroupView::RequireCanvasGroup() const
{
    Engine::Ui::CanvasGroup* canvasGroup = _canvasGroup.Get();
    if (!canvasGroup)
        throw Extensions::NullReferenceException("The view '" + GetGameObject().Name() +
                                                 "' has no canvas group; the scene builder must set one");
    return *canvasGroup;
}

void CanvasGroupView::Show()
{
    Engine::Ui::CanvasGroup& canvasGroup = RequireCanvasGroup();
    canvasGroup.SetAlpha(1.0f);
    canvasGroup.SetInteractable(true);
    canvasGroup.SetBlocksRaycasts(true);
}

void CanvasGroupView::Hide()
{
    Engine::Ui::CanvasGroup& canvasGroup = RequireCanvasGroup();
    canvasGroup.SetAlpha(0.0f);
    canvasGroup.SetInteractable(false);
    canvasGroup.SetBlocksRaycasts(false);
}

} // namespace Core::MVP::Views
