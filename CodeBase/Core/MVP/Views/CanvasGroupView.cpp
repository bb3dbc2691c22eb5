/*
 * Changes alpha, interactivity and raycast blocking together, so a hidden view does not catch
 * input meant for what lies beneath it.
 */
#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"

#include "CodeBase/Core/MVP/Views/RequireWidget.h"

namespace Core::MVP::Views
{

Engine::Ui::CanvasGroup& CanvasGroupView::RequireCanvasGroup() const
{
    return RequireWidget(_canvasGroup, "The view", *this, "canvas group");
}

void CanvasGroupView::Show()
{
    // Resolved once before any setter runs, so a missing canvas group throws with the view
    // unchanged.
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
