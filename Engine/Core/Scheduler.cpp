/*
 * Parks task coroutines, then resumes them or ends them without resuming. A waiting promise and
 * whatever will wake it share one suspension cell; clearing its pointer cuts the link, so a holder
 * can outlive the coroutine and simply find the cell empty. The scheduler is one such holder: it
 * polls its waits once per update and passes finished ones to ResumeTask. A promise with a stored
 * suspension is parked, one without is running, and that decides whether it can be destroyed now
 * or must wait for its next suspension.
 */
#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <utility>

namespace Engine
{

PromiseBase::~PromiseBase()
{
    if (_suspension)
        _suspension->promise = nullptr;
}

void PromiseBase::Follow(const Lifetime* bound, const Lifetime* object, OnEnd policy) noexcept
{
    _policy = policy;
    // A coroutine bound to its own object names one lifetime twice; a single follower is enough.
    if (object && bound && *object == *bound)
        object = nullptr;
    // One already over: the coroutine runs up to its first suspension and ends there.
    if (bound)
    {
        _follows = true;
        // Bind stands left of || so that it runs even when an end is already requested.
        _endRequested = !_bound.Bind(*bound) || _endRequested;
    }
    if (object)
    {
        _follows = true;
        _endRequested = !_object.Bind(*object) || _endRequested;
    }
}

void PromiseBase::SuspendOn(const SuspensionHandle& suspension) noexcept
{
    // The cell has not been linked yet, so the holder finds it empty and drops it.
    if (_endRequested)
    {
        End(false);
        return;
    }
    suspension->promise = this;
    _suspension = suspension;
}

void PromiseBase::OnLifetimeEnded() noexcept
{
    // A coroutine frame may be destroyed only while it is suspended.
    if (_suspension)
        End(false);
    else
        _endRequested = true; // running: it ends at its next suspension
}

void PromiseBase::End(bool shutdown) noexcept
{
    // Unlinked before anything else, so that code run by the destruction or completion below
    // cannot reach this promise through the cell.
    if (_suspension)
    {
        _suspension->promise = nullptr;
        _suspension.reset();
    }
    _bound.Unbind();
    _object.Unbind();
    std::exception_ptr error;
    // A null error completes the task normally. A task that follows no lifetime comes here only
    // through shutdown, and it fails whatever its policy.
    if (!_follows || _policy == OnEnd::Fail)
        error = std::make_exception_ptr(ObjectDestroyedError(
            shutdown ? "The engine shut down before the task could finish"
                     : "The task's lifetime ended (its object was destroyed, or its pool took the object "
                       "back) before the task could finish"));
    // The frame goes here: nothing of this promise may be touched after.
    DestroyAndComplete(std::move(error), !shutdown);
}

void ResumeTask(const SuspensionHandle& suspension) noexcept
{
    if (!suspension || !suspension->promise)
        return;
    // Both links are cut before resuming: a second call with the same handle does nothing, and a
    // lifetime that ends while the coroutine runs only sets _endRequested.
    PromiseBase& promise = *std::exchange(suspension->promise, nullptr);
    promise._suspension.reset();
    const Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || runtime->IsShuttingDown())
        promise.End(true);
    else
        promise._handle.resume();
}

void AbandonTask(const SuspensionHandle& suspension) noexcept
{
    if (suspension && suspension->promise)
        suspension->promise->End(true);
}

void Scheduler::Add(SuspensionHandle suspension, std::int64_t startFrame, Poll poll, Due due)
{
    _waits.push_back(Wait{std::move(suspension), startFrame, std::move(poll), std::move(due)});
}

double Scheduler::NextDueTime() const
{
    double earliest = DUE_NEVER;
    for (const Wait& wait : _waits)
    {
        if (!wait.suspension->promise)
            continue;
        if (!wait.due)
            return DUE_NOW;
        // With waits due at 5.0 and 3.0 the result is 3.0; one live wait without a due time makes
        // it DUE_NOW.
        earliest = std::min(earliest, wait.due());
    }
    return earliest;
}

void Scheduler::Update(float deltaTime, std::int64_t frame)
{
    // Waits added while resuming are kept for later frames. A coroutine resumed here may end the
    // lifetime of another one waiting in this list: its suspension is then empty and it is dropped.
    std::vector<Wait> current = std::move(_waits);
    _waits.clear();
    std::vector<Wait> later;
    for (Wait& wait : current)
    {
        if (!wait.suspension->promise)
            continue;
        // A wait started in frame 7 is kept by the update of frame 7 and first polled in that of
        // frame 8.
        if (wait.startFrame >= frame)
            later.push_back(std::move(wait));
        else if (wait.poll(deltaTime))
            ResumeTask(wait.suspension);
        else
            later.push_back(std::move(wait));
    }
    // Older waits stay ahead of those added during this update, so polling keeps the order of
    // arrival.
    later.insert(later.end(), std::make_move_iterator(_waits.begin()), std::make_move_iterator(_waits.end()));
    _waits = std::move(later);
}

void Scheduler::AbandonAll()
{
    // Ending a coroutine runs destructors in its frame, which may add waits, so this repeats until
    // none are left.
    while (!_waits.empty())
    {
        std::vector<Wait> waits = std::move(_waits);
        _waits.clear();
        for (Wait& wait : waits)
            AbandonTask(wait.suspension);
    }
}

} // namespace Engine
