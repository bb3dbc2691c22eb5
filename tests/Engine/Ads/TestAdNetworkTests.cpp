/*
 * Exercises the test advert network against a headless host and display, from initialisation
 * through loading to showing adverts and banners. Requests are answered in later frames, so a test
 * makes its requests, steps the host and then compares the recorder's lines, whose leading frame
 * numbers check order and timing at once. Taps go through the display, which shows whether an
 * advert covers the game and whether the strip reacts. The last tests cover listeners or networks
 * that disappear before their answers and the due time a sleeping host relies on.
 */
#include "Engine/Ads/TestAdNetwork.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace Engine::Ads;
using Engine::Vec2;

// These two placements are the ones the fixture's network is configured with; the tests use other
// names for placements it must refuse.
const std::string ADVERT = "Interstitial_Android";
const std::string BANNER = "Banner_Android";

// Writes every outcome as one line, with the frame it arrived in.
class Recorder final : public IInitializationListener, public ILoadListener, public IShowListener
{
public:
    explicit Recorder(Engine::Runtime& runtime) : _runtime(runtime) {}

    void OnInitializationComplete() override { Write("init complete"); }
    void OnInitializationFailed(InitializationError error, const std::string& message) override
    {
        Write("init failed " + std::string(ToString(error)) + ": " + message);
    }
    void OnAdLoaded(const std::string& placementId) override { Write("loaded " + placementId); }
    void OnAdFailedToLoad(const std::string& placementId, LoadError error,
                          const std::string& message) override
    {
        Write("load failed " + placementId + " " + std::string(ToString(error)) + ": " + message);
    }
    void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) override
    {
        Write("show failed " + placementId + " " + std::string(ToString(error)) + ": " + message);
    }
    void OnShowStart(const std::string& placementId) override { Write("show start " + placementId); }
    void OnShowClick(const std::string& placementId) override { Write("show click " + placementId); }
    void OnShowComplete(const std::string& placementId, ShowCompletionState state) override
    {
        Write("show complete " + placementId + " " + std::string(ToString(state)));
    }

    // The frame count is read when the outcome arrives, not when it was asked for. An advert
    // requested after frame 1 and shown in the next gives "2 show start Interstitial_Android", so
    // adding or removing a step in a test shifts the numbers it expects.
    void Write(const std::string& line)
    {
        lines.push_back(std::to_string(_runtime.GetTime().FrameCount()) + " " + line);
    }

    std::vector<std::string> lines;

private:
    // Held by reference, so the runtime has to outlive every recorder.
    Engine::Runtime& _runtime;
};

class TestAdNetworkTest : public ::testing::Test
{
protected:
    TestAdNetworkTest()
    {
        runtime.GetLogger().SetEcho(false);
        display.AttachTo(host);
    }

    // Initialised, with the interstitial and the banner loaded; the record starts empty.
    void Prepare()
    {
        // Loading may follow Initialize without a step between them, because initialisation is
        // answered first within the same frame. The answers arrive in frame 1, so the first step
        // after Prepare is frame 2, where the expected lines of the tests start.
        network.Initialize("Android game id", true, recorder);
        network.Load(ADVERT, recorder);
        network.BannerLoad(BANNER, {});
        host.StepFrame();
        recorder->lines.clear();
    }

    BannerOptions RecordingBannerOptions()
    {
        // The fields are filled by position: click, hide, show. The callbacks write to the same
        // recorder as the listeners, which puts banner and advert outcomes into one ordered list.
        return {[this] { recorder->Write("banner click"); }, [this] { recorder->Write("banner hide"); },
                [this] { recorder->Write("banner show"); }};
    }

    // Centre of the object's rectangle on the screen (origin top-left, y down).
    Vec2 ScreenCenter(const Engine::Ref<Engine::GameObject>& object)
    {
        return runtime.System<Engine::Ui::Screen>().RectOf(*object).Center();
    }

    // The runtime is declared first because the host, the display and the recorder are built from
    // it; members are destroyed in reverse order, so it also outlives the fixture's use of them.
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    Engine::Ui::HeadlessDisplay display{runtime};
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(runtime);
    // The first list names the placements that have an advert, the second those that have a
    // banner.
    TestAdNetwork network{{ADVERT}, {BANNER}};
};

TEST_F(TestAdNetworkTest, InitialisationCompletesAtTheNextFrame)
{
    network.Initialize("Android game id", true, recorder);
    // Checked before a frame runs, so an outcome delivered inside Initialize itself would fail
    // here.
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_TRUE(recorder->lines.empty());
    host.StepFrame();
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"1 init complete"});
}

TEST_F(TestAdNetworkTest, EmptyGameIdFailsInitialisation)
{
    network.Initialize("", true, recorder);
    // The failure arrives in frame 1; the second frame gives a repeated outcome the chance to show
    // up, and the record must still hold one line.
    host.StepFrames(2);
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_EQ(recorder->lines,
              std::vector<std::string>{"1 init failed InvalidArgument: The game id is empty"});
}

TEST_F(TestAdNetworkTest, LoadsAskedWithTheInitialisationSucceedOnlyForConfiguredPlacements)
{
    std::vector<std::string> banner;
    const BannerLoadOptions bannerOptions{[&] { banner.push_back("loaded"); },
                                          [&](const std::string& message) { banner.push_back(message); }};
    network.Load(ADVERT, recorder); // before initialisation was even asked
    network.Initialize("Android game id", true, recorder);
    network.Load(ADVERT, recorder);
    network.Load("Rewarded_Android", recorder);
    network.BannerLoad(BANNER, bannerOptions);
    network.BannerLoad("Banner_iOS", bannerOptions);
    EXPECT_TRUE(recorder->lines.empty());
    host.StepFrame();

    // Answers come in the order of the requests. The first Load is answered ahead of the
    // initialisation and fails, the second comes after it and succeeds, although both fall in
    // frame 1.
    EXPECT_EQ(
        recorder->lines,
        (std::vector<std::string>{
            "1 load failed Interstitial_Android NotInitialized: The network is not initialised; initialise "
            "it before loading",
            "1 init complete", "1 loaded Interstitial_Android",
            "1 load failed Rewarded_Android InvalidArgument: No test advert for the placement "
            "'Rewarded_Android'"}));
    // The banner callbacks are not told the placement, so the order identifies them: the first
    // entry answers Banner_Android, the second Banner_iOS.
    EXPECT_EQ(banner, (std::vector<std::string>{"loaded", "No test banner for the placement 'Banner_iOS'"}));
}

TEST_F(TestAdNetworkTest, ShowingAnAdvertThatIsNotLoadedReportsAFailureAndDrawsNothing)
{
    network.Show(ADVERT, recorder); // not initialised
    host.StepFrame();
    network.Initialize("Android game id", true, recorder);
    host.StepFrame();
    network.Show(ADVERT, recorder); // initialised, never loaded
    // Show reports a placement it was not configured with as NotReady, just like one that was not
    // loaded, whereas Load answers InvalidArgument for it.
    network.Show("Unknown", recorder);
    host.StepFrame();

    EXPECT_EQ(recorder->lines,
              (std::vector<std::string>{
                  "1 show failed Interstitial_Android NotInitialized: The network is not initialised",
                  "2 init complete",
                  "3 show failed Interstitial_Android NotReady: No advert is loaded for the placement "
                  "'Interstitial_Android'",
                  "3 show failed Unknown NotReady: No advert is loaded for the placement 'Unknown'"}));
    EXPECT_FALSE(network.Advert());
    EXPECT_FALSE(display.IsTextVisible(TestAdNetwork::ADVERT_TEXT));
}

TEST_F(TestAdNetworkTest, ShownAdvertBlocksTheGameAndATapClosesItWithStartThenComplete)
{
    // A game button on a canvas of its own counts its clicks, so a tap that passed through the
    // advert would show in playClicks.
    Engine::GameObject& screen = Engine::GameObject::Create("Game screen");
    screen.AddComponent<Engine::Ui::Canvas>();
    Engine::GameObject& play = Engine::GameObject::Create("Play");
    play.GetTransform().SetParent(&screen.GetTransform());
    play.GetTransform().SetSize({400.0f, 200.0f});
    play.AddComponent<Engine::Ui::Image>();
    int playClicks = 0;
    play.AddComponent<Engine::Ui::Button>().OnClick().Add(&playClicks, 0, [&] { ++playClicks; });
    Prepare();

    network.Show(ADVERT, recorder);
    host.StepFrame();
    EXPECT_TRUE(display.IsTextVisible(TestAdNetwork::ADVERT_TEXT));
    ASSERT_TRUE(network.Advert());
    EXPECT_TRUE(display.IsShown(*network.Advert()));

    network.Show(ADVERT, recorder); // a second show while it is up
    display.TapOn(play);            // lands on the advert, not on the game's button
    display.TapOn(play);
    // These are frames 3 to 5. The refusal of the second show arrives in frame 3 and the
    // completion in frame 4. The second tap must not add another completion, and frame 5 shows
    // that nothing follows.
    host.StepFrames(3);

    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(recorder->lines,
              (std::vector<std::string>{
                  "2 show start Interstitial_Android",
                  "3 show failed Interstitial_Android AlreadyShowing: Another advert is on the screen",
                  "4 show complete Interstitial_Android Completed"}));
    EXPECT_FALSE(network.Advert());
    EXPECT_FALSE(display.IsTextVisible(TestAdNetwork::ADVERT_TEXT));

    display.TapOn(play); // the game is reachable again
    // One step is enough for the game's own button, while closing the advert took two frames from
    // the tap to its outcome.
    host.StepFrame();
    EXPECT_EQ(playClicks, 1);
}

TEST_F(TestAdNetworkTest, AnAdvertIsShownOnceForEachLoad)
{
    Prepare();
    network.Show(ADVERT, recorder);
    host.StepFrame();
    display.TapAt({540.0f, 960.0f});
    // The completion arrives two frames after the tap, in frame 4, so the advert is gone before
    // the next Show and the refusal is NotReady instead of AlreadyShowing.
    host.StepFrames(2);
    network.Show(ADVERT, recorder);
    host.StepFrame();
    EXPECT_EQ(recorder->lines.back(),
              "5 show failed Interstitial_Android NotReady: No advert is loaded for the "
              "placement 'Interstitial_Android'");

    // A new load makes the placement showable again: it is answered in frame 6 and the show starts
    // in frame 7.
    network.Load(ADVERT, recorder);
    host.StepFrame();
    network.Show(ADVERT, recorder);
    host.StepFrame();
    EXPECT_EQ(recorder->lines.back(), "7 show start Interstitial_Android");
}

TEST_F(TestAdNetworkTest, BannerStripAppearsAtItsPosition)
{
    struct Case
    {
        BannerPosition position;
        Vec2 center; // on the screen, origin top-left, y down
    };
    // The centres fit a strip of 720 by 120 flush with the edges of a 1080 by 1920 screen. Left is
    // 720 / 2 = 360, right is 1080 - 360 = 720, top is 120 / 2 = 60 and bottom is 1920 - 60 =
    // 1860. A change of BANNER_SIZE therefore needs new numbers here.
    const Case cases[] = {
        {BannerPosition::BottomCenter, {540.0f, 1860.0f}}, {BannerPosition::TopCenter, {540.0f, 60.0f}},
        {BannerPosition::TopLeft, {360.0f, 60.0f}},        {BannerPosition::TopRight, {720.0f, 60.0f}},
        {BannerPosition::BottomLeft, {360.0f, 1860.0f}},   {BannerPosition::BottomRight, {720.0f, 1860.0f}},
        {BannerPosition::Center, {540.0f, 960.0f}},
    };
    Prepare();
    network.BannerSetPosition(BannerPosition::BottomCenter);
    network.BannerShow(BANNER, RecordingBannerOptions());
    host.StepFrame();
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"2 banner show"});
    EXPECT_TRUE(display.IsTextVisible(TestAdNetwork::BANNER_TEXT));

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.position)));
        network.BannerSetPosition(c.position); // moves the strip that is up
        host.StepFrame();
        ASSERT_TRUE(network.Banner());
        EXPECT_EQ(network.CurrentBannerPosition(), c.position);
        // The strip is looked up in the drawn frame by its id, so the test checks the rectangle
        // that reached the display and not merely the position that was stored.
        const auto* item = display.Frame().FindBySource(Engine::Ui::Screen::IdOf(*network.Banner()));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rect.Center(), c.center);
        EXPECT_EQ(item->rect.width, TestAdNetwork::BANNER_SIZE.x);
        EXPECT_EQ(item->rect.height, TestAdNetwork::BANNER_SIZE.y);
    }
}

TEST_F(TestAdNetworkTest, BannerTapIsAClickAndHidingRemovesTheStrip)
{
    Prepare();
    network.BannerShow(BANNER, RecordingBannerOptions());
    host.StepFrame();
    // The tap aims at the strip's current rectangle, so it does not depend on the default
    // position. The click arrives two frames later, in frame 4, hence the two steps before hiding.
    display.TapAt(ScreenCenter(network.Banner()));
    host.StepFrames(2);
    network.BannerHide(false);
    host.StepFrame();
    EXPECT_EQ(recorder->lines,
              (std::vector<std::string>{"2 banner show", "4 banner click", "5 banner hide"}));
    EXPECT_FALSE(network.Banner());
    EXPECT_FALSE(display.IsTextVisible(TestAdNetwork::BANNER_TEXT));

    network.BannerShow(BANNER, RecordingBannerOptions()); // still loaded after a plain hide
    host.StepFrame();
    EXPECT_TRUE(display.IsTextVisible(TestAdNetwork::BANNER_TEXT));
}

TEST_F(TestAdNetworkTest, DestroyedOrNeverLoadedBannerIsNotShown)
{
    Prepare();
    network.BannerShow(BANNER, RecordingBannerOptions());
    // Passing true unloads the banner as well as hiding it, so the second show is refused until
    // another BannerLoad; a plain hide with false keeps it loaded.
    network.BannerHide(true);
    network.BannerShow(BANNER, RecordingBannerOptions());
    network.BannerShow("Banner_iOS", RecordingBannerOptions());
    host.StepFrame();
    EXPECT_FALSE(network.Banner());
    EXPECT_FALSE(display.IsTextVisible(TestAdNetwork::BANNER_TEXT));
    // None of the three banner callbacks reports a failure, so the refusal is looked for in the
    // log.
    EXPECT_TRUE(runtime.GetLogger().Contains("The banner of the placement 'Banner_Android' is not loaded"));
    EXPECT_TRUE(runtime.GetLogger().Contains("The banner of the placement 'Banner_iOS' is not loaded"));
}

TEST_F(TestAdNetworkTest, OutcomesForGoneListenersOrAGoneNetworkAreDropped)
{
    auto gone = std::make_shared<Recorder>(runtime);
    network.Initialize("Android game id", true, gone);
    // The network holds no claim on its listener, so this destroys it before the answer is due.
    gone.reset();
    {
        TestAdNetwork shortLived{{ADVERT}, {BANNER}};
        shortLived.Initialize("Android game id", true, recorder);
        shortLived.BannerLoad(BANNER, {});
        // This frame initialises both networks, and the one recorded line comes from the
        // short-lived one because the other's listener is gone.
        host.StepFrame();
        // The load and the banner show are still unanswered when the block ends and destroys the
        // network. The two frames after it would deliver their outcomes, or still draw the strip,
        // if anything of them had survived.
        shortLived.Load(ADVERT, recorder);
        shortLived.BannerShow(BANNER, RecordingBannerOptions());
        EXPECT_TRUE(shortLived.Banner());
    }
    host.StepFrames(2);
    // Losing the listener drops the message, not the result: the network still becomes
    // initialised.
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"1 init complete"}); // the short-lived network's
    EXPECT_FALSE(display.IsTextVisible(TestAdNetwork::BANNER_TEXT));
}

} // namespace

namespace
{

// Each outcome arrives at a later frame: until it has, that frame is due for a host that sleeps.
TEST_F(TestAdNetworkTest, APendingOutcomeMakesTheNextFrameDue)
{
    // An idle frame brings the runtime to rest first, so the DUE_NOW below comes from the request.
    // It also moves the first outcome to frame 2.
    host.StepFrame();
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
    network.Initialize("Android game id", true, recorder);
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NOW);
    host.StepFrame();
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"2 init complete"});
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
    network.BannerLoad(BANNER, {});
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NOW);
    // The load is answered here, in frame 3, so that nothing else is pending when BannerShow makes
    // the next frame due.
    host.StepFrame();
    network.BannerShow(BANNER, RecordingBannerOptions());
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NOW);
    host.StepFrame();
    EXPECT_EQ(recorder->lines.back(), "4 banner show");
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
}

} // namespace
