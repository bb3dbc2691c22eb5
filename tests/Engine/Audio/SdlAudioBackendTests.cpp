/*
 * Runs the SDL back end against an open SDL_mixer device and follows voices from Play through gain
 * changes to Stop. Voice ids and mixer channels are kept apart: a channel can be used again, while
 * the id of a stopped voice stays stopped. A second device is refused while one is open, so the
 * fixture holds the device for its tests, and the lifetime test does without the fixture in order
 * to close and reopen it.
 */
#include "DummyAudioDriver.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Content/Content.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace
{

using Engine::Audio::AudioError;
using Engine::Audio::SdlAudioBackend;

// Opens the device on SDL's dummy audio driver unless the environment chose another.
class SdlAudioBackendTest : public ::testing::Test
{
protected:
    // Sets the driver before the back end is constructed; the body of a fixture constructor would
    // run too late for that, after the members. The return value is built straight into `backend`,
    // with no copy or move.
    static SdlAudioBackend Open()
    {
        UseDummyAudioDriverUnlessChosen();
        return {};
    }

    SdlAudioBackend backend = Open();
};

TEST_F(SdlAudioBackendTest, PlaysTheShippedClipsAtTheirGainAndStopsThem)
{
    auto music = backend.LoadClip("Music", Engine::Content::Path("Audio/Music.wav"));

    const auto loop = backend.Play(*music, true, 0.5f);
    const auto shot = backend.Play(*music, false, 1.0f);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(shot, 0u);
    EXPECT_NE(loop, shot);
    EXPECT_TRUE(backend.IsPlaying(loop));
    EXPECT_EQ(backend.ChannelVolume(loop), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(backend.ChannelVolume(shot), MIX_MAX_VOLUME);

    backend.SetGain(loop, 0.0f);
    EXPECT_EQ(backend.ChannelVolume(loop), 0);
    backend.SetGain(loop, 3.0f); // louder than the device allows: full volume
    EXPECT_EQ(backend.ChannelVolume(loop), MIX_MAX_VOLUME);

    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));
    // -1 means the voice no longer has a channel, unlike 0, which is a silent one.
    EXPECT_EQ(backend.ChannelVolume(loop), -1);
    EXPECT_TRUE(backend.IsPlaying(shot));
}

TEST_F(SdlAudioBackendTest, ManySoundsAtOnceEachGetAChannel)
{
    auto music = backend.LoadClip("Music", Engine::Content::Path("Audio/Music.wav"));
    std::vector<Engine::Audio::VoiceId> voices;
    // More than the 8 channels SDL_mixer starts with, so the back end has to provide others.
    for (int i = 0; i < 40; ++i)
        voices.push_back(backend.Play(*music, true, 1.0f));
    for (auto voice : voices)
        EXPECT_TRUE(backend.IsPlaying(voice)) << voice;
    backend.Stop(voices.front());
    EXPECT_FALSE(backend.IsPlaying(voices.front()));
    const auto reused = backend.Play(*music, true, 1.0f);
    EXPECT_TRUE(backend.IsPlaying(reused));
    EXPECT_FALSE(backend.IsPlaying(voices.front())); // a reused channel does not revive the old voice
}

TEST_F(SdlAudioBackendTest, RefusesClipsOfAnotherBackEndAndASecondDevice)
{
    auto foreign = Engine::Audio::NullAudioBackend::MakeClip("Click", 0.05f);
    EXPECT_THROW(backend.Play(*foreign, false, 1.0f), AudioError);
    // The fixture's `backend` already holds the device.
    EXPECT_THROW(SdlAudioBackend second, AudioError);
}

TEST(SdlAudioBackendLifetimeTest, ClipMayOutliveTheDeviceAndTheDeviceReopens)
{
    UseDummyAudioDriverUnlessChosen();
    std::shared_ptr<Engine::Audio::AudioClip> click;
    {
        SdlAudioBackend backend;
        click = backend.LoadClip("Click", Engine::Content::Path("Audio/Click.wav"));
        // Still looping when the scope ends, so the device closes under a playing clip.
        backend.Play(*click, true, 1.0f);
    }
    click.reset(); // frees its samples after the device has closed
    SdlAudioBackend reopened;
    auto music = reopened.LoadClip("Music", Engine::Content::Path("Audio/Music.wav"));
    EXPECT_TRUE(reopened.IsPlaying(reopened.Play(*music, false, 1.0f)));
}

} // namespace
