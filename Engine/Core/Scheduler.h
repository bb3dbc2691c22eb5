#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

struct LifeToken;

// Common part of every task coroutine's promise: the owner whose destruction ends the task, and the
// way to end it without running more of its body.
class PromiseBase
{
public:
    virtual ~PromiseBase() = default;

    // False once the component (or object) that started the coroutine has been destroyed.
    bool OwnerAlive() const noexcept;

    // Ends the suspended coroutine without resuming it: its frame is destroyed and whoever awaits
    // it is resumed with an ObjectDestroyedError (or abandoned too when its owner is gone).
    virtual void Abandon() noexcept = 0;

protected:
    void SetOwner(const std::shared_ptr<LifeToken>& owner)
    {
        _owner = owner;
        _hasOwner = true;
    }

    std::coroutine_handle<> _handle;

private:
    friend void ResumeTask(PromiseBase& promise);

    std::weak_ptr<LifeToken> _owner;
    bool _hasOwner = false;
};

// Resumes a suspended task coroutine on the calling (main) thread, or abandons it when its owner
// is gone or the runtime is shutting down.
void ResumeTask(PromiseBase& promise);

// Suspended task coroutines waiting on frames, time or conditions. Each wait is polled once per
// frame at the update stage, from the frame after the one in which it started.
class Scheduler
{
public:
    // Returns true when the wait is over; receives the frame's scaled delta time.
    using Poll = std::function<bool(float deltaTime)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Add(PromiseBase& promise, std::int64_t startFrame, Poll poll);
    void Update(float deltaTime, std::int64_t frame);
    // Abandons every waiting coroutine (shutdown).
    void AbandonAll();
    std::size_t PendingCount() const noexcept { return _waits.size(); }

private:
    struct Wait
    {
        PromiseBase* promise;
        std::int64_t startFrame;
        Poll poll;
    };

    std::vector<Wait> _waits;
};

} // namespace Engine
