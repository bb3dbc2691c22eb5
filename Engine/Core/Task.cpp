/*
 * Completes tasks and supplies the waits that coroutines suspend on. Each wait makes a suspension,
 * gives it to the scheduler or a worker, and calls SuspendOn last, because that call may destroy
 * the frame that holds the awaiter. Polls don't throw into the scheduler: they record a
 * cancellation or error in the awaiter, and await_resume throws it inside the coroutine. When a
 * task completes, its own continuation is resumed directly or queued as one more wait.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/WorkerPool.h"

#include <cmath>
#include <iostream>

namespace Engine
{

namespace Detail
{

TaskStateBase::~TaskStateBase()
{
    // An error counts as handled once RethrowIfFailed has run, or when the task was ended from
    // outside.
    if (!error || observed || abandoned)
        return;
    // An exception_ptr cannot be asked for its type, so it is rethrown to tell cancellation from
    // failure.
    try
    {
        std::rethrow_exception(error);
    }
    catch (const OperationCanceledError&)
    {
        return; // a cancelled fire-and-forget task is not a failure
    }
    catch (...)
    {
    }
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->ReportUnhandled(error, "a task nobody awaited");
    else
        std::cerr << "[error] A task nobody awaited failed after the runtime was gone\n";
}

void CompleteTask(const std::shared_ptr<TaskStateBase>& state, bool later) noexcept
{
    // Set before the continuation runs, so code resumed from here already sees the task as
    // completed.
    state->done = true;
    const SuspensionHandle continuation = std::exchange(state->continuation, nullptr);
    if (!continuation || !continuation->promise)
        return;
    Runtime* runtime = Runtime::TryCurrent();
    // A deferred resume keeps the awaiting coroutine from running in the middle of the lifetime's
    // end. Without a live runtime there is no next update to wait for, and ResumeTask then ends
    // the awaiting coroutine instead.
    if (!later || !runtime || runtime->IsShuttingDown())
        ResumeTask(continuation);
    else
        runtime->GetScheduler().Add(continuation, runtime->GetTime().FrameCount(),
                                    [](float) { return true; });
}

} // namespace Detail

Task<> CompletedTask() { co_return; }

void NextFrame::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    auto suspension = std::make_shared<Detail::Suspension>();
    // The poll is always true; the one-frame delay comes from the scheduler's start-frame check.
    runtime.GetScheduler().Add(suspension, runtime.GetTime().FrameCount(), [](float) { return true; });
    promise.SuspendOn(suspension);
}

Delay::Delay(float seconds, CancellationToken token) : _seconds(seconds), _token(std::move(token))
{
    // The negated comparison also refuses NaN, for which seconds < 0 would be false and let it
    // through.
    if (!(seconds >= 0.0f) || std::isinf(seconds))
        throw ArgumentError("A delay must be a finite number of seconds, zero or more (got " +
                            std::to_string(seconds) + ")");
}

void Delay::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    const Time& time = runtime.GetTime();
    // A fixed end time rather than a running sum of deltas: started at 10.0 for 2.5 seconds, it
    // ends at the first update at or past 12.5.
    _end = time.TimeSinceStart() + static_cast<double>(_seconds);
    auto suspension = std::make_shared<Detail::Suspension>();
    // Both lambdas point into the coroutine's frame. That holds because the scheduler checks the
    // suspension before calling either.
    runtime.GetScheduler().Add(
        suspension, time.FrameCount(),
        [this, &time](float) {
            // Tested before the time, so a cancellation wins when both fall in the same update.
            if (_token.IsCancellationRequested())
            {
                _cancelled = true;
                return true;
            }
            return time.TimeSinceStart() >= _end;
        },
        [this] { return _token.IsCancellationRequested() ? DUE_NOW : _end; });
    promise.SuspendOn(suspension);
}

void Delay::await_resume() const
{
    // The token is asked again because an already cancelled one makes await_ready true, and then
    // no poll ever sets _cancelled.
    if (_cancelled || _token.IsCancellationRequested())
        throw OperationCanceledError();
}

WaitUntil::WaitUntil(std::function<bool()> condition, CancellationToken token)
    : _condition(std::move(condition)), _token(std::move(token))
{
    if (!_condition)
        throw ArgumentError("WaitUntil needs a condition");
}

// A cancelled token skips the condition. If the condition throws here, the error reaches the
// coroutine directly, as it has not suspended yet.
bool WaitUntil::await_ready() const { return _token.IsCancellationRequested() || _condition(); }

void WaitUntil::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    auto suspension = std::make_shared<Detail::Suspension>();
    runtime.GetScheduler().Add(suspension, runtime.GetTime().FrameCount(), [this](float) {
        if (_token.IsCancellationRequested())
        {
            _cancelled = true;
            return true;
        }
        // An exception escaping the poll would leave Scheduler::Update while the waits sit in its
        // local lists, and they would be lost.
        try
        {
            return _condition();
        }
        catch (...)
        {
            _error = std::current_exception();
            return true;
        }
    });
    promise.SuspendOn(suspension);
}

void WaitUntil::await_resume() const
{
    // The condition's own error takes precedence over a cancellation.
    if (_error)
        std::rethrow_exception(_error);
    if (_cancelled || _token.IsCancellationRequested())
        throw OperationCanceledError();
}

namespace Detail
{
void RunOnWorkerThenResume(std::shared_ptr<void> work, void (*run)(void* work), PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    auto suspension = std::make_shared<Suspension>();
    // The worker carries only the suspension and the work, never the promise, so the awaiting
    // frame may be destroyed while the work runs.
    runtime.Workers().Run([&runtime, suspension, work = std::move(work), run]() mutable {
        run(work.get());
        // Moved out, so the worker keeps no share of the work once it is posted.
        runtime.PostToMainThread(std::move(suspension), std::move(work));
    });
    // The worker may finish before this line; that is harmless, since the resume waits for the
    // main thread's next update.
    promise.SuspendOn(suspension);
}
} // namespace Detail

} // namespace Engine
