#pragma once

#include "Engine/Core/Cancellation.h"
#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Transform.h"

#include <coroutine>
#include <memory>
#include <vector>

namespace Engine
{

enum class Ease
{
    Linear,
    OutQuad,
};

float Evaluate(Ease ease, float t);

// How a tween ended, as its wait reports it.
enum class TweenEnd
{
    // It reached its target.
    PlayedOut,
    // It was stopped where it stood: Kill, KillTweensOf, a token cancelled during its wait, its
    // target destroyed or taken back by its pool.
    Killed,
};

namespace Detail
{
struct TweenWaiter
{
    SuspensionHandle suspension;
    CancellationToken token;
};

// A tween follows the spawn lifetime of its target's object (GameObject::SpawnLifetime): its end,
// at the object's despawn or destruction, kills the tween.
struct TweenState : LifetimeBinding
{
    Ref<Transform> target;
    Vec3 from;
    Vec3 to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    bool playing = true;
    TweenEnd end = TweenEnd::PlayedOut;
    std::vector<TweenWaiter> waiters;

    TweenState() = default;

    // Follows the target object's spawn lifetime; killed at once when that has ended.
    void FollowTarget() noexcept
    {
        if (!Bind(target.Unsafe()->GetGameObject().SpawnLifetime()))
            Stop(TweenEnd::Killed);
    }

    void Stop(TweenEnd how) noexcept
    {
        if (!playing)
            return;
        playing = false;
        end = how;
        Unbind();
    }

private:
    void OnLifetimeEnded() noexcept override { Stop(TweenEnd::Killed); }
};
} // namespace Detail

class TweenEndAwaiter;

// A handle to a running (or ended) tween.
class TweenHandle
{
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsPlaying() const noexcept { return _state && _state->playing; }

    // Stops the tween where it stands, without jumping to its end. Its waiters resume at the
    // tween system's next update.
    void Kill() noexcept
    {
        if (_state)
            _state->Stop(TweenEnd::Killed);
    }

    // Awaits the end of the tween and tells how it ended:
    //   TweenEnd result = co_await tween.WaitForEnd(token);   // or as a plain statement
    // PlayedOut when it reached its target, Killed when it was stopped where it stood (see
    // TweenEnd); a tween that has already ended answers at once. A token cancelled before the
    // wait starts kills the tween and fails the wait with OperationCanceledError; a token
    // cancelled during the wait kills the tween at its next update, and the wait then ends
    // normally with Killed. So, to snap an object to its target when a move was cut short:
    //   if (co_await tween.WaitForEnd(token) == TweenEnd::Killed) transform.SetLocalPosition(target);
    // (catching OperationCanceledError for a token cancelled before the wait). An empty handle
    // answers Killed at once.
    TweenEndAwaiter WaitForEnd(CancellationToken token = {}) const;

private:
    std::shared_ptr<Detail::TweenState> _state;
};

class TweenEndAwaiter
{
public:
    TweenEndAwaiter(std::shared_ptr<Detail::TweenState> state, CancellationToken token)
        : _state(std::move(state)), _token(std::move(token))
    {
    }

    bool await_ready() noexcept
    {
        if (!_state)
            return true;
        if (_token.IsCancellationRequested())
        {
            _state->Stop(TweenEnd::Killed);
            _cancelled = true;
            return true;
        }
        return !_state->playing;
    }

    template <class P> void await_suspend(std::coroutine_handle<P> handle)
    {
        static_assert(std::is_base_of_v<PromiseBase, P>, "tweens are awaited from Engine::Task coroutines");
        PromiseBase& promise = handle.promise();
        auto suspension = std::make_shared<Detail::Suspension>();
        _state->waiters.push_back(Detail::TweenWaiter{suspension, _token});
        promise.SuspendOn(suspension); // last: the frame may be gone after it
    }

    TweenEnd await_resume() const
    {
        if (_cancelled)
            throw OperationCanceledError();
        return _state ? _state->end : TweenEnd::Killed;
    }

private:
    std::shared_ptr<Detail::TweenState> _state;
    CancellationToken _token;
    bool _cancelled = false;
};

// Advances every tween once per frame at the update stage, in scaled time, in the order they were
// started: of several tweens driving one transform, the newest is applied last.
class TweenSystem final : public FrameSystem
{
public:
    explicit TweenSystem(Runtime&) {}

    TweenHandle Add(std::shared_ptr<Detail::TweenState> tween);
    // Kills every playing tween whose target is the transform.
    void KillTweensOf(const Transform& target) noexcept;
    void Update(float deltaTime) override;
    void Shutdown() override;
    // Every frame is due while a tween plays or has waiters to resume.
    double NextDueTime() const override { return _tweens.empty() ? DUE_NEVER : DUE_NOW; }
    std::size_t ActiveCount() const noexcept { return _tweens.size(); }

private:
    static void ResumeWaiters(Detail::TweenState& tween);

    std::vector<std::shared_ptr<Detail::TweenState>> _tweens;
};

namespace Tweens
{
// Moves the transform's local position from where it is to (x, y, 0) over the duration: starts at
// once, plays once, in scaled time, with a quadratic ease-out unless told otherwise.
TweenHandle DoLocalMove(Transform& target, Vec2 to, float duration, Ease ease = Ease::OutQuad);

// Stops every tween driving the transform where it stands (see TweenHandle::Kill).
void KillTweensOf(Transform& target) noexcept;
} // namespace Tweens

} // namespace Engine
