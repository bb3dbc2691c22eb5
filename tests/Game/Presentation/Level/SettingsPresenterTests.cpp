/*
 * Runs the settings popup on a headless display with a real settings service, from the saved
 * switches to the widgets and back. A widget shows the inverse of its switch, so a switch that is
 * on leaves its widget off. Build authors the popup and binds the presenter; BuildStarted also
 * applies the saved settings, which sets the widgets. The tests then open and close the window and
 * step frames to follow the panel's slide, or change widgets and check the save, the mixer and the
 * log.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/SettingsPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Di/Inject.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/RecordingHaptics.h"
#include "Engine/Ui/Toggle.h"
#include "Game/Presentation/Level/LevelScreensFixture.h"

#include <cerrno>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace
{

using Core::Extensions::ArgumentNullException;
using Engine::Vec3;
using Game::Data::SaveDto;
using Game::Data::Enums::ToggleType;
using Game::Elements::AnimationElements::MoveAnimation;
using Game::Elements::UiElements::SettingToggle;
using Game::MVP::Presentation::Presenters::SettingsPresenter;
using Game::MVP::Presentation::Services::SettingsService;
using Game::MVP::Presentation::Views::SettingsView;
using namespace Game::Shared::Windows;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

static_assert(Engine::Di::IsConstructibleByContainer<SettingsPresenter>);

// The depth of 5 is there to be told apart from 0: closing puts the panel back at this x and y but
// at depth 0, which the next constant stands for.
constexpr Vec3 REST{0.0f, -1920.0f, 5.0f};
constexpr Vec3 REST_AT_DEPTH_0{0.0f, -1920.0f, 0.0f};
constexpr Vec3 CENTRE{0.0f, 0.0f, 0.0f};
// A popup slide of 0.35 s lasts 21 frames of 1/60 s.
constexpr int SLIDE_FRAMES = 21;

// Sets the three switches and leaves the rest at its defaults, so two such records can be compared
// to see whether a switch differs.
SaveDto Switches(bool sound, bool music, bool vibration)
{
    SaveDto dto;
    dto.IsSoundOn = sound;
    dto.IsMusicOn = music;
    dto.IsVibrationOn = vibration;
    return dto;
}

// The settings popup on a loaded save and a real settings service, authored hidden, its panel resting
// below the screen at depth 5.
class SettingsPresenterTest : public GameTests::LevelScreensTest
{
protected:
    // Members are initialised in the order of their declaration, so `backend` has to stay declared
    // above `registry`, which is parsed with it here.
    SettingsPresenterTest() : registry(GameTests::LevelScreensAudioRegistry(backend)) {}

    // `types` are the widgets' switches from the top row down; every widget is authored `widgetsOn`.
    void Build(const SaveDto& dto, const std::vector<ToggleType>& types, bool widgetsOn)
    {
        LoadSave(dto);
        service = std::make_shared<SettingsService>(save, settings, registry);
        service->Initialize();

        // The panel is created at the centre and then moved to its rest position, from which the
        // first slide starts.
        panel = &MakeImage("Panel", view->GetGameObject(), {}, {860, 1000}).GetGameObject();
        panel->GetTransform().SetLocalPosition(REST);
        panel->AddComponent<MoveAnimation>().Setup(0.35f, 0.0f);
        closeButton = &MakeButton("Close", *panel, {330, 420}, "X");
        SettingsView::ToggleList toggles;
        for (std::size_t row = 0; row < types.size(); ++row)
        {
            // Rows are 200 apart from the top down: 200, 0 and -200 for three switches.
            const float y = 200.0f - 200.0f * static_cast<float>(row);
            MakeText("Label", *panel, {-200, y}, "Switch " + std::to_string(row));
            Engine::GameObject& widget = MakeImage("Switch", *panel, {250, y}, {160, 80}).GetGameObject();
            auto& toggle = widget.AddComponent<Engine::Ui::Toggle>();
            Engine::Ui::Image& check = MakeImage("Check", widget, {}, {60, 60});
            toggle.SetGraphic(&check);
            // Sets the authored state without raising a change, so building the popup does not
            // count as a player's switch.
            toggle.SetIsOnWithoutNotify(widgetsOn);
            // Added after the Toggle on the same object, because the component looks for it when
            // it is added and would not find a later one.
            auto& setting = widget.AddComponent<SettingToggle>();
            setting.SetType(types[row]);
            // Appended, never reset here, so a test that builds twice clears `switches` and
            // `checks` first.
            switches.push_back(&toggle);
            checks.push_back(&check);
            toggles.push_back(&setting);
        }
        view->SetCloseButton(closeButton);
        view->SetToggles(toggles);
        view->SetPopup(&panel->GetTransform());
        view->SetAnimation(panel->GetComponent<MoveAnimation>());
        view->Hide();
        view->Construct(std::make_shared<SettingsPresenter>(view, windowFsm, service));
    }

    // For three switches that are all on, every widget goes from its authored on to off.
    void BuildStarted(const SaveDto& dto)
    {
        Build(dto, {ToggleType::Sound, ToggleType::Music, ToggleType::Vibration}, true);
        service->ApplySettings();
    }

    Vec3 PanelPosition() const { return panel->GetTransform().LocalPosition(); }
    // Read from the mixer itself, so it shows what is in force and not just what is saved: 0 with
    // the sound on, -80 with it off.
    float SoundLevel() const { return *registry->Mixer("Effects")->GetFloat("SoundVolume"); }

    Engine::Audio::NullAudioBackend& backend =
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
    Engine::Haptics::RecordingHaptics& haptics =
        runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<Engine::Haptics::RecordingHaptics>();
    std::shared_ptr<const Engine::Audio::AudioRegistry> registry;
    std::shared_ptr<SettingsService> service;
    Engine::Ref<SettingsView> view = MakeCanvasView<SettingsView>("Settings", 10);
    Engine::GameObject* panel = nullptr;
    Engine::Ui::Button* closeButton = nullptr;
    std::vector<Engine::Ui::Toggle*> switches;
    std::vector<Engine::Ui::Image*> checks;
};

TEST_F(SettingsPresenterTest, StartUpShowsEachSwitchInvertedAndAWidgetItChangesStoresItsSwitchAgain)
{
    struct Case
    {
        const char* name;
        SaveDto dto;
        bool widgetsOn;
        std::vector<bool> widgets;
        // Counted through the errors logged by failing writes.
        std::size_t writes; // three of them the settings service's own
    };
    // Three writes always happen, plus one for each widget whose authored state differs from the
    // state to show. With all switches on and widgets authored on, three widgets change: 3 + 3 =
    // 6. With only the sound off and widgets authored off, just the sound widget changes: 3 + 1 =
    // 4.
    const Case cases[] = {
        {"all on, widgets authored on", Switches(true, true, true), true, {false, false, false}, 6},
        {"all on, widgets authored off", Switches(true, true, true), false, {false, false, false}, 3},
        {"sound off, widgets authored off", Switches(false, true, true), false, {true, false, false}, 4},
        {"all off, widgets authored on", Switches(false, false, false), true, {true, true, true}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        switches.clear();
        checks.clear();
        Build(c.dto, {ToggleType::Sound, ToggleType::Music, ToggleType::Vibration}, c.widgetsOn);
        // Drops what building has logged, so the error lines counted below come from ApplySettings
        // alone.
        runtime.GetLogger().ClearEntries();
        Engine::Files::InjectWriteFault(Engine::Files::WriteStage::Write, EIO); // each write logs its failure

        service->ApplySettings();

        // Lifted before the checks and before the next case, whose Build needs a working save
        // file.
        Engine::Files::ClearWriteFault();
        EXPECT_THAT(LogLines(Engine::LogLevel::Error), SizeIs(c.writes));
        const std::vector<bool> shown{switches[0]->IsOn(), switches[1]->IsOn(), switches[2]->IsOn()};
        EXPECT_EQ(shown, c.widgets);
        // The extra writes store the value that was already there: a widget set to off reports the
        // switch as on, so the record is unchanged.
        EXPECT_EQ(Switches(save->Dto().IsSoundOn, save->Dto().IsMusicOn, save->Dto().IsVibrationOn), c.dto);

        Engine::Destroy(view->GetGameObject());
        host.StepFrame();
        view = MakeCanvasView<SettingsView>("Settings", 10);
    }
}

TEST_F(SettingsPresenterTest, TappingASwitchWidgetPutsTheInverseIntoForceAndStoresIt)
{
    BuildStarted(Switches(true, true, true));
    Open<Settings>(false);
    // The panel rests below the screen, so its widgets can be tapped only after the slide has
    // brought it to the centre.
    host.StepFrames(SLIDE_FRAMES);
    ASSERT_FALSE(Sees(*checks[0]));

    Tap(*switches[0]);
    EXPECT_TRUE(Sees(*checks[0]));
    EXPECT_FALSE(save->Dto().IsSoundOn);
    EXPECT_EQ(SoundLevel(), -80.0f);
    // Reads the file back, because the record in memory would look right even if nothing had been
    // written.
    EXPECT_EQ(Game::Data::ReadSaveDto(Engine::Files::ReadAllText(folder.File(GameTests::LEVEL_SCREENS_SAVE)))
                  .Dto->IsSoundOn,
              false);

    Tap(*switches[0]);
    EXPECT_FALSE(Sees(*checks[0]));
    EXPECT_TRUE(save->Dto().IsSoundOn);
    EXPECT_EQ(SoundLevel(), 0.0f);
    EXPECT_TRUE(save->Dto().IsMusicOn);
}

TEST_F(SettingsPresenterTest, OpeningShowsTheViewAtOnceThenSlidesThePanelFromRestWithoutRefreshingTheWidgets)
{
    BuildStarted(Switches(true, true, true));
    save->SaveSetting(ToggleType::Sound, false); // not announced

    Open<Settings>(false);
    EXPECT_TRUE(IsShown(view));
    // Opening shows the view but does not move the panel; the first movement comes with the next
    // frame.
    EXPECT_EQ(PanelPosition(), REST);

    host.StepFrame();
    EXPECT_LT(PanelPosition().y, 0.0f);
    EXPECT_GT(PanelPosition().y, REST.y);
    // One frame has been stepped already, so these 20 complete the 21.
    host.StepFrames(SLIDE_FRAMES - 1);
    EXPECT_EQ(PanelPosition(), CENTRE);
    EXPECT_TRUE(Sees("Switch 0"));
    // The saved sound is off now, so a refresh would have turned this widget on. It is still off
    // because opening leaves the widgets alone.
    EXPECT_FALSE(switches[0]->IsOn());
}

TEST_F(SettingsPresenterTest, ClosingPutsThePanelBackAtRestAtDepthZero)
{
    BuildStarted(Switches(true, true, true));
    Open<Settings>(false);
    host.StepFrames(SLIDE_FRAMES);

    Close<Settings>();

    EXPECT_FALSE(IsShown(view));
    EXPECT_FALSE(Sees("Switch 0"));
    EXPECT_EQ(PanelPosition(), REST_AT_DEPTH_0);
    // Further frames make sure that no slide is left running to move the panel after the reset.
    host.StepFrames(5);
    EXPECT_EQ(PanelPosition(), REST_AT_DEPTH_0);
}

TEST_F(SettingsPresenterTest, PanelClosedMidSlideSlidesOnHiddenSoTheNextOpeningShowsNoSlide)
{
    BuildStarted(Switches(true, true, true));
    Open<Settings>(false);
    // Stops at 5 of 21 frames, well before the slide ends.
    host.StepFrames(5);

    Close<Settings>();
    EXPECT_FALSE(IsShown(view));
    EXPECT_EQ(PanelPosition(), REST_AT_DEPTH_0);
    // Closing resets the position but does not stop the slide, which carries the hidden panel on
    // to the centre.
    host.StepFrames(SLIDE_FRAMES);
    EXPECT_EQ(PanelPosition(), CENTRE);

    // The new slide starts from where the panel stands, which is already the centre, so one frame
    // later nothing has moved.
    Open<Settings>(false);
    host.StepFrame();
    EXPECT_EQ(PanelPosition(), CENTRE);
    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
}

TEST_F(SettingsPresenterTest, ReopeningDuringTheSlideSlidesAgainFromWhereThePanelStands)
{
    BuildStarted(Switches(true, true, true));
    Open<Settings>(false);
    host.StepFrames(5);
    Close<Settings>();
    host.StepFrame();
    const float closedAt = PanelPosition().y; // the first slide moves on from rest

    Open<Settings>(false);
    host.StepFrame();
    // Had reopening put the panel back at rest first, it could stand lower than before; it goes on
    // upwards instead.
    EXPECT_GT(PanelPosition().y, closedAt);
    // Twice the length of a slide, enough for both the first and the second to finish.
    host.StepFrames(2 * SLIDE_FRAMES);
    EXPECT_EQ(PanelPosition(), CENTRE);
    EXPECT_TRUE(IsShown(view));
    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
}

TEST_F(SettingsPresenterTest, CloseButtonClosesOnlyThePopupOverTheLevel)
{
    BuildStarted(Switches(true, true, true));
    Open<Level>();
    Open<Settings>(false);
    host.StepFrames(SLIDE_FRAMES);
    // Drops the two openings, so the log holds only what the close button causes.
    windowLog.clear();

    Tap(*closeButton);

    EXPECT_THAT(windowLog, ElementsAre("close Settings"));
    EXPECT_TRUE(IsCurrent<Level>());
    EXPECT_FALSE(IsShown(view));
}

TEST_F(SettingsPresenterTest, WidgetOfNoKnownSwitchIsLoggedOnceAndTheLaterWidgetsAreNotSet)
{
    // The unknown type sits in the middle so that a widget before it and one after it can be
    // compared.
    Build(Switches(true, true, true), {ToggleType::Sound, ToggleType::Invalid, ToggleType::Music}, true);
    runtime.GetLogger().ClearEntries();

    service->ApplySettings();

    // Only the first widget is set to the inverse of its switch. The pass ends at the unknown one,
    // so Music keeps its authored on although its saved switch would have turned it off.
    EXPECT_FALSE(switches[0]->IsOn());
    EXPECT_TRUE(switches[1]->IsOn());
    EXPECT_TRUE(switches[2]->IsOn());
    EXPECT_THAT(LogLines(Engine::LogLevel::Info), ElementsAre("Wrong Toggle Type!"));
    // The popup still opens after the interrupted pass.
    Open<Settings>(false);
    EXPECT_TRUE(IsShown(view));
}

TEST_F(SettingsPresenterTest, ViewDestroyedDuringTheSlideEndsItWithoutErrorOrTouchingTheView)
{
    BuildStarted(Switches(true, true, true));
    Open<Settings>(false);
    host.StepFrames(3);

    Engine::Destroy(view->GetGameObject()); // the presenter goes with it
    // Steps past the rest of the slide, giving it every chance to reach for the destroyed panel.
    host.StepFrames(SLIDE_FRAMES);

    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
    EXPECT_NO_THROW(Open<Settings>(false));
    EXPECT_NO_THROW(service->ApplySettings());
}

TEST_F(SettingsPresenterTest, DisabledPresenterReactsToNoWindowNoButtonAndNoWidget)
{
    BuildStarted(Switches(true, true, true));
    view->GetGameObject().SetActive(false);

    Open<Settings>(false);
    EXPECT_FALSE(IsShown(view));
    // Unlike SetIsOnWithoutNotify this raises the change, so a listening presenter would have
    // stored the sound as off.
    switches[0]->SetIsOn(true); // as a tap would
    EXPECT_TRUE(save->Dto().IsSoundOn);
    // Raised directly, because a button on an inactive object is not on the display to be tapped.
    closeButton->OnClick().Raise();
    EXPECT_THAT(windowLog, ElementsAre("open Settings"));
    service->ApplySettings();
    // The sound is still on, so a refresh would have turned this widget off again; that it stays
    // on shows that the settings event was ignored too.
    EXPECT_TRUE(switches[0]->IsOn());
}

TEST_F(SettingsPresenterTest, SwitchComponentWithoutAToggleReportsNothing)
{
    Engine::GameObject& widget = Engine::GameObject::Create("Switch");
    auto& setting = widget.AddComponent<SettingToggle>();
    auto& toggle = widget.AddComponent<Engine::Ui::Toggle>(); // added too late to be found
    int reports = 0;
    setting.ToggleChanged().Add(this, 0, [&](ToggleType, bool) { ++reports; });

    // Neither way of changing the value reports anything: the component has no toggle to set, and
    // it never began listening to the one added later.
    setting.SetValue(false);
    toggle.SetIsOn(true);

    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(reports, 0);
}

TEST_F(SettingsPresenterTest, MissingCollaboratorIsRefusedNamingItInParameterOrder)
{
    // Supplies the real save and service that the later cases are built from; without them
    // `service` would be null in every case.
    LoadSave(Switches(true, true, true));
    service = std::make_shared<SettingsService>(save, settings, registry);
    struct Case
    {
        bool withView;
        bool withFsm;
        bool withService;
        const char* name;
    };
    // The cases add one collaborator at a time in the constructor's order. The first lacks all
    // three and must still name only "view".
    for (const Case c : {Case{false, false, false, "view"}, Case{true, false, false, "windowFsm"},
                         Case{true, true, false, "settingsService"}})
    {
        try
        {
            SettingsPresenter presenter(c.withView ? view : Engine::Ref<SettingsView>(),
                                        c.withFsm ? windowFsm : nullptr, c.withService ? service : nullptr);
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

} // namespace
