/*
 * Turns queued pointer events into held changes and clicks. Input replays the queue in order;
 * Press remembers the handler object under the pointer, Move compares it with what lies there now,
 * and Release lets it go and clicks if the pointer is still over it. The three share _pressed,
 * _pressHandler and _held, and SetHeld is the one place that tells press handlers of a change.
 */
#include "Engine/Ui/PointerInput.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/IPointerPressHandler.h"
#include "Engine/Ui/PointerEventData.h"
#include "Engine/Ui/Screen.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine::Ui
{

namespace
{
// The handler interfaces do not derive from Component, so this casts sideways to the component
// that implements them; a handler that is no component never receives anything.
template <class THandler> bool Receives(const THandler& handler)
{
    const auto* component = dynamic_cast<const Component*>(&handler);
    return component != nullptr && component->IsActiveAndEnabled();
}

// Calls `deliver` on every active and enabled THandler of the object, in component order; each is
// checked just before its call, as an earlier one may have disabled or deactivated the rest. A
// failure is reported to the runtime, naming `context`, and does not stop the others.
template <class THandler, class TDeliver>
void Deliver(Runtime& runtime, const GameObject& object, const std::string& context, TDeliver deliver)
{
    // Collected as references before the first call, so that a handler which is gone by its turn
    // reads as null and is skipped.
    std::vector<Ref<THandler>> handlers;
    for (THandler* handler : object.GetComponents<THandler>())
        handlers.emplace_back(handler);
    for (const Ref<THandler>& handler : handlers)
    {
        THandler* live = handler.Get();
        if (live == nullptr || !Receives(*live))
            continue;
        try
        {
            deliver(*live);
        }
        catch (...)
        {
            runtime.ReportUnhandled(std::current_exception(), context);
        }
    }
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
    _queue.push_back({EventKind::Down, position});
}

void PointerInput::QueueUp(Vec2 position)
{
    _queue.push_back({EventKind::Up, position});
}

void PointerInput::QueueMove(Vec2 position)
{
    _queue.push_back({EventKind::Move, position});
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
        switch (event.kind)
        {
        case EventKind::Down:
            Press(event.position);
            break;
        case EventKind::Up:
            Release(event.position);
            break;
        case EventKind::Move:
            Move(event.position);
            break;
        }
    }
}

void PointerInput::Shutdown()
{
    // Drops everything without telling the press handlers that their object was let go.
    _queue.clear();
    _pressed = false;
    _pressHandler = nullptr;
    _held = false;
}

PointerInput::Target PointerInput::TargetAt(Vec2 position) const
{
    // With nothing under the pointer the loop below does not run, and both references stay empty.
    Target target{_runtime.System<Screen>().Raycast(position), {}};
    for (Transform* t = target.hit ? &target.hit->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    {
        // Only click handlers are looked for, so an object with just a press handler is passed
        // over and never becomes the held one.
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
    SetHeld(false); // a press without a release before it lets the earlier object go
    _pressed = true;
    _pressPosition = position;
    // Replaced only after SetHeld(false) above, which speaks to whatever _pressHandler still
    // names.
    _pressHandler = TargetAt(position).handler;
    SetHeld(true);
}

void PointerInput::Move(Vec2 position)
{
    if (_pressed && _pressHandler)
        SetHeld(TargetAt(position).handler == _pressHandler);
}

void PointerInput::SetHeld(bool held)
{
    // With no object, because the press hit nothing or its object is gone, nobody is told and
    // _held ends up false. An unchanged state is not repeated either, so moves within one button
    // stay silent.
    GameObject* object = _pressHandler.Get();
    if (object == nullptr || held == _held)
    {
        _held = held && object != nullptr;
        return;
    }
    _held = held;
    Deliver<IPointerPressHandler>(_runtime, *object, "a press on '" + object->Name() + "'",
                                  [held](IPointerPressHandler& handler) { handler.OnPointerHeld(held); });
}

void PointerInput::Release(Vec2 position)
{
    if (!_pressed)
        return;
    _pressed = false;
    // Needs _pressHandler still set, so it comes before the exchange below. The handlers it calls
    // may remove the object, which is why the reference is tested again afterwards.
    SetHeld(false);
    const Ref<GameObject> pressed = std::exchange(_pressHandler, nullptr);
    if (!pressed)
        return;
    const Target released = TargetAt(position);
    // Compares handler objects, not hits: pressing a button's label and releasing on its
    // background is still a click on the button.
    if (!(released.handler == pressed))
        return;

    const PointerEventData data{position, _pressPosition, released.hit, pressed};
    Deliver<IPointerClickHandler>(_runtime, *pressed, "a click on '" + pressed->Name() + "'",
                                  [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

} // namespace Engine::Ui
