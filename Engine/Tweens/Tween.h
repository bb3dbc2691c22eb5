#pragma once

#include "Engine/Core/Cancellation.h"
#include "Engine/Core/FrameSystem.h"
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

namespace Detail
{
struct TweenWaiter
{
    PromiseBase* promise;
    CancellationToken token;
};

struct TweenState
{
    Ref<Transform> target;
    Vec3 from;
    Vec3 to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    bool playing = true;
    std::vector<TweenWaiter> waiters;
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
            _state->playing = false;
    }

    // Awaits the end of the tween (played out or killed). A token cancelled before the wait
    // starts kills the tween and fails the wait with OperationCanceledError; a token cancelled
    // during the wait kills the tween at its next update, and the wait then ends normally.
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
            _state->playing = false;
            _cancelled = true;
            return true;
        }
        return !_state->playing;
    }

    template <class P> void await_suspend(std::coroutine_handle<P> handle)
    {
        static_assert(std::is_base_of_v<PromiseBase, P>, "tweens are awaited from Engine::Task coroutines");
        _state->waiters.push_back(Detail::TweenWaiter{&handle.promise(), _token});
    }

    void await_resume() const
    {
        if (_cancelled)
            throw OperationCanceledError();
    }

private:
    std::shared_ptr<Detail::TweenState> _state;
    CancellationToken _token;
    bool _cancelled = false;
};

// Advances every tween once per frame at the update stage, in scaled time.
class TweenSystem final : public FrameSystem
{
public:
    explicit TweenSystem(Runtime&) {}

    TweenHandle Add(std::shared_ptr<Detail::TweenState> tween);
    void Update(float deltaTime) override;
    void Shutdown() override;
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
} // namespace Tweens

} // namespace Engine
