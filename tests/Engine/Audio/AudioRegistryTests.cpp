/*
 * Loads the audio registry from the shipped content and from small JSON texts, with a null back
 * end in place of real sound output. The shipped file is checked for the mixer, groups and clips
 * it must offer, and for the errors that unknown names give. The JSON cases go through Parse with
 * a file name of their own, so their messages can be compared with the file, the field and the
 * broken rule.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Content/Content.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Engine::Audio::AudioError;
using Engine::Audio::AudioRegistry;
using Engine::Audio::NullAudioBackend;

// Turns an AudioError into its text so that a test can compare it. An action that throws nothing
// gives "(accepted)", which matches no expected message, and an exception of another type passes
// through and fails the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const AudioError& error)
    {
        return error.what();
    }
    return "(accepted)";
}

TEST(AudioRegistryTest, ShippedRegistryGivesTheMixerGroupsAndClipsThatConfigurationNames)
{
    NullAudioBackend backend;
    auto registry = AudioRegistry::LoadFromContent(backend);

    auto mixer = registry->Mixer("Main");
    // Compares pointers: both groups must belong to the very mixer that the registry hands out, or
    // a volume set on it would not reach them.
    EXPECT_EQ(registry->MixerGroup("Sound")->Mixer(), mixer);
    EXPECT_EQ(registry->MixerGroup("Music")->Mixer(), mixer);
    EXPECT_EQ(registry->MixerGroup("Sound")->VolumeParameter(), "SoundVolume");
    EXPECT_EQ(registry->MixerGroup("Music")->VolumeParameter(), "MusicVolume");
    EXPECT_EQ(mixer->GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), 0.0f);

    // The click is short; the music is a loop of a few seconds.
    const float clickLength = registry->Clip("Click")->Length();
    const float musicLength = registry->Clip("Music")->Length();
    EXPECT_GT(clickLength, 0.01f);
    EXPECT_LT(clickLength, 0.2f);
    EXPECT_GE(musicLength, 2.0f);
    EXPECT_LE(musicLength, 10.0f);
    EXPECT_EQ(registry->Clip("Music")->Path(), Engine::Content::Path("Audio/Music.wav"));
}

TEST(AudioRegistryTest, UnknownNamesFailNamingTheNameAndWhatIsKnown)
{
    NullAudioBackend backend;
    auto registry = AudioRegistry::LoadFromContent(backend);
    // The whole text is compared, including the list of known names, so adding a clip, group or
    // mixer to Audio.json means updating these lines.
    EXPECT_EQ(ErrorOf([&] { registry->Clip("Boom"); }),
              "No audio clip named 'Boom' in Audio/Audio.json (known: Click, Music)");
    EXPECT_EQ(ErrorOf([&] { registry->MixerGroup("Voice"); }),
              "No audio mixer group named 'Voice' in Audio/Audio.json (known: Sound, Music)");
    EXPECT_EQ(ErrorOf([&] { registry->Mixer("Side"); }),
              "No audio mixer named 'Side' in Audio/Audio.json (known: Main)");
}

TEST(AudioRegistryTest, MissingClipFileFailsNamingTheFile)
{
    NullAudioBackend backend;
    const auto config = nlohmann::ordered_json::parse(
        R"({ "Mixers": [], "Clips": [ { "Name": "Click", "File": "Audio/NoSuchClick.wav" } ] })");
    const std::string message = ErrorOf(
        [&]
        {
            // The last argument maps a file name from the configuration to a path on disk. With
            // this one "Audio/NoSuchClick.wav" becomes "/nowhere/Audio/NoSuchClick.wav", and the
            // message must show the mapped path.
            AudioRegistry::Parse(config, "Audio/Test.json", backend,
                                 [](const std::string& file) { return "/nowhere/" + file; });
        });
    // Just the field prefix and the clip with its path are fixed; the rest of the message may
    // vary.
    EXPECT_NE(message.find("Audio/Test.json: Clips[0].File: "), std::string::npos) << message;
    EXPECT_NE(message.find("'Click' from '/nowhere/Audio/NoSuchClick.wav'"), std::string::npos) << message;
}

TEST(AudioRegistryTest, RefusesABrokenFileNamingTheFieldAndTheRule)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // A message is the file name given to Parse, the path of the field and the rule, as in
    // "T.json: Mixers[0].Parameters.V: must be a number (decibels)". An index counts from 0, so a
    // duplicate is reported at the second entry, Mixers[1] or Clips[1]. Errors found by the mixer
    // itself, such as a parameter it does not expose, are reported at the mixer as a whole, with
    // its own text after the prefix.
    const Case cases[] = {
        {R"([])", "T.json: (root): must be an object"},
        {R"({ "Clips": [] })", "T.json: Mixers: is missing"},
        {R"({ "Mixers": {}, "Clips": [] })", "T.json: Mixers: must be an array"},
        {R"({ "Mixers": [ { "Groups": [] } ], "Clips": [] })", "T.json: Mixers[0].Name: is missing"},
        {R"({ "Mixers": [ { "Name": "M", "Parameters": { "V": "loud" }, "Groups": [] } ], "Clips": [] })",
         "T.json: Mixers[0].Parameters.V: must be a number (decibels)"},
        {R"({ "Mixers": [ { "Name": "M", "Groups": [ { "Name": "G", "VolumeParameter": "V" } ] } ], "Clips": [] })",
         "T.json: Mixers[0]: The group 'G' of audio mixer 'M' uses the parameter 'V', which the mixer does "
         "not expose"},
        {R"({ "Mixers": [ { "Name": "M", "Groups": [ { "Name": "" } ] } ], "Clips": [] })",
         "T.json: Mixers[0].Groups[0].Name: must be a non-empty text"},
        {R"({ "Mixers": [ { "Name": "A", "Groups": [ { "Name": "G" } ] }, { "Name": "B", "Groups": [ { "Name": "G" } ] } ],
              "Clips": [] })",
         "T.json: Mixers[1].Groups: the group 'G' is also in the mixer 'A'; group names must be unique"},
        {R"({ "Mixers": [ { "Name": "A", "Groups": [] }, { "Name": "A", "Groups": [] } ], "Clips": [] })",
         "T.json: Mixers[1].Name: the mixer 'A' is defined twice"},
        {R"({ "Mixers": [], "Clips": [ { "Name": "C" } ] })", "T.json: Clips[0].File: is missing"},
        {R"({ "Mixers": [], "Clips": [ { "Name": "C", "File": "Audio/Click.wav" }, { "Name": "C", "File": "Audio/Click.wav" } ] })",
         "T.json: Clips[1].Name: the clip 'C' is defined twice"},
    };
    NullAudioBackend backend;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // Parsed outside ErrorOf, so a case with malformed JSON ends the test with a parse error
        // and is not taken for a refusal by the registry.
        const auto config = nlohmann::ordered_json::parse(c.json);
        EXPECT_EQ(ErrorOf(
                      [&]
                      {
                          // Files resolve to the shipped content, so the case with two clips named
                          // 'C' is refused for the repeated name and not for a file that cannot be
                          // found.
                          AudioRegistry::Parse(config, "T.json", backend,
                                               [](const std::string& file)
                                               { return Engine::Content::Path(file); });
                      }),
                  c.message);
    }
}

} // namespace
