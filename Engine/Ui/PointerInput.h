#pragma once

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Engine::Ui
{

// The pointer's presses and releases, queued by a back end and dispatched at the input stage of
// the next frame, in order. Positions are in reference units (origin top-left, y down).
//
// A press records the click handler object under the pointer: the topmost object that catches
// the pointer (Screen::Raycast), or its nearest parent, that has an active and enabled
// IPointerClickHandler. A release over the same handler object is a click, delivered to every
// active and enabled handler on that object in component order. Between the two, the pointer's moves
// tell the handler object's IPointerPressHandlers whether it is still held (see there). A handler's
// failure is reported to the runtime's unhandled-error sink and does not stop the other handlers.
class PointerInput final : public FrameSystem
{
public:
    explicit PointerInput(Runtime& runtime) : _runtime(runtime) {}

    void QueueDown(Vec2 position);
    void QueueUp(Vec2 position);
    // The pointer at a new position; only a pressed pointer's moves matter.
    void QueueMove(Vec2 position);
    // A press and a release at one position.
    void QueueTap(Vec2 position);

    bool IsPressed() const noexcept { return _pressed; }

    void Input() override;
    void Shutdown() override;
    // Every frame is due while events wait for dispatch or the pointer is held down.
    double NextDueTime() const override { return _queue.empty() && !_pressed ? DUE_NEVER : DUE_NOW; }

private:
    enum class EventKind
    {
        Down,
        Up,
        Move,
    };

    struct PointerEvent
    {
        EventKind kind;
        Vec2 position;
    };

    struct Target
    {
        Ref<GameObject> hit;     // what catches the pointer there
        Ref<GameObject> handler; // the hit or its nearest parent with a click handler
    };

    Target TargetAt(Vec2 position) const;
    void Press(Vec2 position);
    void Release(Vec2 position);
    void Move(Vec2 position);
    // Tells the press handlers of the pressed object a change of its held state.
    void SetHeld(bool held);

    Runtime& _runtime;
    std::vector<PointerEvent> _queue;
    bool _pressed = false;
    Vec2 _pressPosition;
    Ref<GameObject> _pressHandler;
    bool _held = false;
};

} // namespace Engine::Ui
