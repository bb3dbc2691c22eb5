/*
 * Drives the advert service against a recording network and compares the calls, listeners and log
 * lines that result. A test prepares the network, builds the service with chosen thresholds, calls
 * Initialize, then alternates level wins with CheckAdShowing. Level progress lives in a save
 * service shared between the test and the advert service, so LevelUp on one side is seen by the
 * other. The recorded calls also keep the listeners and callbacks, which lets tests raise network
 * outcomes by hand, even after the service is gone.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "Engine/Ads/RecordingAdNetwork.h"
#include "Game/Services/ServiceTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Engine::Ads::BannerPosition;
using Engine::Ads::RecordingAdNetwork;
using Game::Ads::AdService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* GAME_ID = "game-7";
constexpr const char* BANNER = "Banner_Test";
constexpr const char* INTERSTITIAL = "Interstitial_Test";

// Tests fill this by position, as in {100, 0, 2}, so the order of the fields matters: banner
// start, interstitial start, then the number of finishes passed over.
struct Thresholds
{
    std::int32_t bannerLevelStart = 2;
    std::int32_t interstitialLevelStart = 0;
    std::int32_t interstitialLevelsCount = 2;
};

class AdServiceTest : public GameTests::ServiceTest
{
protected:
    // Uses whatever network and settings are current, so a test must configure or replace the
    // network before calling this. It also replaces save, which cuts earlier services off from
    // later LevelUp calls.
    std::shared_ptr<AdService> MakeService(const Thresholds& thresholds = {})
    {
        auto values = GameTests::DefaultSettingsValues();
        // Arguments are positional and come in pairs, the second of each pair being the iOS id.
        // The tests expect the first of each pair to reach the network.
        values.AdsSettings = Game::Data::Settings::AdsSettings(
            {GAME_ID, "ios-game", BANNER, "ios-banner", INTERSTITIAL, "ios-interstitial",
             thresholds.bannerLevelStart, thresholds.interstitialLevelStart,
             thresholds.interstitialLevelsCount});
        auto settings = GameTests::MakeSettings(values);
        save = LoadedSaveService(settings);
        return std::make_shared<AdService>(settings, save, network);
    }

    // A new network and a service initialised on it, from a new save record.
    std::shared_ptr<AdService> FreshService(const Thresholds& thresholds)
    {
        // Without this a later case would load the level reached by the previous one, and its
        // thresholds would be met too early.
        std::filesystem::remove(SavePath());
        network = std::make_shared<RecordingAdNetwork>();
        auto service = MakeService(thresholds);
        service->Initialize();
        return service;
    }

    // Plays `steps`: 'W' a won level, then CheckAdShowing(true); 'C' CheckAdShowing(false) without a win.
    // Returns 'X' for each step after which `requests` grew, '.' for the others.
    std::string Play(AdService& service, const std::string& steps,
                     const std::function<std::size_t()>& requests)
    {
        std::string grew;
        for (char step : steps)
        {
            // Taken before the win as well as the check, so a request made by either marks the
            // step. The result has one character per step.
            const std::size_t before = requests();
            if (step == 'W')
                save->LevelUp();
            service.CheckAdShowing(step == 'W');
            grew += requests() > before ? 'X' : '.';
        }
        return grew;
    }

    // Filters by level, so entries of other levels are not seen here; tests that must exclude
    // those look at the logger's entries directly.
    std::vector<std::string> InfoLines() { return LogLines(Engine::LogLevel::Info); }

    // The test keeps its own share of the network, so the recorded calls stay readable after the
    // service is destroyed.
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService> save;
};

TEST_F(AdServiceTest, InitializeStartsTheNetworkOnlyWhenNeededAndAlwaysRequestsBothAdverts)
{
    struct Case
    {
        const char* name;
        bool initialized;
        bool supported;
        std::vector<std::string> calls;
    };
    // The expected order shows the short cut: support is asked about only when the network is not
    // yet initialised, and Initialize follows only if it is supported. Both load requests are made
    // in all three cases.
    const Case cases[] = {
        {"a fresh network",
         false,
         true,
         {"IsInitialized", "IsSupported", "Initialize", "BannerLoad", "Load"}},
        {"already initialised", true, true, {"IsInitialized", "BannerLoad", "Load"}},
        {"unsupported", false, false, {"IsInitialized", "IsSupported", "BannerLoad", "Load"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        network = std::make_shared<RecordingAdNetwork>();
        network->SetInitialized(c.initialized);
        network->SetSupported(c.supported);
        runtime.GetLogger().ClearEntries();
        auto service = MakeService();

        service->Initialize();

        EXPECT_EQ(network->Calls(), c.calls);
        // Runs no times in the cases that expect no Initialize call; the call list above already
        // covers their absence.
        for (const auto& call : network->InitializeCalls())
        {
            EXPECT_EQ(call.gameId, GAME_ID);
            EXPECT_TRUE(call.testMode);
            // The network holds the listener weakly, so it has to be locked before it can be
            // compared with the service.
            EXPECT_EQ(call.listener.lock().get(), service.get());
        }
        ASSERT_THAT(network->BannerLoadCalls(), SizeIs(1));
        EXPECT_EQ(network->BannerLoadCalls()[0].placementId, BANNER);
        ASSERT_THAT(network->LoadCalls(), SizeIs(1));
        EXPECT_EQ(network->LoadCalls()[0].placementId, INTERSTITIAL);
        EXPECT_EQ(network->LoadCalls()[0].listener.lock().get(), service.get());
        EXPECT_THAT(InfoLines(), ElementsAre(std::string("Loading Ad: ") + INTERSTITIAL));
    }
}

TEST_F(AdServiceTest, InterstitialFollowsEveryCountedFinishAfterTheConfiguredNumberPassedOver)
{
    // Steps and results as Play takes and gives them.
    struct Case
    {
        const char* name;
        std::int32_t levelStart;
        std::int32_t levelsCount;
        std::string steps;
        std::string shown;
    };
    // A count of N passes over N finishes and shows on the next. With count 1, WCCWCWW passes over
    // the first win, shows on the second at the fourth step, passes over the third and shows on
    // the fourth, giving ...X..X. With start 3 the first two wins are not counted, so the third is
    // the first to show.
    const Case cases[] = {
        {"count 0: after every finish", 0, 0, "WWWW", "XXXX"},
        {"count 2: every third finish", 0, 2, "WWWWWWWWW", "..X..X..X"},
        {"negative count: never", 0, -1, "WWWWWW", "......"},
        {"checks without a finish do not count", 0, 1, "WCCWCWW", "...X..X"},
        {"finishes below the start are not counted", 3, 0, "WWWWW", "..XXX"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A banner start of 100 is far beyond the nine wins of the longest case, so banners stay
        // out of this test.
        auto service = FreshService({100, c.levelStart, c.levelsCount});
        const std::string shown = Play(*service, c.steps, [&] { return network->ShowCalls().size(); });
        EXPECT_EQ(shown, c.shown);

        // Each show asks for the next interstitial at once.
        const auto shows = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), 'X'));
        // Initialize makes one load request and each show adds another. For ..X..X..X that is 1 +
        // 3 = 4.
        EXPECT_THAT(network->LoadCalls(), SizeIs(1 + shows));
        for (const auto& call : network->ShowCalls())
        {
            EXPECT_EQ(call.placementId, INTERSTITIAL);
            EXPECT_EQ(call.listener.lock().get(), service.get());
        }
    }
}

TEST_F(AdServiceTest, ShowingLogsThenRequestsTheNextInterstitial)
{
    // With start 0 and count 0 the first finish already shows an interstitial.
    auto service = MakeService({100, 0, 0});
    service->Initialize();
    // Drops the loading line that Initialize wrote, so only the lines of the show remain.
    runtime.GetLogger().ClearEntries();

    save->LevelUp();
    service->CheckAdShowing(true);

    EXPECT_THAT(InfoLines(), ElementsAre(std::string("Showing Ad: ") + INTERSTITIAL,
                                         std::string("Loading Ad: ") + INTERSTITIAL));
    const std::vector<std::string>& calls = network->Calls();
    // Guards the iterator arithmetic below, which needs at least two calls. Only the last two
    // matter, since Initialize has recorded its own calls before them.
    ASSERT_THAT(calls, SizeIs(::testing::Ge(2u)));
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()), ElementsAre("Show", "Load"));
}

TEST_F(AdServiceTest, BannerIsRequestedOnceFromTheConfiguredLevel)
{
    struct Case
    {
        const char* name;
        std::int32_t bannerLevelStart;
        std::string steps;
        std::string requested;
    };
    // The level is compared at every check, won or not, so a start of 0 is met by the first C.
    // With start 2 the second win, at the third step of CWWWC, triggers the request, and the later
    // steps do not repeat it.
    const Case cases[] = {
        {"already reached at start-up", 0, "CCWC", "X..."},
        {"reached by the second win", 2, "CWWWC", "..X.."},
        {"never reached", 5, "CWWW", "...."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Interstitials show after every win with these values, but Play counts only banner
        // requests here.
        auto service = FreshService({c.bannerLevelStart, 0, 0});
        const std::string requested =
            Play(*service, c.steps, [&] { return network->BannerShowCalls().size(); });
        EXPECT_EQ(requested, c.requested);
        for (const auto& call : network->BannerShowCalls())
            EXPECT_EQ(call.placementId, BANNER);
        // One position is recorded per banner request, so the sizes must agree.
        EXPECT_THAT(network->BannerPositions(), SizeIs(network->BannerShowCalls().size()));
        for (BannerPosition position : network->BannerPositions())
            EXPECT_EQ(position, BannerPosition::BottomCenter);
        EXPECT_THAT(network->BannerHides(), IsEmpty());
    }
}

TEST_F(AdServiceTest, NetworkOutcomesAreLogged)
{
    auto service = MakeService({0, 0, 0});
    service->Initialize();
    // With a banner start of 0 this check requests the banner even without a win, so the banner
    // show callbacks used below exist.
    service->CheckAdShowing(false);
    runtime.GetLogger().ClearEntries();

    struct Case
    {
        const char* name;
        std::function<void()> raise;
        std::vector<std::string> lines;
    };
    // Each entry raises a recorded callback as the network would and lists the exact lines
    // expected. An empty list means the outcome must pass in silence.
    const Case cases[] = {
        {"initialisation complete",
         [&] { network->InitializeCalls()[0].listener.lock()->OnInitializationComplete(); },
         {"Advertising network initialization complete."}},
        {"initialisation failed",
         [&]
         {
             network->InitializeCalls()[0].listener.lock()->OnInitializationFailed(
                 Engine::Ads::InitializationError::InvalidArgument, "bad id");
         },
         {"Advertising network initialization failed: InvalidArgument - bad id"}},
        {"banner loaded", [&] { network->BannerLoadCalls()[0].options.loadCallback(); }, {"Banner loaded"}},
        {"banner failed",
         [&] { network->BannerLoadCalls()[0].options.errorCallback("no fill"); },
         {"Banner Error: no fill"}},
        {"advert outcomes",
         [&]
         {
             auto loader = network->LoadCalls()[0].listener.lock();
             loader->OnAdLoaded(INTERSTITIAL);
             loader->OnAdFailedToLoad(INTERSTITIAL, Engine::Ads::LoadError::NoFill, "none");
         },
         {}},
        {"banner show callbacks",
         [&]
         {
             const auto& options = network->BannerShowCalls()[0].options;
             options.showCallback();
             options.clickCallback();
             options.hideCallback();
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Entries from the previous case would otherwise be counted again.
        runtime.GetLogger().ClearEntries();
        c.raise();
        EXPECT_EQ(InfoLines(), c.lines);
        // InfoLines sees one level only. Comparing the total as well rules out an extra warning or
        // error.
        EXPECT_THAT(runtime.GetLogger().Entries(), SizeIs(c.lines.size()));
    }
}

TEST_F(AdServiceTest, NetworkCannotReachADestroyedService)
{
    auto service = MakeService({0, 0, 0});
    service->Initialize();
    service->CheckAdShowing(false);
    // Drops the last strong reference. The null locks below confirm that neither the network nor a
    // stored callback keeps the service alive.
    service.reset();
    runtime.GetLogger().ClearEntries();

    EXPECT_EQ(network->InitializeCalls()[0].listener.lock(), nullptr);
    EXPECT_EQ(network->LoadCalls()[0].listener.lock(), nullptr);
    // The network still holds these callbacks and may call them late. They must run without
    // touching the destroyed service and without logging.
    network->BannerLoadCalls()[0].options.loadCallback();
    network->BannerLoadCalls()[0].options.errorCallback("late");
    network->BannerShowCalls()[0].options.showCallback();
    EXPECT_THAT(runtime.GetLogger().Entries(), IsEmpty());
}

TEST_F(AdServiceTest, MissingNetworkIsRefused)
{
    // Must come before MakeService, which passes the current pointer to the constructor.
    network = nullptr;
    try
    {
        MakeService();
        // Reached only if construction did not throw. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "accepted";
    }
    catch (const Core::Extensions::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "adNetwork");
    }
}

} // namespace
