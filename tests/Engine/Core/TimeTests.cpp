#include "Engine/Core/Time.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

// Idle time moves the clock at the time scale and is never part of the frame's delta.
TEST(Time, IdleTimeBeforeAFrameAdvancesOnlyTheClock)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        float scale;
        double idle;
        double clock; // after a first frame of 0.5 s and then a frame of 0.25 s after `idle`
    } cases[] = {{1.0f, 0.0, 0.75}, {1.0f, 10.0, 10.75}, {2.0f, 10.0, 21.0}, {0.0f, 10.0, 0.5},
                 {1.0f, -3.0, 0.75}, {1.0f, nan, 0.75},  {1.0f, inf, 0.75}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", idle " << c.idle);
        Engine::Time time;
        time.BeginFrame(0.5f);
        time.SetTimeScale(c.scale);
        time.BeginFrame(0.25f, c.idle);
        EXPECT_DOUBLE_EQ(time.TimeSinceStart(), c.clock);
        EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25f * c.scale);
        EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
        EXPECT_EQ(time.FrameCount(), 2);
    }
}

} // namespace
