/*
 * Drives MoveAnimation on a headless runtime and checks when a call ends, where the object stands
 * and how the task reports its end. The fixture holds the runtime, the host and one animated
 * object; a test calls Setup, starts DoMoveAnimationAsync and then steps the host to let time
 * pass. The tween and the awaiting call are judged apart: a cancelled or failed call can leave the
 * tween playing, and a stopped tween can still let the call end normally.
 */
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{

using Engine::Vec3;
using Game::Elements::AnimationElements::MoveAnimation;

// Frames of 0.1 s; a task's outcome is read as "running", "done" or the error's text.
class MoveAnimationTest : public ::testing::Test
{
protected:
    MoveAnimationTest() { runtime.GetLogger().SetEcho(false); }

    // GetResult rethrows what the task ended with, so the handlers sort the outcomes. The
    // cancellation handler stands first because the first matching handler wins.
    static std::string Outcome(Engine::Task<>& task)
    {
        if (!task.IsCompleted())
            return "running";
        try
        {
            task.GetResult();
            return "done";
        }
        catch (const Engine::OperationCanceledError&)
        {
            return "canceled";
        }
        catch (const std::exception& error)
        {
            return std::string("error: ") + typeid(error).name();
        }
    }

    // Steps frames until the task ends; returns how many it took, or -1.
    int FramesUntilDone(Engine::Task<>& task, int limit = 100)
    {
        // The step comes before the check, so a task that is already complete still counts as 1
        // frame.
        for (int frame = 1; frame <= limit; ++frame)
        {
            host.StepFrame();
            if (task.IsCompleted())
                return frame;
        }
        return -1;
    }

    // Members are built from top to bottom: the host takes the runtime and the animation is added
    // to the object, so this order must stay.
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 0.1f};
    Engine::GameObject& object = Engine::GameObject::Create("moving");
    MoveAnimation& animation = object.AddComponent<MoveAnimation>();
};

TEST_F(MoveAnimationTest, CallLastsAsLongAsTheTweenOrTheDelayWhicheverIsLonger)
{
    struct Case
    {
        float duration;
        float delay;
        int framesUntilDone; // the task's end
        int framesAtTarget;  // when the object stands at the target
    };
    // With 0.1 s frames, duration 0.5 and delay 1.0 put the object at the target on frame 5 while
    // the task runs on to frame 10: the delay runs beside the tween, not before it.
    for (const Case c : {Case{1.0f, 0.0f, 10, 10}, Case{1.0f, 0.5f, 10, 10}, Case{0.5f, 1.0f, 10, 5}})
    {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
        // Each round must leave the previous target, or atTarget would be 1. The start has z 3 and
        // the check wants z 0, so the move must also bring z to 0.
        object.GetTransform().SetLocalPosition({0, 0, 3});
        animation.Setup(c.duration, c.delay);
        Engine::Task<> task = animation.DoMoveAnimationAsync({10, 20});
        int atTarget = -1;
        int frame = 0;
        while (!task.IsCompleted() && frame < 100)
        {
            host.StepFrame();
            ++frame;
            if (atTarget < 0 && object.GetTransform().LocalPosition() == Vec3{10, 20, 0})
                atTarget = frame;
        }
        EXPECT_EQ(frame, c.framesUntilDone);
        EXPECT_EQ(atTarget, c.framesAtTarget);
        EXPECT_EQ(Outcome(task), "done");
    }
}

TEST_F(MoveAnimationTest, TargetEqualToThePositionStillTakesTheDuration)
{
    // 0.5 s is 5 frames; a shortcut for a move of no distance would end the task sooner.
    animation.Setup(0.5f, 0.0f);
    object.GetTransform().SetLocalPosition({4, 4, 0});
    Engine::Task<> task = animation.DoMoveAnimationAsync({4, 4});
    EXPECT_EQ(FramesUntilDone(task), 5);
}

TEST_F(MoveAnimationTest, TokenCasesDecideWhetherTheObjectArrivesAndHowTheCallEnds)
{
    enum class CancelAt
    {
        BeforeTheCall,
        DuringTheDelay,
        DuringTheTweenWait,
    };
    struct Case
    {
        const char* name;
        float delay;
        CancelAt at;
        const char* outcome;
        bool arrives;
        bool callbackRuns;
    };
    // The last row shows that "done" does not mean "arrived": a cancel in the tween wait stops the
    // object short, yet the call ends normally and runs its callback.
    const Case cases[] = {
        // With a delay, a token cancelled up front fails the delay's wait; the tween plays on.
        {"cancelled before, with a delay", 0.3f, CancelAt::BeforeTheCall, "canceled", true, false},
        // Without a delay, the tween wait begins cancelled: the tween stops at once.
        {"cancelled before, no delay", 0.0f, CancelAt::BeforeTheCall, "canceled", false, false},
        {"cancelled in the delay", 0.3f, CancelAt::DuringTheDelay, "canceled", true, false},
        {"cancelled in the tween wait", 0.0f, CancelAt::DuringTheTweenWait, "done", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        object.GetTransform().SetLocalPosition({});
        animation.Setup(1.0f, c.delay);
        Engine::CancellationTokenSource source;
        if (c.at == CancelAt::BeforeTheCall)
            source.Cancel();
        bool called = false;
        Engine::Task<> task = animation.DoMoveAnimationAsync({10, 0}, source.Token(), [&] { called = true; });
        // Two frames are 0.2 s, which is still inside the 0.3 s delay, or inside the tween wait
        // when there is no delay.
        host.StepFrames(2);
        if (c.at != CancelAt::BeforeTheCall)
            source.Cancel();
        // 14 frames in total are 1.4 s, longer than the 1.0 s tween, so an object that is not at
        // the target by now was stopped.
        host.StepFrames(12);
        EXPECT_EQ(Outcome(task), c.outcome);
        EXPECT_EQ(object.GetTransform().LocalPosition() == (Vec3{10, 0, 0}), c.arrives);
        EXPECT_EQ(called, c.callbackRuns);
    }
}

TEST_F(MoveAnimationTest, NegativeDelayFailsTheCallWhileTheTweenPlaysOn)
{
    animation.Setup(0.5f, -1.0f);
    Engine::Task<> task = animation.DoMoveAnimationAsync({10, 0});
    // 0.6 s covers the whole 0.5 s tween, which the failed call has not stopped.
    host.StepFrames(6);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), Engine::ArgumentError);
    EXPECT_EQ(object.GetTransform().LocalPosition(), (Vec3{10, 0, 0}));
}

TEST_F(MoveAnimationTest, OverlappingCallInTheDelayWaitsForTheNewerTween)
{
    animation.Setup(0.5f, 0.3f);
    Engine::Task<> first = animation.DoMoveAnimationAsync({10, 0});
    host.StepFrame();
    animation.Setup(1.0f, 0.0f);
    // The count below starts after frame 1. Had the first call waited for its own 0.5 s tween, it
    // would end after 4 more frames; 10 is the second tween's full second.
    Engine::Task<> second = animation.DoMoveAnimationAsync({0, 10});
    // The first tween ends after 0.5 s, the second after 1 s from frame 1.
    EXPECT_EQ(FramesUntilDone(first), 10);
    EXPECT_EQ(Outcome(second), "done");
    EXPECT_EQ(object.GetTransform().LocalPosition(), (Vec3{0, 10, 0}));
}

TEST_F(MoveAnimationTest, DestroyedObjectStopsItsTweenAndAnOutsideAwaiterEndsWithoutError)
{
    animation.Setup(1.0f, 0.0f);
    std::optional<std::string> seen;
    bool calledBack = false;
    // The closure needs a name that outlives the coroutine, because the captures are read from the
    // closure after each resume.
    auto presenter = [&]() -> Engine::Task<>
    {
        try
        {
            co_await animation.DoMoveAnimationAsync({10, 0}, {}, [&] { calledBack = true; });
            seen = "ended";
        }
        catch (const std::exception& error)
        {
            seen = error.what();
        }
    };
    Engine::Task<> outside = presenter();
    host.StepFrames(3);
    Engine::Destroy(object);
    host.StepFrames(3);
    EXPECT_EQ(seen, "ended");
    EXPECT_FALSE(calledBack);
    EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(MoveAnimationTest, DestroyedDuringTheDelayEndsWithoutError)
{
    // The object dies at 0.3 s, and 28 frames pass the 2.0 s delay, so the call has gone through
    // its delay wait without its object.
    animation.Setup(1.0f, 2.0f);
    Engine::Task<> task = animation.DoMoveAnimationAsync({10, 0});
    host.StepFrames(3);
    Engine::Destroy(object);
    host.StepFrames(25);
    EXPECT_EQ(Outcome(task), "done");
}

} // namespace
