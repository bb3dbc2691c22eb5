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
    if (!error || observed || abandoned)
        return;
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

void CompleteTask(const std::shared_ptr<TaskStateBase>& state) noexcept
{
    state->done = true;
    if (PromiseBase* continuation = std::exchange(state->continuation, nullptr))
        ResumeTask(*continuation);
}

} // namespace Detail

Task<> CompletedTask() { co_return; }

void NextFrame::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    runtime.GetScheduler().Add(promise, runtime.GetTime().FrameCount(), [](float) { return true; });
}

Delay::Delay(float seconds, CancellationToken token) : _seconds(seconds), _token(std::move(token))
{
    if (!(seconds >= 0.0f) || std::isinf(seconds))
        throw ArgumentError("A delay must be a finite number of seconds, zero or more (got " +
                            std::to_string(seconds) + ")");
}

void Delay::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    runtime.GetScheduler().Add(promise, runtime.GetTime().FrameCount(), [this](float deltaTime) {
        if (_token.IsCancellationRequested())
        {
            _cancelled = true;
            return true;
        }
        _elapsed += deltaTime;
        return _elapsed >= _seconds;
    });
}

void Delay::await_resume() const
{
    if (_cancelled || _token.IsCancellationRequested())
        throw OperationCanceledError();
}

WaitUntil::WaitUntil(std::function<bool()> condition, CancellationToken token)
    : _condition(std::move(condition)), _token(std::move(token))
{
    if (!_condition)
        throw ArgumentError("WaitUntil needs a condition");
}

bool WaitUntil::await_ready() const { return _token.IsCancellationRequested() || _condition(); }

void WaitUntil::Suspend(PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    runtime.GetScheduler().Add(promise, runtime.GetTime().FrameCount(), [this](float) {
        if (_token.IsCancellationRequested())
        {
            _cancelled = true;
            return true;
        }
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
}

void WaitUntil::await_resume() const
{
    if (_error)
        std::rethrow_exception(_error);
    if (_cancelled || _token.IsCancellationRequested())
        throw OperationCanceledError();
}

namespace Detail
{
void RunOnWorkerThenResume(std::function<void()> job, PromiseBase& promise)
{
    Runtime& runtime = Runtime::Current();
    runtime.Workers().Run([&runtime, &promise, job = std::move(job)] {
        job();
        runtime.PostToMainThread(promise);
    });
}
} // namespace Detail

} // namespace Engine
