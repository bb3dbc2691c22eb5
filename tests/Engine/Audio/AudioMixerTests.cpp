/*
 * Checks how a mixer turns decibel parameters into the gain of its groups. A group reads the
 * parameter it names at the time it is asked, so the tests set a value on the mixer and then look
 * at the group's gain. They also cover lookups of unknown names, the lifetime shared by group and
 * mixer, and the definitions that Create refuses.
 */
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/Decibels.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using Engine::Audio::AudioError;
using Engine::Audio::AudioMixer;

std::shared_ptr<AudioMixer> MainMixer()
{
    // Master names no parameter, so nothing set on the mixer changes its gain.
    return AudioMixer::Create("Main", {{"SoundVolume", 0.0f}, {"MusicVolume", 0.0f}},
                              {{"Sound", "SoundVolume"}, {"Music", "MusicVolume"}, {"Master", ""}});
}

struct LevelCase
{
    float decibels;
    float gain;
};

TEST(AudioMixerTest, GroupGainFollowsItsParameterInDecibels)
{
    // The gain is 10^(dB / 20), so -20 dB gives 0.1 and -79.9 dB still gives 1.0116e-4. From -80
    // dB down it is exactly 0, and NaN also counts as silence.
    const LevelCase cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f}, {6.0206f, 2.0f}, {-20.0f, 0.1f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-100.0f, 0.0f}, {NAN, 0.0f},
    };
    auto mixer = MainMixer();
    auto sound = mixer->FindGroup("Sound");
    for (const LevelCase& level : cases)
    {
        SCOPED_TRACE(level.decibels);
        ASSERT_TRUE(mixer->SetFloat("SoundVolume", level.decibels));
        // The tolerance scales with the expected gain. For 1.0116e-4 it is about 1.1e-7, small
        // enough to tell a very quiet level from silence.
        EXPECT_NEAR(sound->Gain(), level.gain, level.gain * 1e-4f + 1e-7f);
        EXPECT_FLOAT_EQ(Engine::Audio::DecibelsToGain(level.decibels), sound->Gain());
    }
}

TEST(AudioMixerTest, UnknownParameterIsAnsweredFalseAndChangesNothing)
{
    auto mixer = MainMixer();
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
    int raised = 0;
    mixer->ParametersChanged().Add(&raised, 0, [&] { ++raised; });

    // Names are case-sensitive: this differs from the exposed parameter in case alone.
    EXPECT_FALSE(mixer->SetFloat("musicvolume", -80.0f));
    EXPECT_FALSE(mixer->SetFloat("Volume", -80.0f));
    EXPECT_FALSE(mixer->GetFloat("Volume").has_value());

    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -12.0f);
    EXPECT_EQ(mixer->GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(raised, 0);
    // Proves that the listener does hear changes, without which the count of 0 above would mean
    // nothing.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", 0.0f));
    EXPECT_EQ(raised, 1);
}

TEST(AudioMixerTest, GroupsAreIndependentAndOneWithoutParameterStaysAtFullGain)
{
    auto mixer = MainMixer();
    mixer->SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(mixer->FindGroup("Music")->Gain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("Sound")->Gain(), 1.0f);
    EXPECT_EQ(mixer->FindGroup("Master")->Gain(), 1.0f);
    EXPECT_EQ(mixer->FindGroup("Missing"), nullptr);
}

TEST(AudioMixerTest, GroupKeepsItsMixerAliveAndKnowsIt)
{
    auto mixer = MainMixer();
    const AudioMixer* raw = mixer.get();
    auto music = mixer->FindGroup("Music");
    // Drops the test's own pointer, which leaves the group to keep the mixer alive; raw is just
    // compared, not dereferenced.
    mixer.reset();

    ASSERT_EQ(music->Mixer().get(), raw);
    EXPECT_TRUE(music->Mixer()->SetFloat("MusicVolume", -6.0206f));
    EXPECT_NEAR(music->Gain(), 0.5f, 1e-4f);
}

TEST(AudioMixerTest, RefusesBrokenDefinitionsNamingTheCulprit)
{
    struct Case
    {
        const char* name;
        std::vector<AudioMixer::ParameterDefinition> parameters;
        std::vector<AudioMixer::GroupDefinition> groups;
        const char* message;
    };
    const Case cases[] = {
        {"Main", {{"SoundVolume", 0.0f}}, {{"Sound", "Volume"}}, "'Volume', which the mixer does not expose"},
        {"Main", {{"A", 0.0f}, {"A", 1.0f}}, {}, "parameter 'A' of audio mixer 'Main' is defined twice"},
        {"Main", {}, {{"Sound", ""}, {"Sound", ""}}, "group 'Sound' of audio mixer 'Main' is defined twice"},
        {"Main", {}, {{"", ""}}, "group of audio mixer 'Main' has no name"},
        {"", {}, {}, "needs a name"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        try
        {
            AudioMixer::Create(c.name, c.parameters, c.groups);
            // Reached when Create throws nothing. ADD_FAILURE records the failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        }
        catch (const AudioError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
