#pragma once

#include "Engine/Core/BoundTo.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Tweens/Tween.h"

#include <functional>

namespace Game::Elements::AnimationElements
{

// Slides its object's local position to a target with a tween and returns a task that ends when
// the motion is over. It keeps no cancellation source: callers pass tokens of their own.
//
// When the object is destroyed during a call, its latest tween stops where it stands and the call
// ends without error, also for an awaiter outside the object; the call never resumes into it.
class MoveAnimation final : public Engine::Component
{
public:
    // The authored values: the motion's length, and the least time a call lasts (0 for none).
    void Setup(float duration, float delay) noexcept
    {
        _duration = duration;
        _delay = delay;
    }
    float Duration() const noexcept { return _duration; }
    float Delay() const noexcept { return _delay; }

    // Starts a tween to (x, y, 0) at once, waits out the delay alongside it, then waits for the end
    // of the latest tween on this object. A token cancelled during the delay ends the call with
    // OperationCanceledError while the tween plays on; cancelled when the tween wait begins, it
    // stops the tween and fails the call; cancelled during that wait, it stops the tween and the
    // call ends normally. A negative delay fails the call with ArgumentError; the tween plays on.
    Engine::Task<> DoMoveAnimationAsync(Engine::Vec2 position, Engine::CancellationToken token = {},
                                        std::function<void()> callback = {});

protected:
    void OnDestroy() override;

private:
    Engine::Task<> RunAsync(Engine::BoundTo<Engine::OnEnd::Complete> self, Engine::CancellationToken token,
                            std::function<void()> callback);

    float _duration = 0.0f;
    float _delay = 0.0f;
    Engine::TweenHandle _tween;
};

} // namespace Game::Elements::AnimationElements
