#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Audio::NullAudioBackend;

TEST(NullAudioBackendTest, EndedOrUnknownVoicesIgnoreGainAndStop)
{
    NullAudioBackend backend;
    auto click = NullAudioBackend::MakeClip("Click", 0.05f);
    const auto voice = backend.Play(*click, false, 0.4f);
    backend.Update(0.06f);
    backend.SetGain(voice, 1.0f);
    backend.SetGain(0, 1.0f);
    backend.Stop(999);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_FLOAT_EQ(backend.Find(voice)->gain, 0.4f);
    EXPECT_FALSE(backend.Find(999).has_value());
}

} // namespace

// Voice ids are unique in the process, so a back end made after another sees ids that do not start
// at 1; its record must still find its own voices.
TEST(NullAudioBackendTest, ABackEndMadeAfterAnotherStillEndsItsClipsOnTime)
{
    auto click = NullAudioBackend::MakeClip("Click", 0.05f);
    auto music = NullAudioBackend::MakeClip("Music", 4.0f);
    NullAudioBackend earlier;
    earlier.Play(*click, false, 1.0f);
    earlier.Play(*click, false, 1.0f);

    NullAudioBackend later;
    const auto shot = later.Play(*click, false, 1.0f);
    const auto loop = later.Play(*music, true, 1.0f);
    later.Update(0.03f);
    EXPECT_TRUE(later.IsPlaying(shot));
    later.Update(0.03f);
    EXPECT_FALSE(later.IsPlaying(shot));
    ASSERT_EQ(later.PlayingVoices().size(), 1u);
    EXPECT_EQ(later.PlayingVoices()[0].id, loop);
    EXPECT_FLOAT_EQ(later.Find(loop)->elapsed, 0.06f);
}
