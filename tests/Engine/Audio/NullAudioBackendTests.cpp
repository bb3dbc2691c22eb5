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
