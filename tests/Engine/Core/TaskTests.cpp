/*
 * Checks how coroutine tasks behave against a frame loop that the tests step by hand. A test
 * starts a coroutine, which runs inside the call up to its first suspension, then steps the host
 * and looks at the task, at captured locals or at the runtime's list of unhandled errors. Waits
 * for frames, delays, conditions, worker threads and other tasks are covered, along with their
 * failures: a bad argument, cancellation, a throwing condition, a destroyed owner. Many coroutines
 * capture test locals by reference, so those locals have to outlive the last resumption.
 */
#include "Fixture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"

#include <chrono>
#include <memory>
#include <thread>

namespace
{

using Engine::Task;

class TaskTest : public RuntimeTest
{
protected:
    std::vector<std::string> trace;

    // Puts the frame number into a trace entry, so that "after@1" proves not only that a line ran
    // but in which frame.
    std::string Frame() const { return std::to_string(runtime.GetTime().FrameCount()); }
};

TEST_F(TaskTest, RunsSynchronouslyUpToTheFirstSuspension)
{
    // The closure is a named local because a coroutine lambda reads its captures through the
    // closure object, not from its own frame. Calling a temporary lambda here would leave `trace`
    // dangling at the first resume.
    auto body = [&]() -> Task<> {
        trace.push_back("before@" + Frame());
        co_await Engine::NextFrame();
        trace.push_back("after@" + Frame());
    };
    Task<> task = body();
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0"}));
    EXPECT_FALSE(task.IsCompleted());
    host.StepFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0", "after@1"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, DelaySumsScaledFrameTimeFromTheNextFrame)
{
    struct Case
    {
        const char* name;
        float seconds;
        float timeScale;
        int framesUntilDone; // frames stepped at 1/60 s until the wait is over; -1: never within 30
    };
    // The expected count is the first frame at which the scaled sum reaches the delay. 3.5/60 s is
    // still short after three frames and ends at the fourth; at half scale each frame adds 1/120
    // s, so 2/60 s takes four.
    const Case cases[] = {
        {"zero ends at the next frame", 0.0f, 1.0f, 1},
        {"shorter than a frame ends at the next frame", 0.001f, 1.0f, 1},
        {"exactly three frames", 3.0f / 60.0f, 1.0f, 3},
        {"a little over three frames", 3.5f / 60.0f, 1.0f, 4},
        {"half time scale takes twice as long", 2.0f / 60.0f, 0.5f, 4},
        {"time scale zero never advances", 0.01f, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        runtime.GetTime().SetTimeScale(c.timeScale);
        bool done = false;
        auto wait = [&]() -> Task<> {
            co_await Engine::Delay(c.seconds);
            done = true;
        };
        Task<> task = wait();
        EXPECT_FALSE(done) << "never inside the call";
        int frames = 0;
        while (!done && frames < 30)
        {
            host.StepFrame();
            ++frames;
        }
        EXPECT_EQ(done ? frames : -1, c.framesUntilDone);
        // The scale returns to 1 before draining because the case with scale zero is still waiting
        // here. Its coroutine writes to `done` by reference and has to finish before this
        // iteration's locals go away.
        runtime.GetTime().SetTimeScale(1.0f);
        host.StepUntil([&] { return task.IsCompleted(); }, 10);
    }
}

// Summed in single precision, time stops adding up once a wait has run long enough: a frame of
// 1/60 s rounds away to nothing beyond 2^19 s, and to a whole step of 1/32 s beyond 2^18 s.
TEST_F(TaskTest, ALongDelayEndsOnTimeAfterHoursOfWaiting)
{
    struct Case
    {
        const char* name;
        float longFrame;     // one first frame of this length
        float seconds;       // the delay
        int framesAfterLong; // frames at 60 Hz after the long one until the wait is over
    };
    // After the long frame 0.5 s remain in the first case, which is 30 frames of 1/60 s. In the
    // second 1/32 s remains: one frame gives about 0.0167 s, two give 0.0333 s, while a frame
    // rounded up to 1/32 s would end the wait after one.
    const Case cases[] = {
        {"past 2^19 s a frame still counts", 524288.0f, 524288.5f, 30},
        {"past 2^18 s a frame is not rounded up", 262144.0f, 262144.03125f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool done = false;
        auto wait = [&]() -> Task<> {
            co_await Engine::Delay(c.seconds);
            done = true;
        };
        Task<> task = wait();
        // The long frame is stepped after the wait has begun, so it counts towards the delay and
        // brings the sum to the size where single precision would fail.
        host.SetDeltaTime(c.longFrame);
        host.StepFrame();
        host.SetDeltaTime(1.0f / 60.0f);
        int frames = 0;
        while (!done && frames < 100)
        {
            host.StepFrame();
            ++frames;
        }
        EXPECT_EQ(done ? frames : -1, c.framesAfterLong);
    }
}

TEST_F(TaskTest, NegativeDelayIsRefusedWithAnArgumentError)
{
    auto wait = []() -> Task<> { co_await Engine::Delay(-0.5f); };
    Task<> task = wait();
    // No frame has been stepped: the refusal happens inside the call, yet it is kept in the task
    // and thrown only by GetResult().
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), Engine::ArgumentError);
}

TEST_F(TaskTest, CancellationEndsADelayAtOnceOrAtTheNextUpdate)
{
    Engine::CancellationTokenSource early;
    early.Cancel();
    // The token is a parameter, not a capture, so the coroutine frame holds its own copy for as
    // long as the wait lasts.
    auto wait = [](Engine::CancellationToken token) -> Task<> { co_await Engine::Delay(10.0f, token); };
    Task<> already = wait(early.Token());
    ASSERT_TRUE(already.IsFaulted());
    EXPECT_THROW(already.GetResult(), Engine::OperationCanceledError);

    Engine::CancellationTokenSource later;
    Task<> running = wait(later.Token());
    host.StepFrame();
    later.Cancel();
    // Cancel() does not resume the waiting coroutine itself; the task faults during the next
    // stepped frame.
    EXPECT_FALSE(running.IsCompleted());
    host.StepFrame();
    ASSERT_TRUE(running.IsFaulted());
    EXPECT_THROW(running.GetResult(), Engine::OperationCanceledError);
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(TaskTest, DisposingASourceKeepsTokensHandedOutUsable)
{
    Engine::CancellationTokenSource source;
    Engine::CancellationToken token = source.Token();
    // Disposal is not cancellation: the token still answers and reports no request, while the
    // source itself refuses a later Cancel().
    source.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    EXPECT_THROW(source.Cancel(), std::logic_error);
    EXPECT_STREQ(Engine::OperationCanceledError().what(), "The operation was canceled.");
}

TEST_F(TaskTest, AwaitingAnotherTaskPassesItsValueAndItsFailure)
{
    auto child = [](int value) -> Task<int> {
        co_await Engine::NextFrame();
        if (value < 0)
            throw std::runtime_error("negative");
        co_return value * 2;
    };
    auto parent = [&](int value) -> Task<std::string> {
        try
        {
            co_return std::to_string(co_await child(value));
        }
        catch (const std::runtime_error& error)
        {
            co_return std::string("caught ") + error.what();
        }
    };
    Task<std::string> ok = parent(21);
    Task<std::string> failed = parent(-1);
    // A single frame finishes both levels: the child resumes and its parent continues in the same
    // step, with 21 * 2 as text in one case and the child's exception rethrown at the co_await in
    // the other.
    host.StepFrame();
    EXPECT_EQ(ok.GetResult(), "42");
    EXPECT_EQ(failed.GetResult(), "caught negative");
}

// Takes the callable by value so that it lives in the coroutine frame across the suspension; a
// reference to a closure made by the caller could dangle by the time f() runs.
template <class F> Task<> CallNextFrame(F f)
{
    co_await Engine::NextFrame();
    f();
}

// A closure made inside a co_await expression is destroyed once, however it is awaited.
TEST_F(TaskTest, ClosuresMadeInsideAnAwaitAreDestroyedOnce)
{
    auto shared = std::make_shared<int>(0);
    auto body = [&]() -> Task<> {
        co_await CallNextFrame([shared] { ++*shared; });
        co_await Engine::WaitUntil([shared] { return *shared > 0; });
        co_await Engine::RunOnWorker([shared] { return *shared; });
    };
    Task<> task = body();
    ASSERT_TRUE(host.StepUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return task.IsCompleted();
        },
        30000));
    EXPECT_NO_THROW(task.GetResult());
    EXPECT_EQ(*shared, 1);
    // Only the local handle may be left. A closure that was leaked would keep the count above 1,
    // and one destroyed twice would release a reference it did not own.
    EXPECT_EQ(shared.use_count(), 1);
}

class Owner : public Engine::Component
{
public:
    std::vector<std::string>* trace = nullptr;

    // As a member coroutine it reaches `trace` through `this`, so each resumption depends on the
    // component still being alive.
    Task<> WaitTwoFrames()
    {
        trace->push_back("start");
        co_await Engine::NextFrame();
        trace->push_back("one");
        co_await Engine::Delay(3.0f / 60.0f);
        trace->push_back("two"); // must never run once the object is gone
    }
};

TEST_F(TaskTest, AComponentsTaskNeverResumesIntoADestroyedObject)
{
    Owner& owner = Engine::GameObject::Create("owner").AddComponent<Owner>();
    owner.trace = &trace;
    Task<> task = owner.WaitTwoFrames();
    bool parentSawDestruction = false;
    auto parent = [&]() -> Task<> {
        try
        {
            // Moving the task in makes the parent its owner; the destruction of the component then
            // surfaces here as an exception instead of leaving the parent waiting.
            co_await std::move(task);
        }
        catch (const Engine::ObjectDestroyedError&)
        {
            parentSawDestruction = true;
        }
    };
    Task<> outer = parent();
    host.StepFrame();
    Engine::Destroy(owner.GetGameObject());
    // Three frames would be enough for the 3/60 s delay to elapse, so a missing "two" shows that
    // the wait was ended and not merely unfinished.
    host.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "one"}));
    EXPECT_TRUE(parentSawDestruction);
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(TaskTest, AFailedFireAndForgetTaskIsReportedOnce)
{
    auto failing = []() -> Task<> {
        co_await Engine::NextFrame();
        throw std::runtime_error("lost");
    };
    failing().Forget();
    host.StepFrame();
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("lost"), std::string::npos);
}

TEST_F(TaskTest, WorkOffTheMainThreadResumesOnTheMainThreadAtAnUpdate)
{
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id worker;
    std::thread::id resumed;
    auto body = [&]() -> Task<int> {
        int value = co_await Engine::RunOnWorker([&] {
            worker = std::this_thread::get_id();
            return 7;
        });
        resumed = std::this_thread::get_id();
        co_return value;
    };
    Task<int> task = body();
    // Even a worker that finishes at once cannot complete the task here, since the coroutine
    // resumes only when the main thread steps a frame.
    EXPECT_FALSE(task.IsCompleted());
    // Headless frames take no time: give the worker a moment between them (a bound, not a measurement).
    ASSERT_TRUE(host.StepUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return task.IsCompleted();
        },
        30000));
    EXPECT_EQ(task.GetResult(), 7);
    EXPECT_NE(worker, main);
    EXPECT_EQ(resumed, main);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame)
{
    int value = 0;
    auto body = [&]() -> Task<> { co_await Engine::WaitUntil([&] { return value >= 2; }); };
    Task<> task = body();
    host.StepFrame();
    value = 2;
    EXPECT_FALSE(task.IsCompleted());
    host.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, AConditionThatFailsFailsItsOwnWaitAndLeavesTheOtherWaitsRunning)
{
    int checks = 0;
    auto failing = [&]() -> Task<> {
        co_await Engine::WaitUntil([&] {
            // The first check takes place while failing() is being called and the second in the
            // first stepped frame, which is why one StepFrame() is enough to fault the task.
            if (++checks == 2)
                throw std::runtime_error("condition broke");
            return false;
        });
    };
    bool delayed = false;
    auto other = [&]() -> Task<> {
        co_await Engine::Delay(2.0f / 60.0f);
        delayed = true;
    };
    Task<> broken = failing();
    Task<> waiting = other();

    EXPECT_NO_THROW(host.StepFrame());
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_THROW(broken.GetResult(), std::runtime_error);
    EXPECT_FALSE(delayed);
    // The delay needs two frames and ends on the second, so the frame in which the condition threw
    // still counted for it.
    host.StepFrame();
    EXPECT_TRUE(delayed);
}

} // namespace
