#pragma once

#include "CodeBase/Core/MVP/Views/ViewBase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/CanvasGroup.h"

namespace Core::MVP::Views
{

// A screen view that shows and hides itself through a canvas group, never through its activation, so
// its presenter stays enabled while it is hidden.
class CanvasGroupView : public ViewBase
{
public:
    CanvasGroupView() = default;

    Engine::Ref<Engine::Ui::CanvasGroup> CanvasGroup() const { return _canvasGroup; }
    // Authored by the scene builder when it makes the view; code never changes it afterwards.
    void SetCanvasGroup(Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup) { _canvasGroup = canvasGroup; }

    // Visible, interactable and catching input. Fails with NullReferenceException without a canvas group.
    void Show();
    // Invisible, not interactable, not catching input.
    void Hide();

private:
    Engine::Ui::CanvasGroup& RequireCanvasGroup() const;

    Engine::Ref<Engine::Ui::CanvasGroup> _canvasGroup;
};

} // namespace Core::MVP::Views
