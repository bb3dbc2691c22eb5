/*
 * Checks what NextDueTime tells a host that wants to sleep between frames: DUE_NOW, a time on the
 * game clock, or DUE_NEVER when nothing waits. The tests start tasks, routines, posts and
 * destructions between frames, read the due time, then step frames until the work is over. Other
 * tests cover idle time passed to RunFrame and the wake handler that a worker's post calls. Work
 * left over from one case would change the answer for the next, so the waits are brought to their
 * end.
 */
#include "Fixture.h"

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/DueTime.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{

using Engine::DUE_NEVER;
using Engine::DUE_NOW;
using Engine::Task;

class Owner : public Engine::Component
{
};

Task<> AwaitNextFrame() { co_await Engine::NextFrame(); }
// The flag is shared by value, so the coroutine frame keeps it alive however long the polling
// lasts.
Task<> AwaitCondition(std::shared_ptr<bool> holds)
{
    co_await Engine::WaitUntil([holds] { return *holds; });
}
Task<> AwaitDelay(float seconds, Engine::CancellationToken token = {}) { co_await Engine::Delay(seconds, token); }
Engine::Routine YieldFrame() { co_yield nullptr; }
Engine::Routine YieldSeconds(float seconds) { co_yield Engine::WaitForSeconds{seconds}; }
Engine::Routine YieldOperation(std::shared_ptr<Engine::AsyncOperation> operation) { co_yield operation; }

class NextDueTimeTest : public RuntimeTest
{
protected:
    NextDueTimeTest() { host.StepFrame(); }

    double Clock() const { return runtime.GetTime().TimeSinceStart(); }

    // Created by its initialiser before the constructor body runs, so it already exists in the
    // frame stepped there.
    Owner& owner = Engine::GameObject::Create("owner").AddComponent<Owner>();
    // Ends the waits of a case that would not end by themselves.
    std::shared_ptr<bool> release = std::make_shared<bool>(false);
    std::shared_ptr<Engine::AsyncOperation> operation = std::make_shared<Engine::AsyncOperation>();
    Engine::CancellationTokenSource cancellation;
};

// What each kind of waiting work makes due, from the clock when it starts waiting (between frames, as
// a host asks): DUE_NOW for work the next frame does, a time for a timed wait.
TEST_F(NextDueTimeTest, EachKindOfWaitingWorkIsDueWhenItsNextStepCanRun)
{
    struct Case
    {
        const char* name;
        std::function<void()> start;
        double dueAfter; // seconds after the clock, or DUE_NOW
    };
    // The lambdas capture this and not the members' values, so each reads release and operation
    // when its case starts, after earlier cases have reset them.
    const Case cases[] = {
        {"a task awaiting the next frame", [] { AwaitNextFrame().Forget(); }, DUE_NOW},
        {"a task polling a condition", [this] { AwaitCondition(release).Forget(); }, DUE_NOW},
        {"a delay", [] { AwaitDelay(0.5f).Forget(); }, 0.5},
        {"a delay whose token was cancelled after it started",
         [this] {
             AwaitDelay(5.0f, cancellation.Token()).Forget();
             // The cancelled wait must count as due at once, not in five seconds, because the next
             // frame can already end it.
             cancellation.Cancel();
         },
         DUE_NOW},
        {"a routine yielding for the next frame", [this] { owner.StartCoroutine(YieldFrame()); },
         DUE_NOW},
        {"a routine waiting for seconds", [this] { owner.StartCoroutine(YieldSeconds(0.25f)); },
         0.25},
        {"a routine waiting for a load",
         [this] { owner.StartCoroutine(YieldOperation(operation)); }, DUE_NOW},
        {"a callback posted between frames", [this] { runtime.PostEndOfFrame([] {}); }, DUE_NOW},
        {"a destruction queued between frames",
         [] { Engine::Destroy(Engine::GameObject::Create("doomed")); }, DUE_NOW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runtime.NextDueTime(), DUE_NEVER) << "nothing is left of the case before";
        const double clock = Clock();
        c.start();
        // DUE_NOW is a marker and not an offset, so it is compared as it is and never added to the
        // clock.
        if (c.dueAfter == DUE_NOW)
            EXPECT_EQ(runtime.NextDueTime(), DUE_NOW);
        else
            EXPECT_DOUBLE_EQ(runtime.NextDueTime(), clock + c.dueAfter);
        *release = true;
        operation->MarkDone();
        // Steps until nothing is due, which the assertion at the top of the loop requires of the
        // next case.
        host.StepUntil([&] { return runtime.NextDueTime() == DUE_NEVER; }, 60);
        *release = false;
        // The old operation is finished; a fresh one makes sure that a case yielding it really has
        // to wait.
        operation = std::make_shared<Engine::AsyncOperation>();
    }
}

TEST_F(NextDueTimeTest, TheEarliestWaitDecidesAndAnEndedOneNoLongerCounts)
{
    const double clock = Clock();
    AwaitDelay(1.0f).Forget();
    owner.StartCoroutine(YieldSeconds(0.25f));
    // The routine's 0.25 s comes before the task's 1 s. Once the routine is over, the answer must
    // move on to the task's time, still measured from the same starting clock.
    EXPECT_DOUBLE_EQ(runtime.NextDueTime(), clock + 0.25);
    host.StepUntil([&] { return Clock() >= clock + 0.25; }, 60);
    host.StepFrame(); // the routine's last step ran
    EXPECT_DOUBLE_EQ(runtime.NextDueTime(), clock + 1.0);
    host.StepUntil([&] { return Clock() >= clock + 1.0; }, 120);
    host.StepFrame();
    EXPECT_EQ(runtime.NextDueTime(), DUE_NEVER);
}

TEST_F(NextDueTimeTest, AWaitWhoseOwnerIsGoneIsNotDue)
{
    Engine::GameObject& object = Engine::GameObject::Create("owner of a delay");
    Owner& delayOwner = object.AddComponent<Owner>();
    // The component parameter is what binds this lambda coroutine to the object; without it the
    // ten-second delay would still be due after the destruction.
    auto wait = [](Owner&) -> Task<> { co_await Engine::Delay(10.0f); };
    wait(delayOwner).Forget();
    EXPECT_LT(runtime.NextDueTime(), DUE_NEVER);
    Engine::Destroy(object);
    host.StepFrame();
    EXPECT_EQ(runtime.NextDueTime(), DUE_NEVER);
}

// Idle time reported by a host that slept moves the clock that waits are measured on, never a frame's
// delta: a delay that fell due during the sleep ends in the first frame after it.
TEST_F(NextDueTimeTest, IdleTimeEndsAWaitOnTimeWithoutLengtheningTheFrame)
{
    struct Case
    {
        float timeScale;
        double idle;
        bool ends;
    };
    // The wait is 2 s, and idle time counts multiplied by the scale. At scale 1, 1.9 s idle plus a
    // 1/60 s frame gives about 1.917 s, too little; at scale 2, 1 s idle is already 2 s; at scale
    // 0 the clock stands still.
    const Case cases[] = {{1.0f, 2.0, true}, {1.0f, 1.9, false}, {2.0f, 1.0, true}, {0.0f, 100.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", idle " << c.idle);
        Task<> wait = AwaitDelay(2.0f);
        auto ended = [&] { return wait.IsCompleted(); };
        runtime.GetTime().SetTimeScale(c.timeScale);
        runtime.RunFrame(1.0f / 60.0f, c.idle);
        EXPECT_EQ(ended(), c.ends);
        // The idle seconds must not appear here: at scale 2 the delta is 2/60 s, although the
        // clock moved by more than 2 s.
        EXPECT_FLOAT_EQ(runtime.GetTime().DeltaTime(), c.timeScale / 60.0f);
        EXPECT_FLOAT_EQ(runtime.GetTime().UnscaledDeltaTime(), 1.0f / 60.0f);
        // Comes before the stepping, since at scale 0 the remaining wait would never end.
        runtime.GetTime().SetTimeScale(1.0f);
        host.StepUntil(ended, 200);
    }
}

TEST_F(NextDueTimeTest, AWorkersPostCallsTheWakeHandlerAndMakesTheNextFrameDue)
{
    std::atomic<int> wakes{0};
    runtime.SetWakeHandler([&] { ++wakes; });
    auto work = []() -> Task<> {
        // The sleep gives the test time to read DUE_NEVER before the worker posts its result.
        co_await Engine::RunOnWorker([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    };
    Task<> task = work();
    EXPECT_EQ(runtime.NextDueTime(), DUE_NEVER) << "the work runs on its own; nothing waits on a frame";
    // Limits the loop, so that a wake that never comes fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (wakes == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(runtime.NextDueTime(), DUE_NOW);
    // The worker's result is handed over in a frame, so the task completes only now.
    host.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
    // The handler refers to a local of this test, while the runtime belongs to the fixture and
    // lives longer.
    runtime.SetWakeHandler({});
}

} // namespace
