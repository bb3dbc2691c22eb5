/*
 * Checks the click feedback on a button: a tap plays the click sound, then vibrates if the
 * settings allow it, and leaves the button's own handler working. The fixture builds a canvas with
 * one button and replaces the audio and haptics devices with recording ones. Inject makes a
 * settings service over an optional save and hands it to the element; ApplySettings on that
 * service then puts the saved switches into effect. Tests tap through the display and read the
 * voices started, the vibrations recorded and the handler's count.
 */
#include "CodeBase/Game/Elements/AudioElements/AudioElement.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Di/Inject.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/IHaptics.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Image.h"
#include "Game/Services/ServiceTestSupport.h"

#include <gmock/gmock.h>
#include <optional>

namespace
{

using Game::Elements::AudioElements::AudioElement;
using Game::MVP::Presentation::Services::SettingsService;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checked while compiling, so a Construct that injection cannot find or call stops the build.
static_assert(Engine::Di::HasInjectConstruct<AudioElement> &&
              Engine::Di::IsConstructCallable<AudioElement>());

constexpr std::int64_t VIBRATION_MS = 35;

// The clip and group names must match those Inject puts into the settings; the files are looked up
// under the content directory.
const char* const REGISTRY = R"({
  "Mixers": [ { "Name": "Main", "Parameters": { "SoundVolume": 0.0, "MusicVolume": 0.0 },
      "Groups": [ { "Name": "Sound", "VolumeParameter": "SoundVolume" },
                  { "Name": "Music", "VolumeParameter": "MusicVolume" } ] } ],
  "Clips": [ { "Name": "Click", "File": "Audio/Click.wav" }, { "Name": "Theme", "File": "Audio/Music.wav" } ]
})";

// Records each vibration with the number of sounds started before it, so the order shows.
class OrderedHaptics final : public Engine::Haptics::IHaptics
{
public:
    struct Vibration
    {
        std::int64_t milliseconds;
        std::size_t soundsBefore;
        friend bool operator==(const Vibration&, const Vibration&) = default;
    };

    // Keeps a reference, so the backend must outlive this device.
    explicit OrderedHaptics(const Engine::Audio::NullAudioBackend& backend) : _backend(backend) {}

    void Initialize() override {}
    void Vibrate(std::int64_t milliseconds) override
    {
        // The click counts as started if it came first: with one sound before the tap, a vibration
        // after the click records 2.
        vibrations.push_back({milliseconds, _backend.Voices().size()});
    }

    std::vector<Vibration> vibrations;

private:
    const Engine::Audio::NullAudioBackend& _backend;
};

void PrintTo(const OrderedHaptics::Vibration& v, std::ostream* out)
{
    *out << v.milliseconds << " ms after " << v.soundsBefore << " sounds";
}

// A button on a canvas carrying the click feedback, with a settings service on a loaded save.
class AudioElementTest : public GameTests::ServiceTest
{
protected:
    AudioElementTest()
    {
        display.AttachTo(host);
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        Engine::GameObject& object = Engine::GameObject::Create("PlayButton");
        object.GetTransform().SetParent(&canvas.GetTransform());
        object.GetTransform().SetSize({600.0f, 180.0f});
        object.AddComponent<Engine::Ui::Image>();
        button = &object.AddComponent<Engine::Ui::Button>();
        // Stands for the button's own work, to show that the feedback neither replaces nor blocks
        // it.
        button->OnClick().Add(this, 0, [this] { ++buttonClicks; });
        element = &object.AddComponent<AudioElement>();
    }

    // Injects a settings service made on a save file with `saveText`, if any, initialised as the
    // container does.
    std::shared_ptr<SettingsService> Inject(std::optional<std::string> saveText = std::nullopt)
    {
        if (saveText)
            WriteSave(*saveText);
        auto values = GameTests::DefaultSettingsValues();
        // Sound at full volume makes an audible click's expected gain 1.0; the music's 0.5
        // differs, so a mix-up of the two would show.
        values.AudioSettings = Game::Data::Settings::AudioSettings(
            {"Sound", "Music", "Theme", "Click", 1.0f, 0.5f, VIBRATION_MS});
        auto settings = GameTests::MakeSettings(values);
        auto service = std::make_shared<SettingsService>(LoadedSaveService(settings), settings, registry);
        service->Initialize();
        // May run again on the same element: the new service takes the old one's place, and a tap
        // still gives one click.
        element->Construct(service);
        return service;
    }

    void Tap()
    {
        display.TapOn(button->GetGameObject());
        host.StepFrame();
    }

    // Picks the clicks out of the started voices, so music does not count.
    std::vector<Engine::Audio::NullAudioBackend::Voice> Clicks() const
    {
        std::vector<Engine::Audio::NullAudioBackend::Voice> clicks;
        for (const auto& voice : backend.Voices())
            if (voice.clip == "Click")
                clicks.push_back(voice);
        return clicks;
    }

    Engine::Ui::HeadlessDisplay display{runtime};
    // Members are initialised in this order: the haptics device and the registry below both take
    // the backend, so it has to come before them.
    Engine::Audio::NullAudioBackend& backend =
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
    OrderedHaptics& haptics =
        runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<OrderedHaptics>(backend);
    std::shared_ptr<const Engine::Audio::AudioRegistry> registry = Engine::Audio::AudioRegistry::Parse(
        nlohmann::ordered_json::parse(REGISTRY), "Test/Audio.json", backend,
        [](const std::string& file) { return std::string(HUESTACK_CONTENT_DIR) + "/" + file; });
    Engine::Ui::Button* button = nullptr;
    AudioElement* element = nullptr;
    int buttonClicks = 0;
};

TEST_F(AudioElementTest, TapBeforeTheSwitchesAreAppliedClicksWithoutVibrating)
{
    // ApplySettings is left out on purpose: the click is heard even so, but vibration stays off
    // until the switches are applied.
    Inject();
    Tap();
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_TRUE(Clicks()[0].playing);
    EXPECT_THAT(haptics.vibrations, IsEmpty());
    EXPECT_EQ(buttonClicks, 1); // the widget still does its own work
}

TEST_F(AudioElementTest, TapGivesOneClickThenOneVibrationWhenVibrationIsOn)
{
    struct Case
    {
        const char* name;
        const char* save;
        float clickGain;
        bool vibrates;
    };
    // A switch missing from the save reads as false, which is how a row turns one off.
    for (const Case c :
         {Case{"everything on", R"({"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true})", 1.0f, true},
          Case{"sound off", R"({"IsMusicOn":true,"IsVibrationOn":true})", 0.0f, true},
          Case{"vibration off", R"({"IsSoundOn":true,"IsMusicOn":true})", 1.0f, false}})
    {
        SCOPED_TRACE(c.name);
        // Vibrations recorded for the previous case would otherwise be counted again. The voices
        // are not cleared, which is why the count is taken before the tap.
        haptics.vibrations.clear();
        auto service = Inject(std::string(c.save));
        service->ApplySettings(); // starts the music: one sound
        const std::size_t before = backend.Voices().size();

        Tap();

        // With sound off the click still starts a voice, only at gain 0, so the count rises in all
        // three cases.
        ASSERT_EQ(backend.Voices().size(), before + 1);
        EXPECT_EQ(backend.Voices().back().clip, "Click");
        EXPECT_FLOAT_EQ(backend.Voices().back().gain, c.clickGain);
        if (c.vibrates)
            EXPECT_THAT(haptics.vibrations, ElementsAre(OrderedHaptics::Vibration{VIBRATION_MS, before + 1}));
        else
            EXPECT_THAT(haptics.vibrations, IsEmpty());
    }
}

TEST_F(AudioElementTest, RapidTapsLayerTheirClicksAndEachVibrates)
{
    Inject()->ApplySettings();
    // Two taps without a frame between them, then one in a later frame, must give three clicks,
    // none cut short by the next.
    display.TapOn(button->GetGameObject());
    display.TapOn(button->GetGameObject());
    host.StepFrame();
    Tap();

    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 3u);
    for (const auto& click : clicks)
        EXPECT_TRUE(click.playing);
    EXPECT_EQ(haptics.vibrations.size(), 3u);
    EXPECT_EQ(buttonClicks, 3);
}

TEST_F(AudioElementTest, TapBeforeInjectionIsReportedAndTheWidgetStillActs)
{
    // Nothing was injected, so the element has no service: the tap must end up as one reported
    // error naming the object, without a click and without stopping the button's handler.
    Tap();
    EXPECT_THAT(runtime.UnhandledErrors(),
                ElementsAre(HasSubstr("'PlayButton' was tapped before injection")));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_THAT(Clicks(), IsEmpty());
}

} // namespace
