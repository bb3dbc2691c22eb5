#include "Engine/Ui/PointerInput.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/PointerEventData.h"
#include "Engine/Ui/Screen.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine::Ui
{

namespace
{
bool Receives(const IPointerClickHandler& handler)
{
    const auto* component = dynamic_cast<const Component*>(&handler);
    return component != nullptr && component->IsActiveAndEnabled();
}

bool HasReceivingHandler(const GameObject& object)
{
    for (const IPointerClickHandler* handler : object.GetComponents<IPointerClickHandler>())
        if (Receives(*handler))
            return true;
    return false;
}
} // namespace

void PointerInput::QueueDown(Vec2 position)
{
    _queue.push_back({true, position});
}

void PointerInput::QueueUp(Vec2 position)
{
    _queue.push_back({false, position});
}

void PointerInput::QueueTap(Vec2 position)
{
    QueueDown(position);
    QueueUp(position);
}

void PointerInput::Input()
{
    // Handlers may queue more events; those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(_queue);
    for (const PointerEvent& event : events)
    {
        if (event.down)
            Press(event.position);
        else
            Release(event.position);
    }
}

void PointerInput::Shutdown()
{
    _queue.clear();
    _pressed = false;
    _pressHandler = nullptr;
}

PointerInput::Target PointerInput::TargetAt(Vec2 position) const
{
    Target target{_runtime.System<Screen>().Raycast(position), {}};
    for (Transform* t = target.hit ? &target.hit->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    {
        if (HasReceivingHandler(t->GetGameObject()))
        {
            target.handler = Ref<GameObject>(t->GetGameObject());
            break;
        }
    }
    return target;
}

void PointerInput::Press(Vec2 position)
{
    _pressed = true;
    _pressPosition = position;
    _pressHandler = TargetAt(position).handler;
}

void PointerInput::Release(Vec2 position)
{
    if (!_pressed)
        return;
    _pressed = false;
    const Ref<GameObject> pressed = std::exchange(_pressHandler, nullptr);
    if (!pressed)
        return;
    const Target released = TargetAt(position);
    if (!(released.handler == pressed))
        return;

    const PointerEventData data{position, _pressPosition, released.hit, pressed};
    const std::string context = "a click on '" + pressed->Name() + "'";
    std::vector<Ref<IPointerClickHandler>> handlers;
    for (IPointerClickHandler* handler : pressed->GetComponents<IPointerClickHandler>())
        handlers.emplace_back(handler);
    for (const Ref<IPointerClickHandler>& handler : handlers)
    {
        // An earlier handler may have disabled or deactivated the rest.
        IPointerClickHandler* live = handler.Get();
        if (live == nullptr || !Receives(*live))
            continue;
        try
        {
            live->OnPointerClick(data);
        }
        catch (...)
        {
            _runtime.ReportUnhandled(std::current_exception(), context);
        }
    }
}

} // namespace Engine::Ui
