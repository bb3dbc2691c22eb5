/*
 * Drives the haptics devices with ordinary and extreme lengths, then checks that the runtime hands
 * its requests to the device chosen through HapticsSystem.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/RecordingHaptics.h"
#include "Engine/Haptics/SdlHaptics.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using Engine::Haptics::HapticsSystem;
using Engine::Haptics::RecordingHaptics;

// Besides a normal length these are zero, a negative and the largest value, which a device must
// take without failing.
const std::int64_t LENGTHS[] = {40, 0, -5, std::numeric_limits<std::int64_t>::max()};

TEST(HapticsTest, RecordingFakeKeepsEveryRequestInOrder)
{
    RecordingHaptics haptics;
    haptics.Initialize();
    haptics.Initialize();
    for (std::int64_t length : LENGTHS)
        haptics.Vibrate(length);
    EXPECT_EQ(haptics.InitializeCount(), 2);
    EXPECT_EQ(haptics.Vibrations(), std::vector<std::int64_t>(std::begin(LENGTHS), std::end(LENGTHS)));
}

TEST(HapticsTest, SdlHapticsWithoutAMotorAcceptsEveryLength)
{
    Engine::Haptics::SdlHaptics haptics;
    haptics.Vibrate(40); // before Initialize: nothing
    haptics.Initialize();
    haptics.Initialize();
    // With a real motor the loop below would ask for a vibration of the largest possible length.
    if (haptics.HasDevice())
        GTEST_SKIP() << "this machine has a vibration motor";
    for (std::int64_t length : LENGTHS)
        haptics.Vibrate(length);
}

TEST(HapticsTest, RuntimeDeviceIsTheOneChosenAtStartUp)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    auto& system = runtime.System<HapticsSystem>();
    EXPECT_NE(dynamic_cast<RecordingHaptics*>(&system.Device()), nullptr);

    auto& chosen = system.UseDevice<RecordingHaptics>();
    // Asks the runtime for the system again, so the request proves that the choice is stored
    // there.
    runtime.System<HapticsSystem>().Device().Vibrate(40);
    EXPECT_EQ(chosen.Vibrations(), std::vector<std::int64_t>{40});
    EXPECT_THROW(system.SetDevice(nullptr), Engine::ArgumentError);
    // A refused null leaves the earlier device in place.
    EXPECT_EQ(&system.Device(), &chosen);
}

} // namespace
