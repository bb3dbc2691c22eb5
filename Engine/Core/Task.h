#pragma once

#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scheduler.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine
{

template <class T = void> class Task;

namespace Detail
{

struct TaskStateBase
{
    bool done = false;
    bool observed = false;
    bool abandoned = false;
    std::exception_ptr error;
    PromiseBase* continuation = nullptr;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A failure nobody awaited goes to the runtime's unhandled-error sink.
    ~TaskStateBase();

    void RethrowIfFailed()
    {
        observed = true;
        if (error)
            std::rethrow_exception(error);
    }
};

template <class T> struct TaskState : TaskStateBase
{
    std::optional<T> value;
};

template <> struct TaskState<void> : TaskStateBase
{
};

// Marks the task done and resumes whoever awaits it.
void CompleteTask(const std::shared_ptr<TaskStateBase>& state) noexcept;

template <class T> class TaskPromiseBase : public PromiseBase
{
public:
    TaskPromiseBase() = default;

    // A coroutine whose first parameter is a scene object or component (a member coroutine's
    // *this) belongs to it: it is never resumed after that object has been destroyed.
    template <class First, class... Rest> explicit TaskPromiseBase(First& first, Rest&...)
    {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>)
            SetOwner(first.Life());
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept
        {
            std::shared_ptr<TaskStateBase> state = handle.promise()._state;
            handle.destroy();
            CompleteTask(state);
        }
        void await_resume() noexcept {}
    };

    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _state->error = std::current_exception(); }

    void Abandon() noexcept override
    {
        std::shared_ptr<TaskStateBase> state = _state;
        state->abandoned = true;
        state->error = std::make_exception_ptr(
            ObjectDestroyedError("The task's object was destroyed before the task could resume"));
        _handle.destroy();
        CompleteTask(state);
    }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

template <class T> class TaskPromise : public TaskPromiseBase<T>
{
public:
    using TaskPromiseBase<T>::TaskPromiseBase;

    Task<T> get_return_object();

    template <class U> void return_value(U&& value) { this->_state->value.emplace(std::forward<U>(value)); }
};

template <> class TaskPromise<void> : public TaskPromiseBase<void>
{
public:
    using TaskPromiseBase<void>::TaskPromiseBase;

    Task<void> get_return_object();

    void return_void() noexcept {}
};

template <class P> PromiseBase& AsPromiseBase(std::coroutine_handle<P> handle)
{
    static_assert(std::is_base_of_v<PromiseBase, P>, "engine awaiters are awaited from Engine::Task coroutines");
    return handle.promise();
}

template <class T> struct TaskAwaiter
{
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->done; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle)
    {
        if (state->continuation)
            throw InvalidOperationError("A task can be awaited by one coroutine at a time");
        state->continuation = &AsPromiseBase(handle);
    }
    T await_resume()
    {
        state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>)
            return std::move(*state->value);
    }
};

} // namespace Detail

// An eager coroutine task: it runs synchronously up to its first suspension, then resumes on the
// main thread at frame updates. Await it from another task, or Forget() it: a failure nobody
// observes is reported to the runtime's unhandled-error sink (cancellations are not reported).
template <class T> class [[nodiscard]] Task
{
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsCompleted() const noexcept { return _state && _state->done; }
    bool IsFaulted() const noexcept { return IsCompleted() && _state->error; }

    // The result of a completed task; rethrows its failure. Refused while it still runs.
    decltype(auto) GetResult()
    {
        if (!IsCompleted())
            throw InvalidOperationError("The task has not completed yet");
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>)
            return *_state->value;
    }

    // Lets the task run on unobserved.
    void Forget() noexcept { _state.reset(); }

    auto operator co_await() const
    {
        if (!_state)
            throw InvalidOperationError("An empty task was awaited");
        return Detail::TaskAwaiter<T>{_state};
    }

private:
    friend class Detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::TaskState<T>> _state;
};

namespace Detail
{
template <class T> Task<T> TaskPromise<T>::get_return_object()
{
    this->_handle = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    return Task<T>(this->_state);
}

inline Task<void> TaskPromise<void>::get_return_object()
{
    _handle = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    return Task<void>(_state);
}
} // namespace Detail

// An already completed task.
Task<> CompletedTask();

// Resumes at the update stage of the next frame.
class NextFrame
{
public:
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) { Suspend(Detail::AsPromiseBase(handle)); }
    void await_resume() const noexcept {}

private:
    static void Suspend(PromiseBase& promise);
};

// Waits a duration of scaled game time. The frame times are summed once per frame at the update
// stage, from the frame after the one in which the wait starts; it ends at the first update at
// which the sum reaches the duration, never inside the call (not even for 0). A negative
// duration is refused with ArgumentError. A cancelled token ends it with OperationCanceledError:
// at once when already cancelled, otherwise at the next update.
class Delay
{
public:
    explicit Delay(float seconds, CancellationToken token = {});

    bool await_ready() const noexcept { return _token.IsCancellationRequested(); }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) { Suspend(Detail::AsPromiseBase(handle)); }
    void await_resume() const;

private:
    void Suspend(PromiseBase& promise);

    float _seconds;
    float _elapsed = 0.0f;
    bool _cancelled = false;
    CancellationToken _token;
};

// Waits until the condition holds, checking it now and then once per frame at the update stage.
// A condition that throws ends the wait with its error.
// g++ 12 destroys a temporary closure twice inside a co_await expression: when the condition
// captures anything with a destructor, name the awaiter first (auto wait = WaitUntil(...); co_await wait;).
class WaitUntil
{
public:
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {});

    bool await_ready() const;
    template <class P> void await_suspend(std::coroutine_handle<P> handle) { Suspend(Detail::AsPromiseBase(handle)); }
    void await_resume() const;

private:
    void Suspend(PromiseBase& promise);

    std::function<bool()> _condition;
    CancellationToken _token;
    bool _cancelled = false;
    std::exception_ptr _error;
};

namespace Detail
{
// Runs the job on a worker thread; then, on the main thread at the next update, resumes the promise.
void RunOnWorkerThenResume(std::function<void()> job, PromiseBase& promise);
} // namespace Detail

namespace Detail
{
template <class F> class WorkerAwaiter
{
public:
    using R = std::invoke_result_t<F>;

    explicit WorkerAwaiter(F work) : _work(std::move(work)) {}

    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle)
    {
        RunOnWorkerThenResume([this] { Run(); }, AsPromiseBase(handle));
    }
    R await_resume()
    {
        if (_error)
            std::rethrow_exception(_error);
        if constexpr (!std::is_void_v<R>)
            return std::move(*_result);
    }

private:
    void Run()
    {
        try
        {
            if constexpr (std::is_void_v<R>)
                _work();
            else
                _result.emplace(_work());
        }
        catch (...)
        {
            _error = std::current_exception();
        }
    }

    F _work;
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> _result;
    std::exception_ptr _error;
};
} // namespace Detail

// Runs work off the main thread; the awaiting coroutine resumes on the main thread at the next
// frame update with the work's result or failure. As with WaitUntil, name the awaiter before
// awaiting it when the work captures anything with a destructor (a g++ 12 fault).
template <class F> Detail::WorkerAwaiter<F> RunOnWorker(F work) { return Detail::WorkerAwaiter<F>(std::move(work)); }

} // namespace Engine
