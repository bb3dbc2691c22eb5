/*
 * Checks what becomes of a coroutine that is still waiting when the lifetime it is bound to ends.
 * Member coroutines follow their component, and lambdas follow a Lifetime handed to them as a
 * BoundTo parameter. The tests start a coroutine, end its lifetime or destroy its object, and then
 * read the shared log, which locals of the coroutine frames write from their destructors, and the
 * outcome of the task. The frame is destroyed as part of the ending, but a coroutine awaiting its
 * task resumes only at the next update, so tests that go through Watch step one more frame before
 * reading the result.
 */
#include "Fixture.h"

#include "Engine/Core/BoundTo.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Task.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using Engine::Task;
using Strings = std::vector<std::string>;

// Writes into its owner when destroyed, as a local of the owner's coroutines.
class Owned : public Engine::Component
{
public:
    // Not owned. It must be set before a coroutine starts or the object is destroyed, because
    // Local and OnDestroy use it without a null check.
    std::vector<std::string>* log = nullptr;
    // Raised and lowered by Local, so that both its constructor and its destructor write into the
    // component's own memory.
    int localsAlive = 0;

    // Holds a plain reference to the component, so its destructor is valid only while the
    // component's memory exists. A coroutine frame destroyed later than that would show up as a
    // use of freed memory.
    struct Local
    {
        Owned& owner;
        explicit Local(Owned& o) : owner(o) { ++owner.localsAlive; }
        ~Local()
        {
            --owner.localsAlive; // a write into the owner: freed memory if the owner is gone
            owner.log->push_back("local destroyed");
        }
    };

    // Has no BoundTo parameter, so only the implicit object ties it to this component. After one
    // stepped frame it has left the first wait and is held by the one-second delay.
    Task<> WaitAWhile()
    {
        Local local(*this);
        co_await Engine::NextFrame();
        co_await Engine::Delay(1.0f);
        log->push_back("task resumed");
    }

    // Follows the given lifetime as well as this component's life.
    Task<> WaitFollowing(Engine::BoundTo<Engine::OnEnd::Complete>)
    {
        Local local(*this);
        co_await Engine::Delay(1.0f);
        log->push_back("task resumed");
    }

    // Ends without error when this component goes first.
    Task<> WaitOrComplete() { return WaitOrCompleteAsync(*this); }

    // The routine counterpart of WaitAWhile: one frame, then one second, so after the same single
    // step both are inside their timed wait.
    Engine::Routine StepAWhile()
    {
        Local local(*this);
        co_yield nullptr;
        co_yield Engine::WaitForSeconds{1.0f};
        log->push_back("routine resumed");
    }

protected:
    // Gives the log a fixed point against which the destruction of the coroutine frames is
    // ordered.
    void OnDestroy() override { log->push_back("OnDestroy"); }

private:
    // The component is both the implicit object and, converted at the call, the bound lifetime.
    // The Complete policy on the parameter is what makes the task end without an error.
    Task<> WaitOrCompleteAsync(Engine::BoundTo<Engine::OnEnd::Complete>)
    {
        Local local(*this);
        co_await Engine::Delay(1.0f);
        log->push_back("task resumed");
    }
};

// Records its own destruction, as a local of a coroutine frame.
struct Probe
{
    // Probe is initialised in place as an aggregate. A copy would log its destruction a second
    // time and upset the exact comparisons of the log.
    std::vector<std::string>& log;
    std::string name;
    ~Probe() { log.push_back(name + " destroyed"); }
};

class LifetimeTest : public RuntimeTest
{
protected:
    std::string Frame() const { return std::to_string(runtime.GetTime().FrameCount()); }

    // Awaits the task and says how and when it ended.
    Task<std::string> Watch(Task<> task)
    {
        try
        {
            // The frame number is read after the await returns, so it names the frame in which
            // this awaiter resumed, not the moment the awaited task ended. Errors other than
            // ObjectDestroyedError are not caught here and stay in the returned task.
            co_await task;
            co_return "completed@" + Frame();
        }
        catch (const Engine::ObjectDestroyedError&)
        {
            co_return "failed@" + Frame();
        }
    }
};

TEST_F(LifetimeTest, AnObjectsCoroutineFramesAndRoutinesEndInsideItsDestructionAfterOnDestroy)
{
    Owned& owned = Engine::GameObject::Create("owner").AddComponent<Owned>();
    owned.log = &log;
    Task<> task = owned.WaitAWhile();
    owned.StartCoroutine(owned.StepAWhile());
    // Takes the task past NextFrame and the routine past its first yield, so the object is
    // destroyed while both are in their one-second waits.
    host.StepFrame();
    Engine::Destroy(owned.GetGameObject());
    host.StepFrame(); // destroyed at its end
    // One local belongs to the task's frame and the other to the routine's. Their lines are alike,
    // so the order between the two is left open; only OnDestroy has to come first.
    EXPECT_EQ(log, (Strings{"OnDestroy", "local destroyed", "local destroyed"}));
    host.StepFrames(2);
    EXPECT_EQ(log, (Strings{"OnDestroy", "local destroyed", "local destroyed"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.GetResult(), Engine::ObjectDestroyedError);
    // The error stays in the task, which the test still holds, and is not listed as unhandled.
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(LifetimeTest, EndingALifetimeDestroysTheFramesBoundToItAndTheirAwaitersLearnByPolicyAtTheNextUpdate)
{
    // The body never uses the parameter: its type alone binds the frame, and BoundTo without an
    // argument selects the policy that fails the task.
    auto failing = [&](Engine::BoundTo<> /*life*/) -> Task<> {
        Probe probe{log, "frame"};
        co_await Engine::Delay(10.0f);
        log.push_back("resumed");
    };
    // The lifetime is the second parameter here, so the binding must not depend on its position.
    auto completing = [&](int /*unused*/, Engine::BoundTo<Engine::OnEnd::Complete> /*life*/) -> Task<> {
        Probe probe{log, "frame"};
        co_await Engine::NextFrame();
        co_await Engine::Delay(10.0f);
        log.push_back("resumed");
    };
    struct Case
    {
        const char* name;
        // The Lifetime is converted to BoundTo inside each stored lambda, which lets coroutines
        // with different policies share one signature.
        std::function<Task<>(const Engine::Lifetime&)> start;
        std::string outcome;
    };
    const Case cases[] = {
        {"failing by default", [&](const Engine::Lifetime& life) { return failing(life); }, "failed@"},
        {"completing when asked", [&](const Engine::Lifetime& life) { return completing(0, life); },
         "completed@"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        Engine::Lifetime life = Engine::Lifetime::Create();
        Task<std::string> watched = Watch(c.start(life));
        // Two frames carry the completing coroutine past its NextFrame, so it is ended in its
        // second wait, while the failing one is still in its first.
        host.StepFrames(2);
        life.End();
        EXPECT_FALSE(life.IsAlive());
        EXPECT_EQ(log, (Strings{"frame destroyed"}));
        EXPECT_FALSE(watched.IsCompleted()) << "the awaiter resumes at the next update, not inside End";
        // Ending a lifetime again must have no effect: the log compared below still holds a single
        // line.
        life.End();
        host.StepFrame();
        ASSERT_TRUE(watched.IsCompleted());
        // In the first case two frames have run before End and the awaiter resumes in the third,
        // giving "failed@3". Two closing frames and two opening ones follow, so the second case
        // gives "completed@8".
        EXPECT_EQ(watched.GetResult(), c.outcome + Frame());
        host.StepFrames(2);
        EXPECT_EQ(log, (Strings{"frame destroyed"}));
    }
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(LifetimeTest, AMemberCoroutineGivenALifetimeEndsWithItOrWithItsObjectWhicheverGoesFirst)
{
    struct Case
    {
        const char* name;
        bool destroyObject; // otherwise the given lifetime ends
        Strings logAfterTheEnd;
    };
    const Case cases[] = {
        {"the lifetime ends", false, {"local destroyed"}},
        {"the object goes", true, {"OnDestroy", "local destroyed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        Owned& owned = Engine::GameObject::Create("owner").AddComponent<Owned>();
        owned.log = &log;
        Engine::Lifetime life;
        Task<std::string> watched = Watch(owned.WaitFollowing(life));
        host.StepFrame();
        if (c.destroyObject)
            Engine::Destroy(owned.GetGameObject());
        else
            life.End();
        // End has already destroyed the coroutine's frame by now, while a queued object goes only
        // at the end of this step. Comparing the log after the step lets one check serve both
        // cases.
        host.StepFrame();
        EXPECT_EQ(log, c.logAfterTheEnd);
        // When the object went at the end of the previous step, its awaiter can resume only in
        // this one.
        host.StepFrame();
        ASSERT_TRUE(watched.IsCompleted());
        // A prefix test: the two cases resume the awaiter in different frames, so the number is
        // left out. The Complete policy holds even when the object goes first.
        EXPECT_EQ(watched.GetResult().rfind("completed@", 0), 0u);
        // In the lifetime case the object is still there and is removed now. Its OnDestroy line
        // does no harm, as the log is cleared before the next case.
        if (!c.destroyObject)
            Engine::Destroy(owned.GetGameObject());
        host.StepFrame();
    }
}

// Each frame waits on something that outlives it; once the frame is destroyed, what it awaited
// must neither resume it nor touch its locals (the sanitizers catch a touch).
TEST_F(LifetimeTest, AFrameDestroyedWhileItWaitsIsDetachedFromWhatItAwaited)
{
    bool innerFinished = false;
    // Needs two frames and takes no lifetime, so it is still under way when the frame awaiting it
    // is destroyed after one, and then runs on alone.
    auto inner = [&]() -> Task<int> {
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        innerFinished = true;
        co_return 1;
    };
    // Both flags are shared between the test's thread and the worker, hence atomic.
    std::atomic<bool> release{false};
    std::atomic<bool> workDone{false};
    struct Case
    {
        const char* name;
        std::function<Task<>(Engine::BoundTo<>)> wait;
        std::function<bool()> awaitedIsOver;
    };
    const Case cases[] = {
        {"a task, which runs on to its end",
         [&](Engine::BoundTo<>) -> Task<> {
             co_await inner();
             log.push_back("resumed");
         },
         [&] { return innerFinished; }},
        {"a condition reading a local of the frame",
         [&](Engine::BoundTo<>) -> Task<> {
             int checks = 0;
             // The predicate holds at its sixth check, so the frame is destroyed while polling
             // goes on. A further call after that would write to a local that no longer exists.
             co_await Engine::WaitUntil([&checks] { return ++checks > 5; });
             log.push_back("resumed");
         },
         [] { return true; }},
        {"work on a worker thread, which runs on to its end",
         [&](Engine::BoundTo<>) -> Task<> {
             // The worker reads and writes locals of the test by reference, so they must outlive
             // it. Setting workDone is its last use of them.
             std::string text = co_await Engine::RunOnWorker([&] {
                 while (!release)
                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 workDone = true;
                 return std::string("read");
             });
             log.push_back("resumed with " + text);
         },
         [&] { return workDone.load(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        release = false; // a worker released early could resume the frame before its lifetime ends
        Engine::Lifetime life;
        Task<> task = c.wait(life);
        host.StepFrame();
        life.End();
        release = true;
        // Headless frames take no time: give a worker a moment between them (a bound, not a measurement).
        ASSERT_TRUE(host.StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                return c.awaitedIsOver();
            },
            30000));
        // Leaves time for a late resumption to show: at one check a frame, eight frames would also
        // be enough for the condition to reach its sixth check.
        host.StepFrames(8);
        EXPECT_TRUE(log.empty());
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.GetResult(), Engine::ObjectDestroyedError);
    }
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(LifetimeTest, ACoroutineWhoseLifetimeEndsWhileItRunsEndsAtItsNextSuspension)
{
    auto body = [&](Engine::BoundTo<Engine::OnEnd::Complete> bound, bool endIt) -> Task<> {
        Probe probe{log, "frame"};
        // End is called on a second handle to the same lifetime. It returns into the running body,
        // whose frame must stay intact until the next co_await.
        if (endIt)
            Engine::Lifetime(bound.GetLifetime()).End();
        // Logged in both cases: a lifetime that has already ended does not keep the body from
        // starting.
        log.push_back("ran to the first suspension");
        co_await Engine::NextFrame();
        log.push_back("resumed");
    };
    struct Case
    {
        const char* name;
        bool endedBefore; // otherwise the coroutine ends its own lifetime
    };
    for (const Case c : {Case{"it ends its own lifetime", false}, Case{"it starts on an ended one", true}})
    {
        SCOPED_TRACE(c.name);
        log.clear();
        Engine::Lifetime life;
        if (c.endedBefore)
            life.End();
        Task<> task = body(life, !c.endedBefore);
        // Compared before any frame is stepped, because the frame is destroyed at the co_await
        // itself, before the call returns to the test.
        EXPECT_EQ(log, (Strings{"ran to the first suspension", "frame destroyed"}));
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_NO_THROW(task.GetResult());
        host.StepFrames(2);
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(LifetimeTest, AMemberCoroutineBoundToItsOwnObjectCanCompleteWhenTheObjectGoes)
{
    Owned& owned = Engine::GameObject::Create("owner").AddComponent<Owned>();
    owned.log = &log;
    Task<std::string> watched = Watch(owned.WaitOrComplete());
    host.StepFrame();
    Engine::Destroy(owned.GetGameObject());
    host.StepFrame();
    EXPECT_EQ(log, (Strings{"OnDestroy", "local destroyed"}));
    // The object went at the end of frame 2, so the awaiter resumes in frame 3 and the result is
    // "completed@3".
    host.StepFrame();
    ASSERT_TRUE(watched.IsCompleted());
    EXPECT_EQ(watched.GetResult(), "completed@" + Frame());
}

TEST_F(LifetimeTest, TheEnginesLifetimesAreNotEndedThroughTheirHandles)
{
    Engine::GameObject& object = Engine::GameObject::Create("object");
    Engine::Lifetime life = object.Life();
    Engine::Lifetime spawn = object.SpawnLifetime();
    // The refused calls must leave the object untouched; both lifetimes end only through its
    // destruction below.
    EXPECT_THROW(life.End(), Engine::InvalidOperationError);
    EXPECT_THROW(spawn.End(), Engine::InvalidOperationError);
    EXPECT_TRUE(object.IsAlive());
    Engine::Destroy(object);
    host.StepFrame();
    EXPECT_FALSE(life.IsAlive());
    EXPECT_FALSE(spawn.IsAlive());
}

} // namespace
