#pragma once

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Lifetime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace Engine
{

// Yielded by a routine to wait that many seconds of scaled game time.
struct WaitForSeconds
{
    float seconds = 0.0f;
};

// What a routine waits for after a step: the next frame (co_yield nullptr), a load operation
// (resumes in the first frame that sees it done) or a time span.
using YieldInstruction = std::variant<std::monostate, std::shared_ptr<AsyncOperation>, WaitForSeconds>;

// A step-wise procedure written as a C++20 generator. Nothing runs until the first MoveNext.
class Routine
{
public:
    struct promise_type
    {
        YieldInstruction current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept
        {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<AsyncOperation> operation) noexcept
        {
            current = std::move(operation);
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds wait) noexcept
        {
            current = wait;
            return {};
        }
        std::suspend_always yield_value(YieldInstruction instruction) noexcept
        {
            current = std::move(instruction);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsDone() const noexcept { return !_handle || _handle.done(); }

    // Runs the next step; false once the routine has ended. A failure inside the step is rethrown.
    bool MoveNext();

    // What the last step yielded.
    const YieldInstruction& Current() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

// The engine's record of one routine running on a component. It follows the component's life:
// that life's end destroys the routine's frame (see Lifetime.h).
struct RoutineState : Detail::LifetimeBinding
{
    Routine routine;
    std::int64_t lastStepFrame = 0;
    // Scaled time since start at the last step, from which a WaitForSeconds is measured.
    double lastStepTime = 0.0;
    bool stopped = false;
    bool finished = false;
    // Inside MoveNext: the frame cannot be destroyed now.
    bool stepping = false;

    RoutineState() = default;

    bool IsRunning() const noexcept { return !stopped && !finished; }

    // Follows the owner's life; false when it has already ended.
    bool Follow(const Lifetime& owner) noexcept { return Bind(owner); }
    void StopFollowing() noexcept { Unbind(); }

private:
    void OnLifetimeEnded() noexcept override
    {
        stopped = true;
        if (!stepping)
            routine = Routine();
    }
};

using RoutineHandle = std::shared_ptr<RoutineState>;

} // namespace Engine
