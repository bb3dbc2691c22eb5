/*
 * Checks that the null and the SDL back end agree on loading clips: the same paths fail with the
 * same message, and the shipped files have the same lengths. The suite is instantiated with a
 * factory for either back end, and a test calls its factory to get a back end of its own. The
 * fixture picks the audio driver and writes a broken file first, so both are ready when the
 * factory runs. A separate test reads the files with SDL directly, without a back end.
 */
#include "DummyAudioDriver.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Content/Content.h"

#include <SDL.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace
{

using Engine::Audio::AudioError;
using Engine::Audio::IAudioBackend;

struct BackendCase
{
    const char* name;
    // A factory rather than a ready object, so that the SDL device is opened inside the test,
    // after the fixture has chosen the driver.
    std::function<std::unique_ptr<IAudioBackend>()> make;
};

// GoogleTest finds this overload through the argument's namespace; without it the parameter would
// be printed as raw bytes.
void PrintTo(const BackendCase& backend, std::ostream* out)
{
    *out << backend.name;
}

class ClipLoadingTest : public ::testing::TestWithParam<BackendCase>
{
protected:
    ClipLoadingTest()
    {
        UseDummyAudioDriverUnlessChosen();
        std::ofstream file(_truncated, std::ios::binary);
        file << "RIFF\x10\0\0\0WAVEfmt ";
    }
    ~ClipLoadingTest() override { std::remove(_truncated.c_str()); }

    const std::string _truncated = testing::TempDir() + "truncated.wav";
};

TEST_P(ClipLoadingTest, MissingOrBrokenClipFailsNamingTheFile)
{
    auto backend = GetParam().make();
    const std::string paths[] = {Engine::Content::Path("Audio/NoSuchClip.wav"),
                                 Engine::Content::Path("Audio/Audio.json"), _truncated};
    for (const std::string& path : paths)
    {
        try
        {
            backend->LoadClip("Broken", path);
            // Not fatal, so the remaining paths are still tried.
            ADD_FAILURE() << path << " was accepted";
        }
        catch (const AudioError& error)
        {
            EXPECT_NE(std::string(error.what()).find("Cannot load audio clip 'Broken' from '" + path + "': "),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_P(ClipLoadingTest, ShippedClipsHaveTheirLengths)
{
    auto backend = GetParam().make();
    EXPECT_NEAR(backend->LoadClip("Music", Engine::Content::Path("Audio/Music.wav"))->Length(), 4.0f, 0.01f);
    EXPECT_NEAR(backend->LoadClip("Click", Engine::Content::Path("Audio/Click.wav"))->Length(), 0.045f,
                0.005f);
}

// The shipped clips are authored in the format SdlAudioBackend opens the mixer in (44.1 kHz, 16-bit,
// stereo), so that loading them converts nothing: converting the music took 2 ms of every start.
TEST(ShippedClips, AreInTheMixersFormatSoThatLoadingConvertsNothing)
{
    for (const char* clip : {"Audio/Music.wav", "Audio/Click.wav"})
    {
        SCOPED_TRACE(clip);
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(Engine::Content::Path(clip).c_str(), &spec, &samples, &length), nullptr)
            << SDL_GetError();
        // The checks below read just `spec`, so the samples can be freed before one of them fails.
        SDL_FreeWAV(samples);
        EXPECT_EQ(spec.freq, 44100);
        EXPECT_EQ(spec.format, AUDIO_S16SYS);
        EXPECT_EQ(spec.channels, 2);
    }
}

// The last argument makes the test names end in Null or Sdl instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    BackEnds, ClipLoadingTest,
    ::testing::Values(BackendCase{"Null", [] { return std::make_unique<Engine::Audio::NullAudioBackend>(); }},
                      BackendCase{"Sdl", [] { return std::make_unique<Engine::Audio::SdlAudioBackend>(); }}),
    [](const ::testing::TestParamInfo<BackendCase>& param) { return std::string(param.param.name); });

} // namespace
