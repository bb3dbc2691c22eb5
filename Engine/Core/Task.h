#pragma once

#include "Engine/Core/BoundTo.h"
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
    SuspensionHandle continuation;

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

// Marks the task done and resumes whoever awaits it: at once, or at the next update when `later`.
void CompleteTask(const std::shared_ptr<TaskStateBase>& state, bool later) noexcept;

template <class T> inline constexpr bool IS_BOUND_TO = false;
template <OnEnd Policy> inline constexpr bool IS_BOUND_TO<BoundTo<Policy>> = true;

template <class T> class TaskPromiseBase : public PromiseBase
{
public:
    TaskPromiseBase() = default;

    // A coroutine whose first parameter is a scene object or component (a member coroutine's
    // *this) follows that object's life: it never resumes once the object is gone. A BoundTo
    // parameter, anywhere in the list, adds the lifetime it names and sets the policy; without
    // one, the policy is OnEnd::Fail.
    template <class... Args> explicit TaskPromiseBase(Args&... args)
    {
        constexpr int bindings = (0 + ... + (IS_BOUND_TO<std::remove_cvref_t<Args>> ? 1 : 0));
        static_assert(bindings <= 1,
                      "a coroutine follows one lifetime: give it one Engine::BoundTo parameter");
        const Lifetime* bound = nullptr;
        OnEnd policy = OnEnd::Fail;
        (FindBoundTo(args, bound, policy), ...);
        Follow(bound, FirstObjectLife(args...), policy);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept
        {
            std::shared_ptr<TaskStateBase> state = handle.promise()._state;
            handle.destroy();
            CompleteTask(state, false);
        }
        void await_resume() noexcept {}
    };

    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _state->error = std::current_exception(); }

protected:
    void DestroyAndComplete(std::exception_ptr error, bool later) noexcept override
    {
        std::shared_ptr<TaskStateBase> state = _state;
        if (error)
        {
            state->error = std::move(error);
            state->abandoned = true; // an expected outcome, not a failure to report
        }
        _handle.destroy();
        CompleteTask(state, later);
    }

    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();

private:
    template <class A> static void FindBoundTo(A& argument, const Lifetime*& bound, OnEnd& policy) noexcept
    {
        if constexpr (IS_BOUND_TO<std::remove_cvref_t<A>>)
        {
            constexpr OnEnd POLICY = std::remove_cvref_t<A>::POLICY;
            static_assert(POLICY != OnEnd::Complete || std::is_void_v<T>,
                          "OnEnd::Complete ends a task without a result: bind only Task<void> with it");
            bound = &argument.GetLifetime();
            policy = POLICY;
        }
    }

    template <class First, class... Rest>
    static const Lifetime* FirstObjectLife(First& first, Rest&...) noexcept
    {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>)
            return &first.Life();
        else
            return nullptr;
    }
    static const Lifetime* FirstObjectLife() noexcept { return nullptr; }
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
        PromiseBase& promise = AsPromiseBase(handle);
        if (state->continuation && state->continuation->promise)
            throw InvalidOperationError("A task can be awaited by one coroutine at a time");
        auto suspension = std::make_shared<Suspension>();
        state->continuation = suspension;
        promise.SuspendOn(suspension); // last: the frame may be gone after it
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
// observes is reported to the runtime's unhandled-error sink (cancellations are not reported, nor
// the end of a task whose lifetime ended). Which lifetime a task follows: see TaskPromiseBase and
// BoundTo.h; what that lifetime's end does: Lifetime.h. A frame destroyed while it awaits something
// is detached from it; what it awaited runs on to its own end.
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

// Waits a duration of scaled game time. It is checked once per frame at the update stage, from the
// frame after the one in which the wait starts, and ends at the first update at which the scaled
// time since the start reaches the duration (kept in double precision, so long waits end on
// time), never inside the call (not even for 0). A negative duration is refused with
// ArgumentError. A cancelled token ends it with OperationCanceledError: at once when already
// cancelled, otherwise at the next update. Its end is a due time (Runtime::NextDueTime): an idle
// host wakes for it.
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
    double _end = 0.0;
    bool _cancelled = false;
    CancellationToken _token;
};

// Waits until the condition holds, checking it now and then once per frame at the update stage;
// while it waits, every frame is due (Runtime::NextDueTime). A condition that throws ends the wait
// with its error.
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
// Runs `run(work)` on a worker thread; then, on the main thread at the next update, resumes the
// promise. The work is released on the main thread.
void RunOnWorkerThenResume(std::shared_ptr<void> work, void (*run)(void* work), PromiseBase& promise);

template <class F> class WorkerAwaiter
{
public:
    using R = std::invoke_result_t<F>;

    explicit WorkerAwaiter(F work) : _work(std::make_shared<Work>(std::move(work))) {}

    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle)
    {
        RunOnWorkerThenResume(_work, &Work::Run, AsPromiseBase(handle));
    }
    R await_resume()
    {
        if (_work->error)
            std::rethrow_exception(_work->error);
        if constexpr (!std::is_void_v<R>)
            return std::move(*_work->result);
    }

private:
    // Shared with the worker, so that it stays whole when the awaiting frame goes first.
    struct Work
    {
        F function;
        std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> result;
        std::exception_ptr error;

        explicit Work(F given) : function(std::move(given)) {}

        static void Run(void* self)
        {
            Work& work = *static_cast<Work*>(self);
            try
            {
                if constexpr (std::is_void_v<R>)
                    work.function();
                else
                    work.result.emplace(work.function());
            }
            catch (...)
            {
                work.error = std::current_exception();
            }
        }
    };

    std::shared_ptr<Work> _work;
};
} // namespace Detail

// Runs work off the main thread; the awaiting coroutine resumes on the main thread at the next
// frame update with the work's result or failure. When the awaiting frame is destroyed first, the
// work still runs to its end and its result is dropped.
template <class F> Detail::WorkerAwaiter<F> RunOnWorker(F work) { return Detail::WorkerAwaiter<F>(std::move(work)); }

} // namespace Engine
