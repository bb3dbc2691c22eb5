/*
 * Runs the timer service frame by frame on a headless host with a fixed step of a sixtieth of a
 * second, so that the end of a wait can be pinned to an exact frame. The cases start a wait, step
 * the host and then read three things: the service's finished flag, the reports given to the
 * callback and the state of the returned task. They cover normal ends, a negative duration, a wait
 * without a callback and a service released in mid-wait.
 */
#include "CodeBase/Game/MVP/Presentation/Services/TimerService.h"
#include "Engine/Core/Errors.h"
#include "Game/Services/ServiceTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Game::Data::Enums::CallbackType;
using Game::MVP::Presentation::Services::TimerService;
using ::testing::IsEmpty;

// The duration reaches the service through its settings, so each duration needs a service of its
// own.
std::shared_ptr<TimerService> MakeTimer(float loadDuration)
{
    auto values = GameTests::DefaultSettingsValues();
    values.JsonsSettings = Game::Data::Settings::JsonsSettings({loadDuration, GameTests::SAVE_NAME});
    return std::make_shared<TimerService>(GameTests::MakeSettings(values));
}

class TimerServiceTest : public ::testing::Test
{
protected:
    struct Report
    {
        CallbackType type;
        // The flag as read inside the callback: the service must set it before it reports.
        bool finishedDuringCallback;
    };

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
};

TEST_F(TimerServiceTest, WaitEndsAtTheFirstUpdateWhoseScaledTimeReachesTheDuration)
{
    struct Case
    {
        const char* name;
        float duration;
        int framesUntilDone;
    };
    // A wait needs at least one frame, even at zero. For 0.06 s, three frames give 0.05 s, too
    // little, and the fourth gives about 0.067 s.
    const Case cases[] = {
        {"zero", 0.0f, 1},
        {"shorter than a frame", 0.001f, 1},
        {"exactly two frames", 2.0f / 60.0f, 2},
        {"between three and four frames", 0.06f, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto timer = MakeTimer(c.duration);
        EXPECT_TRUE(timer->IsTimerFinish());

        std::vector<Report> reports;
        Engine::Task<> task = timer->StartTimerAsync(
            [&, raw = timer.get()](CallbackType type) {
                reports.push_back({type, raw->IsTimerFinish()});
            });
        EXPECT_FALSE(timer->IsTimerFinish());
        EXPECT_FALSE(task.IsCompleted());

        // Steps one frame fewer than the wait needs; for a count of 1 the loop does not run.
        for (int frame = 1; frame < c.framesUntilDone; ++frame)
            host.StepFrame();
        EXPECT_FALSE(timer->IsTimerFinish());
        EXPECT_TRUE(reports.empty());

        host.StepFrame();
        EXPECT_TRUE(timer->IsTimerFinish());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].type, CallbackType::Timer);
        EXPECT_TRUE(reports[0].finishedDuringCallback);
        EXPECT_TRUE(task.IsCompleted());

        // Further frames must not bring a second report.
        host.StepFrames(5);
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(TimerServiceTest, NegativeDurationEndsTheTaskWithAnErrorAndNoReport)
{
    auto timer = MakeTimer(-1.0f);
    int reports = 0;
    Engine::Task<> task = timer->StartTimerAsync([&](CallbackType) { ++reports; });
    host.StepFrames(3);

    ASSERT_TRUE(task.IsCompleted());
    // The error stays in the task until its result is asked for.
    EXPECT_THROW(task.GetResult(), Engine::ArgumentError);
    EXPECT_FALSE(timer->IsTimerFinish());
    EXPECT_EQ(reports, 0);
}

TEST_F(TimerServiceTest, WaitWithoutCallbackStillSetsTheFlag)
{
    auto timer = MakeTimer(0.0f);
    timer->StartTimerAsync().Forget();
    host.StepFrame();
    EXPECT_TRUE(timer->IsTimerFinish());
}

TEST_F(TimerServiceTest, ServiceReleasedDuringTheWaitIsNotTouchedAgain)
{
    auto timer = MakeTimer(0.1f);
    std::vector<CallbackType> reports;
    timer->StartTimerAsync([&](CallbackType type) { reports.push_back(type); }).Forget();
    // Drops the test's reference in mid-wait; 20 frames then run well past the 0.1 s.
    timer.reset();

    host.StepFrames(20);
    EXPECT_THAT(reports, IsEmpty());
}

} // namespace
