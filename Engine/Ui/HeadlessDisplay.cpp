/*
 * Presents by rebuilding _frame from the Screen, and taps by queueing in PointerInput, so a tap's
 * effect shows only in a frame built after the next input stage.
 */
#include "Engine/Ui/HeadlessDisplay.h"

#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"

namespace Engine::Ui
{

void HeadlessDisplay::AttachTo(HeadlessHost& host)
{
    host.SetPresenter([this](Runtime&) { Present(); });
}

void HeadlessDisplay::Present()
{
    _runtime.System<Screen>().BuildDrawList(_frame);
}

bool HeadlessDisplay::IsShown(const GameObject& object) const
{
    if (_frame.Shows(Screen::IdOf(object)))
        return true;
    // A draw item carries only its own object's id, so a parent without visuals is found through
    // its descendants.
    for (const Transform* child : object.GetTransform().Children())
        if (IsShown(child->GetGameObject()))
            return true;
    return false;
}

void HeadlessDisplay::TapAt(Vec2 point)
{
    _runtime.System<PointerInput>().QueueTap(point);
}

void HeadlessDisplay::TapOn(const GameObject& object)
{
    TapAt(_runtime.System<Screen>().RectOf(object).Center());
}

} // namespace Engine::Ui
