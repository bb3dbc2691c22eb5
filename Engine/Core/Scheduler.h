#pragma once

#include "Engine/Core/BoundTo.h"
#include "Engine/Core/DueTime.h"
#include "Engine/Core/Lifetime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class PromiseBase;

namespace Detail
{
// One suspension of a task coroutine, held by whatever is to resume it (a wait, an awaited task, a
// tween, the main-thread queue). Emptied when the coroutine resumes or its frame is destroyed: a
// holder whose suspension is empty drops it and must not touch the awaiter that gave it any more.
struct Suspension
{
    PromiseBase* promise = nullptr;
};
} // namespace Detail

using SuspensionHandle = std::shared_ptr<Detail::Suspension>;

// Common part of every task coroutine's promise: the lifetimes it follows (see Lifetime.h) and the
// way it waits.
class PromiseBase
{
public:
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    virtual ~PromiseBase();

    // For awaiters, as the very last step of await_suspend, once whatever is to resume the coroutine
    // holds `suspension`: the coroutine now waits on it. When the coroutine's lifetime ended while it
    // ran, its frame (the awaiter with it) is destroyed here instead and the suspension stays empty.
    void SuspendOn(const SuspensionHandle& suspension) noexcept;

protected:
    PromiseBase() = default;

    // Follows the bound lifetime and the object's life, either of which may be absent; the first to
    // end completes the task by the policy.
    void Follow(const Lifetime* bound, const Lifetime* object, OnEnd policy) noexcept;

    // Destroys the frame without resuming it and completes the task: failed with `error` unless it
    // is null; whoever awaits it resumes at the next update when `later`, at once otherwise.
    virtual void DestroyAndComplete(std::exception_ptr error, bool later) noexcept = 0;

    std::coroutine_handle<> _handle;

private:
    friend void ResumeTask(const SuspensionHandle& suspension) noexcept;
    friend void AbandonTask(const SuspensionHandle& suspension) noexcept;

    // Follows one lifetime on the promise's behalf.
    class Follower final : public Detail::LifetimeBinding
    {
    public:
        explicit Follower(PromiseBase& promise) : _promise(promise) {}
        using LifetimeBinding::Bind;
        using LifetimeBinding::Unbind;

    private:
        void OnLifetimeEnded() noexcept override { _promise.OnLifetimeEnded(); }

        PromiseBase& _promise;
    };

    void OnLifetimeEnded() noexcept;
    // Ends the coroutine without resuming it: with the lifetime's policy, or for shutdown.
    void End(bool shutdown) noexcept;

    SuspensionHandle _suspension;
    Follower _bound{*this};
    Follower _object{*this};
    OnEnd _policy = OnEnd::Fail;
    bool _follows = false;
    bool _endRequested = false;
};

// Resumes the coroutine waiting on the suspension, on the calling (main) thread; ends it without
// resuming when the runtime is gone or shutting down. Nothing when the suspension is empty.
void ResumeTask(const SuspensionHandle& suspension) noexcept;
// Ends the coroutine waiting on the suspension without resuming it (shutdown): its frame is
// destroyed and its task fails with ObjectDestroyedError, or completes when its binding says so.
void AbandonTask(const SuspensionHandle& suspension) noexcept;

// Suspended task coroutines waiting on frames, time or conditions. Each wait is polled once per
// frame at the update stage, from the frame after the one in which it started.
class Scheduler
{
public:
    // Returns true when the wait is over; receives the frame's scaled delta time. Never called once
    // the wait's coroutine is gone.
    using Poll = std::function<bool(float deltaTime)>;
    // The earliest game time (see DueTime.h) at which the poll can return true without new input;
    // a wait without one is polled as due at every frame. Never called once the coroutine is gone.
    using Due = std::function<double()>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Add(SuspensionHandle suspension, std::int64_t startFrame, Poll poll, Due due = {});
    void Update(float deltaTime, std::int64_t frame);
    // Ends every waiting coroutine without resuming it (shutdown).
    void AbandonAll();
    std::size_t PendingCount() const noexcept { return _waits.size(); }
    // The earliest due time of the live waits; DUE_NEVER when there are none.
    double NextDueTime() const;

private:
    struct Wait
    {
        SuspensionHandle suspension;
        std::int64_t startFrame;
        Poll poll;
        Due due;
    };

    std::vector<Wait> _waits;
};

} // namespace Engine
