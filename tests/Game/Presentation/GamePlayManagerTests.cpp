/*
 * Runs the game's start-up on a headless runtime and checks how it gets from the Loading window to
 * the Menu. StartUp wires the real save, timer, settings and ad services to a GamePlayManager. The
 * window machine writes its events to a journal, a counter records settings updates, and a
 * recording ad network keeps the banner calls. Tests then step frames and compare these records,
 * so both a missing step and a repeated one show up.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/GamePlayManager.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "CodeBase/Game/MVP/Presentation/Services/TimerService.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Engine/Ads/RecordingAdNetwork.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Game/Services/ServiceTestSupport.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using Core::Extensions::ArgumentNullException;
using Game::MVP::Presentation::Presenters::GamePlayManager;
using Game::MVP::Presentation::Services::SaveLoadService;
using Game::MVP::Presentation::Services::SettingsService;
using Game::MVP::Presentation::Services::TimerService;
using namespace Game::Shared::Windows;

// Level 3 lies above the banner's start level of 2, so a run that loads this save shows a banner,
// while a first run at level 0 does not.
const char* const LEVEL_3_SAVE =
    R"({"Level":3,"Gold":10,"IsSoundOn":true,"IsMusicOn":false,"IsVibrationOn":true,)"
    R"("ShuffleCount":1,"AddContainerCount":1,"BackStepCount":1})";

// The duration is the minimum time that Loading stays open, and the save name is the one the
// fixture's file helpers work with. The two Level 3 and Level 2 thresholds belong to different
// kinds of ad; only the banner's is checked here.
std::shared_ptr<const Game::Data::Settings::GameSettings> StartUpSettings(float loadDuration)
{
    auto values = GameTests::DefaultSettingsValues();
    values.JsonsSettings = Game::Data::Settings::JsonsSettings({loadDuration, GameTests::SAVE_NAME});
    values.AudioSettings =
        Game::Data::Settings::AudioSettings({"Sound", "Music", "Music", "Click", 0.8f, 0.5f, 40});
    auto ads = Game::Data::Settings::AdsSettings::Values{};
    ads.BannerLevelStart = 2;
    ads.InterstitialLevelStart = 3;
    ads.InterstitialLevelsCount = 2;
    values.AdsSettings = Game::Data::Settings::AdsSettings(ads);
    return GameTests::MakeSettings(values);
}

// The start-up's collaborators on a headless runtime; window events are journalled by name.
class GamePlayManagerTest : public GameTests::ServiceTest
{
protected:
    GamePlayManagerTest() { FreshWindows(); }

    // Replaces the window machine with one that has no open window and no history, then attaches
    // the journal to it. It must run before StartUp, which hands the current machine to the
    // manager.
    void FreshWindows()
    {
        fsm = std::make_shared<Core::Infrastructure::WindowsFsm::WindowFsm>();
        fsm->Set<Loading>();
        fsm->Set<Menu>();
        fsm->Set<Settings>();
        fsm->Set<Level>();
        fsm->Set<Win>();
        fsm->Opened().Add(this, 0, [this](std::type_index t) { journal.push_back("opened " + Name(t)); });
        fsm->Closed().Add(this, 0, [this](std::type_index t) { journal.push_back("closed " + Name(t)); });
    }

    // Windows other than Loading and Menu share the name "other", so an unexpected one still
    // breaks a journal comparison.
    static std::string Name(std::type_index type)
    {
        return type == typeid(Loading) ? "Loading" : type == typeid(Menu) ? "Menu" : "other";
    }

    // Builds and initialises the services in the main scene's hook order, the manager last.
    void StartUp(float loadDuration)
    {
        auto settings = StartUpSettings(loadDuration);
        save = std::make_shared<SaveLoadService>(settings);
        timer = std::make_shared<TimerService>(settings);
        settingsService = std::make_shared<SettingsService>(save, settings, registry);
        ads = std::make_shared<Game::Ads::AdService>(settings, save, network);
        // The counter is attached before any service is initialised, so an update raised during
        // start-up is counted as well.
        settingsService->UpdateSettings.Add(this, 1, [this](const Game::Data::SaveDto&) { ++applied; });
        ads->Initialize();
        save->Initialize();
        settingsService->Initialize();
        manager = std::make_shared<GamePlayManager>(save, fsm, timer, settingsService, ads);
        manager->Initialize();
    }

    int BannerShows() const { return static_cast<int>(network->BannerShowCalls().size()); }

    // Members are initialised in declaration order, so the backend has to stay above the registry,
    // which is loaded through it.
    Engine::Audio::NullAudioBackend& backend =
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
    std::shared_ptr<const Engine::Audio::AudioRegistry> registry =
        Engine::Audio::AudioRegistry::LoadFromContent(backend);
    std::shared_ptr<Engine::Ads::RecordingAdNetwork> network =
        std::make_shared<Engine::Ads::RecordingAdNetwork>();
    std::shared_ptr<Core::Infrastructure::WindowsFsm::WindowFsm> fsm;
    std::shared_ptr<SaveLoadService> save;
    std::shared_ptr<TimerService> timer;
    std::shared_ptr<SettingsService> settingsService;
    std::shared_ptr<Game::Ads::AdService> ads;
    std::shared_ptr<GamePlayManager> manager;
    std::vector<std::string> journal;
    int applied = 0;
};

using Journal = std::vector<std::string>;

TEST_F(GamePlayManagerTest, GoesOnOnceOnTheLaterReportAndNeverBeforeTheMinimumLoadingTime)
{
    struct Case
    {
        const char* name;
        bool withSaveFile;
        float loadDuration;
        int bannerShows; // the banner starts at level 2
    };
    for (const Case c : {Case{"first run", false, 0.5f, 0}, Case{"save file, long minimum", true, 0.5f, 1},
                         Case{"save file, no minimum", true, 0.0f, 1}})
    {
        SCOPED_TRACE(c.name);
        // The file is removed for each case, so a save left by the previous one cannot turn a
        // first run into a returning one.
        std::filesystem::remove(SavePath());
        if (c.withSaveFile)
            WriteSave(LEVEL_3_SAVE);
        // A new network starts with no recorded calls; otherwise the banner count would add up
        // across the cases.
        network = std::make_shared<Engine::Ads::RecordingAdNetwork>();
        FreshWindows();
        journal.clear();
        applied = 0;
        const double startedAt = runtime.GetTime().TimeSinceStart();

        StartUp(c.loadDuration);
        EXPECT_EQ(journal, Journal{"opened Loading"});
        // Stops on the first window event after Loading opens, so the clock read next gives the
        // moment the start-up moved on. The frame limit ends the wait if that never happens.
        ASSERT_TRUE(host.StepUntil([&] { return journal.size() > 1; }, GameTests::MAX_FRAMES));
        // The small margin absorbs rounding in the clock difference, so a change that falls
        // exactly on the minimum still passes.
        EXPECT_GE(runtime.GetTime().TimeSinceStart() - startedAt + 1e-6, c.loadDuration);
        // The extra frames give a second continuation time to appear; it would lengthen the
        // journal or raise the update and banner counts.
        host.StepFrames(60);

        // Compares the whole sequence, including both reports of Loading closing ahead of the
        // single Menu opening.
        EXPECT_EQ(journal, (Journal{"opened Loading", "closed Loading", "closed Loading", "opened Menu"}));
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(BannerShows(), c.bannerShows);
        EXPECT_EQ(save->Dto().Level, c.withSaveFile ? 3 : 0);
        // Loading stays at the bottom of the history, below the menu.
        ASSERT_NE(fsm->CurrentWindow(), nullptr);
        const auto& current = *fsm->CurrentWindow();
        EXPECT_EQ(std::type_index(typeid(current)), std::type_index(typeid(Menu)));
        // Closing the menu uncovers the window below it, and the machine reports that window as
        // opened again.
        fsm->CloseWindow();
        EXPECT_EQ(journal.back(), "opened Loading");
    }
}

TEST_F(GamePlayManagerTest, MissingCollaboratorIsRefusedInItsOwnTestOrder)
{
    StartUp(0.5f);
    struct Case
    {
        bool save, fsm, timer, settings, ads;
        const char* name;
    };
    // Several rows leave out more than one collaborator, and the name reported shows which check
    // comes first. Row two lacks both the window machine and the timer yet must name the timer.
    // Together the rows fix the order as save, timer, windows, settings, ads.
    const Case cases[] = {
        {false, false, false, false, false, "saveLoadService"},
        {true, false, false, true, true, "timerService"},
        {true, false, true, true, true, "windowFsm"},
        {true, true, true, false, false, "settingsService"},
        {true, true, true, true, false, "adService"},
    };
    for (const Case& c : cases)
    {
        try
        {
            GamePlayManager made(c.save ? save : nullptr, c.fsm ? fsm : nullptr, c.timer ? timer : nullptr,
                                 c.settings ? settingsService : nullptr, c.ads ? ads : nullptr);
            // Reached only if the constructor did not throw, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

TEST_F(GamePlayManagerTest, ReleasedManagerIsNotCalledBackByTheTimer)
{
    StartUp(0.5f);
    // Drops the fixture's reference while Loading is still waiting. The timer service lives on, so
    // a callback that still reached the manager would add window events to the journal.
    manager.reset();
    host.StepFrames(60);
    EXPECT_EQ(journal, Journal{"opened Loading"});
}

} // namespace
