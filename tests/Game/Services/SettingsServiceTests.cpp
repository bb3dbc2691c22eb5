/*
 * Exercises SettingsService against a real save service, an audio registry parsed from JSON, a
 * null audio backend and a recording haptics device, so results are read from mixer levels,
 * voices, vibrations and the save file on disk. The fixture's MakeService loads a save, builds the
 * service on it and calls Initialize; the stored switches take effect only when a test then calls
 * ApplySettings. ChangeSetting, PlayOneShot and PlayVibration are tested from that state. Backend,
 * haptics and registry live as long as one test, so voices and vibrations add up across the cases
 * of a loop and are compared with counts taken beforehand. The last two tests cover arguments that
 * the constructor refuses.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/RecordingHaptics.h"
#include "Game/Services/ServiceTestSupport.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using Game::Data::SaveDto;
using Game::Data::Enums::ToggleType;
using Game::MVP::Presentation::Services::SaveLoadService;
using Game::MVP::Presentation::Services::SettingsService;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr std::int64_t VIBRATION_MS = 40;


Game::Data::Settings::AudioSettings::Values AudioValues()
{
    // Filled by position: the groups go sound then music, the clips go music then sound, and the
    // volumes go sound then music again. Swapping the two clips would still compile.
    return {"Sfx", "Bgm", "Theme", "Click", 0.8f, 0.5f, VIBRATION_MS};
}

std::shared_ptr<const Game::Data::Settings::GameSettings>
SettingsWithAudio(const Game::Data::Settings::AudioSettings::Values& audio)
{
    // Only the audio part is replaced; the default save name has to stay, because SavePath and the
    // save service must agree on the file.
    auto values = GameTests::DefaultSettingsValues();
    values.AudioSettings = Game::Data::Settings::AudioSettings(audio);
    return GameTests::MakeSettings(values);
}

class SettingsServiceTest : public GameTests::ServiceTest
{
protected:
    // Parsing takes the backend, so this relies on `backend` being declared before `registry`:
    // members are initialised in declaration order. The last argument turns a clip's relative file
    // name into a path under the content folder.
    SettingsServiceTest()
        : registry(Engine::Audio::AudioRegistry::Parse(
              nlohmann::ordered_json::parse(GameTests::TWO_MIXER_AUDIO_REGISTRY), "Test/Audio.json", backend,
              [](const std::string& file) { return std::string(HUESTACK_CONTENT_DIR) + "/" + file; }))
    {
    }

    // A settings service initialised on a loaded save service; `saveText` is the save file, if any.
    std::shared_ptr<SettingsService> MakeService(std::optional<std::string> saveText = std::nullopt)
    {
        // Several tests call this once per case in the same folder. Without the removal, a case
        // with no save text would load the file left by the case before it.
        std::filesystem::remove(SavePath());
        if (saveText)
            WriteSave(*saveText);
        // Replaces the save service of an earlier call, so `save` refers to the one used by the
        // newest settings service.
        save = LoadedSaveService(settings);
        auto service = std::make_shared<SettingsService>(save, settings, registry);
        service->Initialize();
        return service;
    }

    // The registry text starts both parameters at -20, a value no test expects, so a reading of 0
    // (on) or -80 (off) shows that a switch was written to the mixer.
    float SoundLevel() const { return *registry->Mixer("Effects")->GetFloat("SoundVolume"); }
    float MusicLevel() const { return *registry->Mixer("Tunes")->GetFloat("MusicVolume"); }

    // Returns every match rather than the first, so that a test can detect a duplicate object.
    std::vector<Engine::GameObject*> ObjectsNamed(const std::string& name) const
    {
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* object : runtime.Objects())
            if (object->Name() == name)
                found.push_back(object);
        return found;
    }

    // Whether one click-feedback vibration reaches the device now.
    bool Vibrates(SettingsService& service)
    {
        // The probe itself adds to the recording when vibration is on, so a test that counts
        // vibrations should not call it first.
        const std::size_t before = haptics.Vibrations().size();
        service.PlayVibration();
        return haptics.Vibrations().size() > before;
    }

    // Must stay above `registry`, whose construction uses it.
    Engine::Audio::NullAudioBackend& backend =
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
    Engine::Haptics::RecordingHaptics& haptics =
        runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<Engine::Haptics::RecordingHaptics>();
    std::shared_ptr<const Engine::Audio::AudioRegistry> registry;
    std::shared_ptr<const Game::Data::Settings::GameSettings> settings = SettingsWithAudio(AudioValues());
    // Null until a test assigns it or calls MakeService.
    std::shared_ptr<SaveLoadService> save;
};

TEST_F(SettingsServiceTest, InitializeCreatesTwoSilentSourcesThatSurviveSceneLoadsOnlyOnce)
{
    auto service = MakeService();

    struct Expected
    {
        const char* name;
        const char* group;
        const char* clip;
        bool playOnAwake;
        bool loop;
        float volume;
    };
    const Expected sources[] = {{"Sound", "Sfx", "Click", false, false, 0.8f},
                                {"Music", "Bgm", "Theme", true, true, 0.5f}};

    // Loading an empty scene would remove sources that are not kept across loads, and the second
    // Initialize would add a second pair if it did not recognise the first. Finding exactly one
    // object of each name afterwards rules out both.
    runtime.Scenes().Register("Other", [](Engine::Runtime&) {});
    runtime.Scenes().LoadSceneAsync("Other");
    host.StepFrames(2);
    service->Initialize();

    for (const Expected& e : sources)
    {
        SCOPED_TRACE(e.name);
        const std::vector<Engine::GameObject*> objects = ObjectsNamed(e.name);
        ASSERT_THAT(objects, SizeIs(1));
        const auto audio = objects[0]->GetComponents<Engine::Audio::AudioSource>();
        ASSERT_THAT(audio, SizeIs(1));
        EXPECT_EQ(audio[0]->OutputAudioMixerGroup()->Name(), e.group);
        EXPECT_EQ(audio[0]->Clip()->Name(), e.clip);
        EXPECT_EQ(audio[0]->PlayOnAwake(), e.playOnAwake);
        EXPECT_EQ(audio[0]->Loop(), e.loop);
        EXPECT_EQ(audio[0]->SpatialBlend(), 0.0f);
        EXPECT_FLOAT_EQ(audio[0]->Volume(), e.volume);
    }
    // The music source is set to play on awake, yet Initialize must start no voice; that is left
    // to ApplySettings.
    EXPECT_THAT(backend.Voices(), IsEmpty());
    // One count comes from MakeService and one from the repeated call above: unlike the sources,
    // haptics are initialised on each call.
    EXPECT_EQ(haptics.InitializeCount(), 2);
    EXPECT_FALSE(Vibrates(*service));
}

TEST_F(SettingsServiceTest, ApplySettingsPutsTheStoredSwitchesIntoForceAndStartsTheMusic)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> saveText;
        float musicLevel;
        float soundLevel;
        bool vibrates;
    };
    // A switch whose key is absent from the save text loads as off, whereas having no save file at
    // all gives all switches on.
    const Case cases[] = {
        {"a new save", std::nullopt, 0.0f, 0.0f, true},
        {"music off", R"({"IsSoundOn":true,"IsVibrationOn":true})", -80.0f, 0.0f, true},
        {"sound and vibration off", R"({"IsMusicOn":true})", 0.0f, -80.0f, false},
        {"everything off", "{}", -80.0f, -80.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto service = MakeService(c.saveText);
        // A copy, so that the later comparison can reveal a change made by ApplySettings.
        const SaveDto stored = save->Dto();
        // Addresses are kept instead of values: the event must fire exactly once and pass the save
        // service's own record, not a copy.
        std::vector<const SaveDto*> raised;
        service->UpdateSettings.Add(this, 0, [&](const SaveDto& dto) { raised.push_back(&dto); });
        const std::size_t voicesBefore = backend.Voices().size();

        service->ApplySettings();

        EXPECT_EQ(MusicLevel(), c.musicLevel);
        EXPECT_EQ(SoundLevel(), c.soundLevel);
        EXPECT_EQ(Vibrates(*service), c.vibrates);
        EXPECT_EQ(save->Dto(), stored);
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(stored));
        EXPECT_THAT(raised, ElementsAre(&save->Dto()));

        // Voices of earlier cases remain in the backend, so the check is for one more than before,
        // and the newest is the music.
        ASSERT_THAT(backend.Voices(), SizeIs(voicesBefore + 1));
        const auto& music = backend.Voices().back();
        EXPECT_EQ(music.clip, "Theme");
        EXPECT_TRUE(music.loop);
        EXPECT_TRUE(music.playing);
    }
}

TEST_F(SettingsServiceTest, ApplySettingsWritesTheSaveOncePerSwitchAndNeedsNoListener)
{
    auto service = MakeService();
    // Drops anything logged during loading, so that the errors counted below come from
    // ApplySettings alone.
    runtime.GetLogger().ClearEntries();
    // Failed writes make saving countable: each one logs an error, so three errors mean three
    // writes, one per switch. The fixture's destructor clears the fault.
    Engine::Files::InjectWriteFault(Engine::Files::WriteStage::Write, EIO);

    service->ApplySettings();

    EXPECT_THAT(LogLines(Engine::LogLevel::Error), SizeIs(3));
    // A failed save must not keep the music from starting.
    EXPECT_TRUE(backend.Voices().back().playing);
}

TEST_F(SettingsServiceTest, ChangeSettingStoresAndAppliesTheInverseOfTheWidgetValue)
{
    struct Case
    {
        const char* name;
        ToggleType type;
        bool widgetIsOn;
        SaveDto expected; // from a new save, all switches on
        float musicLevel;
        float soundLevel;
        bool vibrates;
    };
    // The 2 and the last 3 match the final numbers of the BackStep entry and the first Shuffle
    // entry in DefaultSettingsValues, so keep them in step with those defaults.
    const SaveDto allOn{0, 0, true, true, true, 2, 0, 3};
    const auto with = [&](bool sound, bool music, bool vibration)
    {
        SaveDto dto = allOn;
        dto.IsSoundOn = sound;
        dto.IsMusicOn = music;
        dto.IsVibrationOn = vibration;
        return dto;
    };
    // The widget value is inverted before it is stored: a music widget that is on stores IsMusicOn
    // as false and takes the music level to -80. An invalid type changes no switch, but the save
    // is still written.
    const Case cases[] = {
        {"music widget on", ToggleType::Music, true, with(true, false, true), -80.0f, 0.0f, true},
        {"music widget off", ToggleType::Music, false, allOn, 0.0f, 0.0f, true},
        {"sound widget on", ToggleType::Sound, true, with(false, true, true), 0.0f, -80.0f, true},
        {"sound widget off", ToggleType::Sound, false, allOn, 0.0f, 0.0f, true},
        {"vibration widget on", ToggleType::Vibration, true, with(true, true, false), 0.0f, 0.0f, false},
        {"vibration widget off", ToggleType::Vibration, false, allOn, 0.0f, 0.0f, true},
        {"an invalid switch", ToggleType::Invalid, true, allOn, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto service = MakeService();
        service->ApplySettings();
        const std::size_t voices = backend.Voices().size();
        // ApplySettings has already written the file. Removing it proves that ChangeSetting writes
        // it again, even where the record stays the same.
        std::filesystem::remove(SavePath());

        service->ChangeSetting(c.type, c.widgetIsOn);

        EXPECT_EQ(save->Dto(), c.expected);
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(c.expected));
        EXPECT_EQ(MusicLevel(), c.musicLevel);
        EXPECT_EQ(SoundLevel(), c.soundLevel);
        EXPECT_EQ(Vibrates(*service), c.vibrates);
        // The music plays on, silenced or not, from where it was.
        ASSERT_THAT(backend.Voices(), SizeIs(voices));
        EXPECT_TRUE(backend.Voices().back().playing);
    }
}

TEST_F(SettingsServiceTest, TwoTapsOnASwitchWidgetRestoreTheSwitch)
{
    using Field = bool SaveDto::*;
    // Pointers to members let one loop read the switch that belongs to each type.
    const std::pair<ToggleType, Field> switches[] = {{ToggleType::Sound, &SaveDto::IsSoundOn},
                                                     {ToggleType::Music, &SaveDto::IsMusicOn},
                                                     {ToggleType::Vibration, &SaveDto::IsVibrationOn}};
    auto service = MakeService();
    service->ApplySettings();
    const std::string before = ReadSave();
    for (const auto& [type, field] : switches)
    {
        // The widget shows the inverse of the switch; a tap flips the widget and reports its new value.
        bool widget = !(save->Dto().*field);
        widget = !widget;
        // With the switch on, the widget starts false; the first tap reports true and stores
        // false, the second reports false and stores true.
        service->ChangeSetting(type, widget);
        EXPECT_FALSE(save->Dto().*field);
        widget = !widget;
        service->ChangeSetting(type, widget);
        EXPECT_TRUE(save->Dto().*field);
    }
    EXPECT_EQ(ReadSave(), before);
    EXPECT_EQ(MusicLevel(), 0.0f);
    EXPECT_EQ(SoundLevel(), 0.0f);
    EXPECT_TRUE(Vibrates(*service));
}

TEST_F(SettingsServiceTest, ClickSoundPlaysEvenWithSoundSwitchedOff)
{
    // IsSoundOn is missing from the text, so sound loads as off while music is on.
    auto service = MakeService(R"({"IsMusicOn":true})");
    service->ApplySettings();

    service->PlayOneShot();

    const auto& click = backend.Voices().back();
    EXPECT_EQ(click.clip, "Click");
    EXPECT_FALSE(click.loop);
    // The click still gets a voice; only its gain is silenced. The match is exact: -80 taken as
    // plain decibels would leave 0.8 × 0.0001 = 0.00008, which would fail here.
    EXPECT_EQ(click.gain, 0.0f);
    EXPECT_TRUE(backend.Voices().front().playing); // the music was not interrupted
}

TEST_F(SettingsServiceTest, VibrationLastsTheConfiguredLength)
{
    auto service = MakeService();
    // Needed first, since vibration stays off after Initialize alone. The single expected entry
    // also shows that ApplySettings does not vibrate by itself.
    service->ApplySettings();
    service->PlayVibration();
    EXPECT_THAT(haptics.Vibrations(), ElementsAre(VIBRATION_MS));
}

TEST_F(SettingsServiceTest, AudioNameMissingFromTheRegistryIsRefusedNamingTheSetting)
{
    using Values = Game::Data::Settings::AudioSettings::Values;
    struct Case
    {
        const char* setting;
        std::function<void(Values&)> breakIt;
    };
    const Case cases[] = {
        {"AudioSettings.SoundMixerGroup", [](Values& v) { v.SoundMixerGroup = "Nope"; }},
        {"AudioSettings.MusicMixerGroup", [](Values& v) { v.MusicMixerGroup = "Nope"; }},
        {"AudioSettings.SoundClip", [](Values& v) { v.SoundClip = "Nope"; }},
        {"AudioSettings.MusicClip", [](Values& v) { v.MusicClip = "Nope"; }},
    };
    // One save service is enough for all the cases, because each settings service is expected to
    // fail in its constructor.
    save = LoadedSaveService(settings);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        Values values = AudioValues();
        // Spoils one name and leaves the other three valid, so the error can only be about the
        // setting under test.
        c.breakIt(values);
        try
        {
            SettingsService service(save, SettingsWithAudio(values), registry);
            // Reached only if the constructor did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted";
        }
        catch (const Engine::Audio::AudioError& error)
        {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(c.setting), HasSubstr("'Nope'")));
        }
    }
}

TEST_F(SettingsServiceTest, MissingCollaboratorIsRefusedNamingTheParameter)
{
    save = LoadedSaveService(settings);
    struct Case
    {
        const char* parameter;
        std::shared_ptr<SaveLoadService> save;
        std::shared_ptr<const Engine::Audio::AudioRegistry> registry;
    };
    // Reads the fixture's `save`, which therefore has to be loaded before this table is built.
    // Each row leaves out one collaborator and supplies the other, so the reported parameter name
    // is unambiguous.
    const Case cases[] = {{"saveLoadService", nullptr, registry}, {"audioRegistry", save, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        try
        {
            SettingsService service(c.save, settings, c.registry);
            ADD_FAILURE() << "accepted";
        }
        catch (const Core::Extensions::ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
}

} // namespace
