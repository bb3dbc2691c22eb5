#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Tweens/Tween.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Vec3;

class TweenTest : public ::testing::Test
{
protected:
    TweenTest() { runtime.GetLogger().SetEcho(false); }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 0.1f};
    Engine::GameObject& object = Engine::GameObject::Create("moving");
    Engine::Transform& transform = object.GetTransform();
};

TEST_F(TweenTest, MovesToTheTargetWithZeroZAlongAnEaseOutCurve)
{
    transform.SetLocalPosition({0, 0, 5});
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 20}, 1.0f);
    EXPECT_TRUE(tween.IsPlaying());
    host.StepFrames(5); // half way in time, 75 % of the way along an ease-out
    EXPECT_NEAR(transform.LocalPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().z, 1.25f, 1e-4f);
    host.StepFrames(5);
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
    for (const Case c : {Case{1.0f, 7.5f}, Case{0.5f, 4.375f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.timeScale);
        transform.SetLocalPosition({});
        runtime.GetTime().SetTimeScale(c.timeScale);
        Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
        host.StepFrames(5);
        EXPECT_NEAR(transform.LocalPosition().x, c.xAfterFiveFrames, 1e-4f);
        tween.Kill();
        host.StepFrame();
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsAndEndsTheWait)
{
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    bool ended = false;
    auto wait = [&]() -> Engine::Task<> {
        co_await tween.WaitForEnd();
        ended = true;
    };
    Engine::Task<> task = wait();
    host.StepFrames(2);
    const Vec3 stopped = transform.LocalPosition();
    tween.Kill();
    host.StepFrames(3);
    EXPECT_EQ(transform.LocalPosition(), stopped);
    EXPECT_TRUE(ended);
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
    host.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NO_THROW(task.GetResult());
    EXPECT_EQ(transform.LocalPosition(), stopped);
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
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), Engine::OperationCanceledError);
    host.StepFrame();
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt)
{
    Engine::TweenHandle tween = Engine::Tweens::DoLocalMove(transform, {10, 0}, 1.0f);
    host.StepFrame();
    Engine::Destroy(object);
    host.StepFrames(2); // would be a use after free under the sanitizers if it touched the target
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationArrivesAtTheFirstUpdateAndNegativeIsRefused)
{
    Engine::Tweens::DoLocalMove(transform, {3, 4}, 0.0f);
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 0, 0}));
    host.StepFrame();
    EXPECT_EQ(transform.LocalPosition(), (Vec3{3, 4, 0}));
    EXPECT_THROW(Engine::Tweens::DoLocalMove(transform, {1, 1}, -1.0f), Engine::ArgumentError);
}

} // namespace
