/*
 * Plays clips through audio sources and reads the resulting voices from a null back end, which
 * records the gain, loop flag and elapsed time of each. A source takes its gain from its own
 * volume and from the mixer group it is assigned to, and follows changes of either while it plays.
 * Time passes when the host steps a frame, so a test decides exactly how much of a clip has
 * played. The rest covers what activation, destruction, a new group or a new back end does to
 * voices and subscriptions.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Audio::AudioMixer;
using Engine::Audio::AudioSource;
using Engine::Audio::AudioSystem;
using Engine::Audio::NullAudioBackend;

class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest() { runtime.GetLogger().SetEcho(false); }

    Engine::Ref<AudioSource> MakeSource(const std::string& name, const char* group)
    {
        AudioSource& source = Engine::GameObject::Create(name).AddComponent<AudioSource>();
        // The group has to be one the mixer defines, because FindGroup gives null for other names.
        source.SetOutputAudioMixerGroup(mixer->FindGroup(group));
        return source;
    }

    // Configured the way the game's music source is: looping, started explicitly.
    Engine::Ref<AudioSource> MakeMusic()
    {
        auto source = MakeSource("Music", "Music");
        source->SetClip(music);
        source->SetLoop(true);
        return source;
    }

    Engine::Runtime runtime;
    // With a fixed step of 1/60 s, 30 frames are half a second of playing time.
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
    // Installed before a source is made, so the voices of the tests land here. A test that calls
    // UseBackend again reads the new back end through the reference it gets from that call.
    NullAudioBackend& backend = runtime.System<AudioSystem>().UseBackend<NullAudioBackend>();
    std::shared_ptr<AudioMixer> mixer =
        AudioMixer::Create("Main", {{"SoundVolume", 0.0f}, {"MusicVolume", 0.0f}},
                           {{"Sound", "SoundVolume"}, {"Music", "MusicVolume"}});
    // The clip is 50 ms long, which is 3 frames, and the music 4 s, so no test here steps far
    // enough to reach the end of the loop.
    std::shared_ptr<Engine::Audio::AudioClip> click = NullAudioBackend::MakeClip("Click", 0.05f);
    std::shared_ptr<Engine::Audio::AudioClip> music = NullAudioBackend::MakeClip("Music", 4.0f);
};

TEST_F(AudioSourceTest, OneShotsLayerOverTheLoopWithoutInterruptingIt)
{
    auto source = MakeMusic();
    source->Play();
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);

    // Voices are listed in the order they were started, so index 0 is the loop and the two clicks
    // follow.
    const auto playing = backend.PlayingVoices();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[0].clip, "Music");
    EXPECT_TRUE(playing[0].loop);
    EXPECT_EQ(playing[1].clip, "Click");
    EXPECT_FALSE(playing[1].loop);
    EXPECT_FLOAT_EQ(playing[1].gain, 1.0f);
    EXPECT_FLOAT_EQ(playing[2].gain, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GainIsVolumeTimesGroupGainAndFollowsChangesWhilePlaying)
{
    struct Case
    {
        float volume;
        float decibels;
        float gain;
    };
    // The gain is volume times group gain: 0.6 at -6.0206 dB is 0.6 * 0.5 = 0.3. The one-shot's
    // own scale of 0.5 comes on top, which makes its voice 0.15 in that case.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f},   {0.6f, 0.0f, 0.6f},    {0.6f, -6.0206f, 0.3f},
        {0.8f, -80.0f, 0.0f}, {1.0f, -100.0f, 0.0f}, {1.5f, 0.0f, 1.0f}, // volume is clamped to 1
    };
    auto source = MakeMusic();
    source->Play();
    source->PlayOneShot(click, 0.5f);
    // The voices are followed by id, so the checks below hold for the voices already playing and
    // not for ones started anew with the right gain.
    const auto loopVoice = backend.PlayingVoices()[0].id;
    const auto shotVoice = backend.PlayingVoices()[1].id;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volume << " at " << c.decibels << " dB");
        source->SetVolume(c.volume);
        mixer->SetFloat("MusicVolume", c.decibels);
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-4f);
        EXPECT_NEAR(backend.Find(loopVoice)->gain, c.gain, 1e-4f);
        EXPECT_NEAR(backend.Find(shotVoice)->gain, c.gain * 0.5f, 1e-4f);
    }
}

TEST_F(AudioSourceTest, AnotherGroupsParameterLeavesTheSourceAlone)
{
    auto source = MakeMusic();
    source->SetVolume(0.7f);
    source->Play();
    mixer->SetFloat("SoundVolume", -80.0f);
    EXPECT_FLOAT_EQ(backend.PlayingVoices().at(0).gain, 0.7f);
}

TEST_F(AudioSourceTest, MutedMusicKeepsPlayingAndIsHeardAgainWithoutRestart)
{
    auto source = MakeMusic();
    mixer->SetFloat("MusicVolume", -80.0f);
    source->Play();
    host.StepFrames(30);
    mixer->SetFloat("MusicVolume", 0.0f);

    // Voices keeps stopped voices too, so a count of 1 shows that the music was not restarted. The
    // elapsed time of 30 / 60 = 0.5 s shows that it ran on while silent.
    ASSERT_EQ(backend.Voices().size(), 1u);
    const auto voice = backend.Voices()[0];
    EXPECT_TRUE(voice.playing);
    EXPECT_FLOAT_EQ(voice.gain, 1.0f);
    EXPECT_NEAR(voice.elapsed, 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayStartsTheClipAgainFromItsBeginning)
{
    auto source = MakeMusic();
    source->Play();
    host.StepFrames(10);
    source->Play();

    // The second Play stops the first voice and starts another, which is why two are recorded and
    // the new one begins at 0.
    ASSERT_EQ(backend.Voices().size(), 2u);
    EXPECT_FALSE(backend.Voices()[0].playing);
    EXPECT_TRUE(backend.Voices()[1].playing);
    EXPECT_EQ(backend.Voices()[1].elapsed, 0.0f);
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthAndTheLoopGoesOn)
{
    auto source = MakeMusic();
    source->Play();
    source->PlayOneShot(click);
    host.StepFrames(2);
    // Two frames are about 33 ms, so the click of 50 ms is still playing.
    EXPECT_EQ(backend.PlayingVoices().size(), 2u);
    host.StepFrames(2); // 4 frames > 50 ms
    ASSERT_EQ(backend.PlayingVoices().size(), 1u);
    EXPECT_EQ(backend.PlayingVoices()[0].clip, "Music");
}

TEST_F(AudioSourceTest, PlayOnAwakeActsOnlyWhenTheObjectBecomesActive)
{
    auto source = MakeMusic();
    source->SetPlayOnAwake(true);
    EXPECT_TRUE(backend.Voices().empty()); // already active when the flag was set

    source->GetGameObject().SetActive(false);
    source->GetGameObject().SetActive(true);
    ASSERT_EQ(backend.PlayingVoices().size(), 1u);
    EXPECT_EQ(backend.PlayingVoices()[0].clip, "Music");

    // Deactivating stops the loop, and without the flag nothing starts it again.
    source->SetPlayOnAwake(false);
    source->GetGameObject().SetActive(false);
    source->GetGameObject().SetActive(true);
    EXPECT_TRUE(backend.PlayingVoices().empty());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsEverythingItPlays)
{
    auto source = MakeMusic();
    source->SetPlayOnAwake(false);
    source->Play();
    source->PlayOneShot(click);
    source->GetGameObject().SetActive(false);

    EXPECT_TRUE(backend.PlayingVoices().empty());
    EXPECT_FALSE(source->IsPlaying());
    source->Play(); // refused while inactive
    // The two voices are the ones from before the deactivation; the refused Play adds none and
    // leaves a line in the log.
    EXPECT_EQ(backend.Voices().size(), 2u);
    EXPECT_TRUE(runtime.GetLogger().Contains("disabled audio source of 'Music'"));
}

TEST_F(AudioSourceTest, DestroyedSourceNoLongerHearsItsMixer)
{
    auto source = MakeMusic();
    source->Play();
    Engine::Destroy(source->GetGameObject());
    // The destruction is carried out by the time this frame ends, so the checks on the dead source
    // have to come after it.
    host.StepFrame();
    ASSERT_FALSE(source.IsAlive());

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -10.0f)); // must not reach the destroyed source
    EXPECT_FALSE(mixer->ParametersChanged().HasListeners());
    EXPECT_TRUE(backend.PlayingVoices().empty());
}

TEST_F(AudioSourceTest, ChangingTheGroupMovesTheSubscription)
{
    auto source = MakeMusic();
    source->Play();
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Sound"));
    mixer->SetFloat("MusicVolume", -80.0f);
    // Muting the group the source has left must not change its gain, which stays at 1.
    EXPECT_FLOAT_EQ(backend.PlayingVoices()[0].gain, 1.0f);
    mixer->SetFloat("SoundVolume", -6.0206f);
    EXPECT_NEAR(backend.PlayingVoices()[0].gain, 0.5f, 1e-4f);
    // Both groups share one mixer, so a subscription left behind by the old group would make this
    // 2.
    EXPECT_EQ(mixer->ParametersChanged().ListenerCount(), 1u);
}

TEST_F(AudioSourceTest, VoicesOfAnEarlierBackEndNeverReachTheCurrentOne)
{
    auto early = MakeMusic();
    early->Play();
    auto& current = runtime.System<AudioSystem>().UseBackend<NullAudioBackend>();
    auto late = MakeMusic();
    late->Play();

    // If these calls were passed on to the current back end, the old voice's id could match that
    // of the late source, and its gain would become 0.2 or its music would stop.
    early->SetVolume(0.2f);
    early->Stop();
    EXPECT_FALSE(early->IsPlaying());
    ASSERT_EQ(current.PlayingVoices().size(), 1u);
    EXPECT_FLOAT_EQ(current.PlayingVoices()[0].gain, 1.0f);
    EXPECT_TRUE(late->IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothingAndAOneShotNeedsOne)
{
    auto source = MakeSource("Sound", "Sound");
    // Play without a clip is accepted and starts no voice, while PlayOneShot takes the clip as an
    // argument and throws on null.
    source->Play();
    EXPECT_TRUE(backend.Voices().empty());
    EXPECT_THROW(source->PlayOneShot(nullptr), Engine::ArgumentError);
}

} // namespace
