/*
 * Checks tweens that move a transform, frame by frame, in a headless host with a fixed step of 0.1
 * s. A test starts a tween with DoLocalMove, steps the host to advance it, and reads the position
 * and the handle. Coroutines waiting on the handle show how its end is reported: played out,
 * killed, cancelled by a token, or lost with its target. The last test looks at when the runtime
 * says its next frame is due.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Tweens/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

using Engine::Vec3;

class TweenTest : public ::testing::Test
{
protected:
    TweenTest() { runtime.GetLogger().SetEcho(false); }

    // Declared first, since the host is built on it.
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 0.1f};
    // References to objects the fixture does not own. Once a test destroys the object, neither may
    // be used again.
    Engine::GameObject& object = Engine::GameObject::Create("moving");
    Engine::Transform& transform = object.GetTransform();
};

TEST_F(TweenTest, MovesToTheTargetWithZeroZAlongAnEaseOutCurve)
{
    transform.SetLocalPosition({0, 0, 5});
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 20}, 1.0f);
    EXPECT_TRUE(tween.IsPlaying());
    host.StepFrames(5); // half way in time, 75 % of the way along an ease-out
    // Ease-out at half time: 1 - (1 - 0.5)^2 = 0.75, so x is 7.5. The target gives no z, which
    // therefore goes from 5 to 0 and is at 1.25 here.
    EXPECT_NEAR(transform.LocalPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().z, 1.25f, 1e-4f);
    host.StepFrames(5);
    // The end is compared exactly: a finished tween must land on its target, whatever rounding the
    // ten steps add.
    EXPECT_EQ(transform.LocalPosition(), (Vec3{10, 20, 0}));
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, AdvancesInScaledTime)
{
    struct Case
    {
        float timeScale;
        float xAfterFiveFrames; // five frames of 0.1 s on a 1 s ease-out tween to x = 10
    };
    // At half speed five frames make 0.25 s, and 1 - 0.75^2 = 0.4375 of the way to 10 is 4.375. At
    // scale 0 the tween never moves.
    for (const Case c : {Case{1.0f, 7.5f}, Case{0.5f, 4.375f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.timeScale);
        transform.SetLocalPosition({});
        runtime.GetTime().SetTimeScale(c.timeScale);
        Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
        host.StepFrames(5);
        EXPECT_NEAR(transform.LocalPosition().x, c.xAfterFiveFrames, 1e-4f);
        // The tween is unfinished in every case, and would otherwise go on moving the transform in
        // the next one.
        tween.Kill();
        host.StepFrame();
    }
}

// Every way a tween can end, and what its wait says about it.
TEST_F(TweenTest, TheWaitTellsAKilledTweenFromOneThatPlayedOut)
{
    struct Case
    {
        const char* name;
        std::function<void(Engine::TweenHandle&, Engine::CancellationTokenSource&)> act; // after 2 frames
        Engine::TweenEnd end;
        // True if the transform must stay where `act` left it, false if it must reach the target.
        bool halted;
    };
    const Case cases[] = {
        {"played out", [](auto&, auto&) {}, Engine::TweenEnd::PlayedOut, false},
        {"killed", [](Engine::TweenHandle& tween, auto&) { tween.Kill(); }, Engine::TweenEnd::Killed, true},
        {"killed with every tween of its transform",
         [this](auto&, auto&) { Engine::Tweens::KillTweensOf(transform); }, Engine::TweenEnd::Killed, true},
        {"token cancelled during the wait",
         [](auto&, Engine::CancellationTokenSource& source) { source.Cancel(); }, Engine::TweenEnd::Killed,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        transform.SetLocalPosition({});
        Engine::CancellationTokenSource source;
        Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
        std::optional<Engine::TweenEnd> end;
        // The coroutine uses the lambda's captures through the lambda object, so `wait` has to be
        // a named variable that outlives the task.
        auto wait = [&]() -> Engine::Task<> { end = co_await tween.WaitForEnd(source.Token()); };
        Engine::Task<> task = wait();
        host.StepFrames(2);
        c.act(tween, source);
        // Read before another frame runs, so any later movement of a killed tween shows.
        const Vec3 stoppedAt = transform.LocalPosition();
        // Twelve frames in all, more than the ten the tween needs to play out.
        host.StepFrames(10);
        // `end` stays empty if the wait never resumed, and then equals none of the expected
        // values.
        EXPECT_EQ(end, c.end);
        EXPECT_NO_THROW(task.GetResult());
        EXPECT_EQ(transform.LocalPosition(), c.halted ? stoppedAt : (Vec3{10, 0, 0}));
        // A wait that starts after the end answers at once, the same way.
        auto late = [&]() -> Engine::Task<Engine::TweenEnd> { co_return co_await tween.WaitForEnd(); };
        Engine::Task<Engine::TweenEnd> again = late();
        // No frame is stepped in between: the handle still knows how its tween ended.
        ASSERT_TRUE(again.IsCompleted());
        EXPECT_EQ(again.GetResult(), c.end);
    }
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOfThatTransformAndNoOther)
{
    Engine::Transform& other = Engine::GameObject::Create("other").GetTransform();
    Engine::TweenHandle first = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    Engine::TweenHandle second = Engine::Tweens::DoLocalMove(transform, {0, 10}, 1.0f);
    Engine::TweenHandle elsewhere = Engine::Tweens::DoLocalMove(other, {5, 5}, 1.0f);
    host.StepFrame();
    Engine::Tweens::KillTweensOf(transform);
    const Vec3 stopped = transform.LocalPosition();
    host.StepFrames(3);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    // Only 0.4 s of its 1 s has passed, so it can have stopped only if it was killed too.
    EXPECT_TRUE(elsewhere.IsPlaying());
    EXPECT_EQ(transform.LocalPosition(), stopped);
}

// Both drive the position until each ends; while both play, the newer one has the last word.
TEST_F(TweenTest, OfSeveralTweensOnOneTransformTheNewestIsAppliedLast)
{
    // Linear, so that the expected positions lie on a straight line.
    Engine::TweenHandle older = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f, Engine::Ease::Linear);
    host.StepFrames(2);
    const Vec3 from = transform.LocalPosition();
    Engine::TweenHandle newer = Engine::Tweens::DoLocalMove(transform, {0, 10}, 0.4f, Engine::Ease::Linear);
    for (int frame = 1; frame <= 4; ++frame)
    {
        SCOPED_TRACE(frame);
        host.StepFrame();
        // The newer tween starts from x = 2, where the older one had got to. After its first frame
        // it gives (1.5, 2.5), while the older one alone would put x at 3.
        const Vec3 expected = from + (Vec3{0, 10, 0} - from) * (static_cast<float>(frame) / 4.0f);
        EXPECT_NEAR(transform.LocalPosition().x, expected.x, 1e-4f);
        EXPECT_NEAR(transform.LocalPosition().y, expected.y, 1e-4f);
    }
    EXPECT_FALSE(newer.IsPlaying());
    EXPECT_TRUE(older.IsPlaying());
}

TEST_F(TweenTest, ATokenCancelledDuringTheWaitHaltsTheTweenAndTheWaitEndsNormally)
{
    Engine::CancellationTokenSource source;
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    auto wait = [&]() -> Engine::Task<> { co_await tween.WaitForEnd(source.Token()); };
    Engine::Task<> task = wait();
    host.StepFrames(2);
    const Vec3 stopped = transform.LocalPosition();
    source.Cancel();
    // The waiting coroutine is checked one frame after the cancellation.
    host.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NO_THROW(task.GetResult());
    EXPECT_EQ(transform.LocalPosition(), stopped);
    // Shows that the tween was under way when it was halted, neither unstarted nor finished.
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_LT(stopped.x, 10.0f);
}

TEST_F(TweenTest, ATokenCancelledBeforeTheWaitKillsTheTweenAndFailsTheWait)
{
    Engine::CancellationTokenSource source;
    source.Cancel();
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    auto wait = [&]() -> Engine::Task<> { co_await tween.WaitForEnd(source.Token()); };
    Engine::Task<> task = wait();
    // The task has failed before any frame is stepped. Unlike a token cancelled during the wait,
    // this one makes the wait throw.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), Engine::OperationCanceledError);
    host.StepFrame();
    // The tween was killed before its first update, so the transform never left its start.
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingItAndItsWaiterResumes)
{
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    std::optional<Engine::TweenEnd> end;
    auto wait = [&]() -> Engine::Task<> { end = co_await tween.WaitForEnd(); };
    Engine::Task<> task = wait();
    host.StepFrame();
    // `object` and `transform` are not used after this; the checks below read only the handle, the
    // wait's result and the tween system.
    Engine::Destroy(object);
    host.StepFrame();
    EXPECT_FALSE(tween.IsPlaying()) << "stopped inside the destruction";
    host.StepFrames(2); // would be a use after free under the sanitizers if it touched the target
    EXPECT_EQ(end, Engine::TweenEnd::Killed);
    // The stopped tween must not stay behind in the system.
    EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationArrivesAtTheFirstUpdateAndNegativeIsRefused)
{
    Engine::Tweens::DoLocalMove(transform, {3, 4}, 0.0f);
    // Even with no duration, starting a tween does not move the transform; the first frame does.
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 0, 0}));
    host.StepFrame();
    EXPECT_EQ(transform.LocalPosition(), (Vec3{3, 4, 0}));
    // Thrown by the call itself, with no frame needed.
    EXPECT_THROW(Engine::Tweens::DoLocalMove(transform, {1, 1}, -1.0f), Engine::ArgumentError);
}

} // namespace

namespace
{

// A host that sleeps between frames runs every frame while a tween plays, and the frame that resumes
// its waiters; then nothing more is due.
TEST_F(TweenTest, EveryFrameIsDueWhileATweenPlaysOrHasWaitersToResume)
{
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 0.3f);
    // Captures nothing and takes the handle by value, so the coroutine keeps its own copy.
    auto wait = [](Engine::TweenHandle handle) -> Engine::Task<> { co_await handle.WaitForEnd(); };
    Engine::Task<> waiting = wait(tween);
    // 0.3 s is three frames. The third both ends the tween and resumes the waiter, which is why
    // nothing is due after it.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NOW) << "before frame " << frame;
        host.StepFrame();
    }
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
}

} // namespace
