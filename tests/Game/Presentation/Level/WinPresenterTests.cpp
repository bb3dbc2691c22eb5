/*
 * Drives the win popup's presenter from a won level through the slide and Continue back to the
 * menu, checking what the player sees, which windows open and close, and when an advert is shown.
 * A test calls Build first, since the save must be loaded and the panel authored before the view
 * is constructed with its presenter; WinLevel then opens the popup. The slide advances as host
 * frames are stepped, so its start and end positions can be compared exactly.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/WinPresenter.h"
#include "Engine/Ads/RecordingAdNetwork.h"
#include "Engine/Di/Inject.h"
#include "Game/Presentation/Level/LevelScreensFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace
{

using Core::Extensions::ArgumentNullException;
using Engine::Vec3;
using Game::Data::SaveDto;
using Game::Elements::AnimationElements::MoveAnimation;
using Game::MVP::Presentation::Presenters::WinPresenter;
using Game::MVP::Presentation::Views::WinView;
using namespace Game::Shared::Windows;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

static_assert(Engine::Di::IsConstructibleByContainer<WinPresenter>);

constexpr Vec3 REST{0.0f, -1920.0f, 5.0f};
// Where the panel stands when Win is reported closed: back at rest, but with its depth dropped
// from 5 to 0.
constexpr Vec3 REST_AT_DEPTH_0{0.0f, -1920.0f, 0.0f};
constexpr Vec3 CENTRE{0.0f, 0.0f, 0.0f};
// A popup slide of 0.35 s lasts 21 frames of 1/60 s.
constexpr int SLIDE_FRAMES = 21;

// The win popup over a level being played, authored hidden with its panel resting below the screen at
// depth 5. The reward is 25 gold; an interstitial follows every finished level.
class WinPresenterTest : public GameTests::LevelScreensTest
{
protected:
    // Needs a view that has not been constructed yet. The popup is hidden before Construct, so a
    // test that later finds it shown knows the presenter did it.
    void Build(std::int32_t level, const std::string& headerTemplate = "Level _n\ncomplete!")
    {
        SaveDto dto;
        dto.Level = level;
        LoadSave(dto);
        adService = std::make_shared<Game::Ads::AdService>(settings, save, network);
        adService->Initialize();

        panel = &MakeImage("Panel", view->GetGameObject(), {}, {860, 1000}).GetGameObject();
        panel->GetTransform().SetLocalPosition(REST);
        panel->AddComponent<MoveAnimation>().Setup(0.35f, 0.0f);
        header = &MakeText("Header", *panel, {0, 300}, headerTemplate);
        reward = &MakeText("Reward", *panel, {0, 0}, "+?");
        continueButton = &MakeButton("Continue", *panel, {0, -300}, "Continue");
        view->SetHeaderText(header);
        view->SetGoldRewardText(reward);
        view->SetContinueButton(continueButton);
        view->SetPopup(&panel->GetTransform());
        view->SetAnimation(panel->GetComponent<MoveAnimation>());
        view->Hide();
        view->Construct(
            std::make_shared<WinPresenter>(view, windowFsm, settings, save, levelService, adService));
    }

    // Plays the saved level and wins it, as the board does: level and gold raised, then the popup.
    void WinLevel()
    {
        // Raising the save before announcing the win makes the header name the level just won: a
        // save at 0 reads 1 by the time the popup opens. The log is cleared last, so it holds just
        // what the test does next.
        Open<Menu>();
        levelService->PrepareLevelInvoke();
        save->LevelUp();
        levelService->WinLevel();
        windowLog.clear();
    }

    Vec3 PanelPosition() const { return panel->GetTransform().LocalPosition(); }

    std::shared_ptr<Engine::Ads::RecordingAdNetwork> network =
        std::make_shared<Engine::Ads::RecordingAdNetwork>();
    std::shared_ptr<Game::Ads::AdService> adService;
    Engine::Ref<WinView> view = MakeCanvasView<WinView>("Win", 10);
    Engine::GameObject* panel = nullptr;
    Engine::Ui::Text* header = nullptr;
    Engine::Ui::Text* reward = nullptr;
    Engine::Ui::Button* continueButton = nullptr;
};

TEST_F(WinPresenterTest, HeaderShowsTheLevelJustWonInEveryPlaceholderAndTheRewardLabelTheReward)
{
    struct Case
    {
        const char* name;
        std::int32_t levelBefore;
        const char* headerTemplate;
        const char* header;
    };
    // LevelUp adds one before the header is filled, so 6 gives 7 in both placeholders; a template
    // without _n is shown as it stands.
    const Case cases[] = {
        {"the first win", 0, "Level _n\ncomplete!", "Level 1\ncomplete!"},
        {"two placeholders", 6, "_n of _n", "7 of 7"},
        {"no placeholder", 2, "Well done!", "Well done!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(c.levelBefore, c.headerTemplate);

        WinLevel();

        EXPECT_TRUE(IsShown(view));
        EXPECT_TRUE(Sees(c.header));
        EXPECT_TRUE(Sees("25"));
        EXPECT_TRUE(IsCurrent<Level>());

        // Build authors a new panel and constructs the view again, so each case needs a fresh
        // view; the old one must be gone, or its popup would open as well.
        Engine::Destroy(view->GetGameObject());
        host.StepFrame();
        view = MakeCanvasView<WinView>("Win", 10);
    }
}

// The second win would still read Level 1 if the presenter took the label's current text as its
// template, because the first filling leaves no _n to replace.
TEST_F(WinPresenterTest, EveryOpeningFillsTheAuthoredTemplateAgain)
{
    Build(0);
    WinLevel();
    Tap(*continueButton);
    host.StepFrames(SLIDE_FRAMES);

    WinLevel();

    EXPECT_TRUE(Sees("Level 2\ncomplete!"));
}

TEST_F(WinPresenterTest, OpeningShowsThePopupAtOnceAndSlidesItFromRest)
{
    Build(0);

    WinLevel();
    EXPECT_TRUE(IsShown(view));
    EXPECT_EQ(PanelPosition(), REST);

    // One frame here and 20 below make up the 21 of the slide, which also takes the depth from 5
    // to 0.
    host.StepFrame();
    EXPECT_GT(PanelPosition().y, REST.y);
    EXPECT_LT(PanelPosition().y, 0.0f);
    host.StepFrames(SLIDE_FRAMES - 1);
    EXPECT_EQ(PanelPosition(), CENTRE);
}

TEST_F(WinPresenterTest, ContinueClosesWinSetsTheMarkReturnsToTheMenuThenCountsAFinishedLevel)
{
    Build(0);
    WinLevel();
    host.StepFrames(SLIDE_FRAMES);
    std::vector<std::string> seen;
    // Each entry records the win mark at the moment of the event, and the opening also the advert
    // count. That pins the order: Win closes unmarked, the mark is set, Level closes, Menu opens
    // with no advert yet, and the interstitial follows.
    windowFsm->Closed().Add(
        this, 1,
        [&](std::type_index window)
        { seen.push_back("close " + Name(window) + (levelService->IsWinLastLevel() ? ", marked" : "")); });
    windowFsm->Opened().Add(
        this, 1,
        [&](std::type_index window)
        {
            seen.push_back("open " + Name(window) + (levelService->IsWinLastLevel() ? ", marked" : "") +
                           ", adverts shown " + std::to_string(network->ShowCalls().size()));
        });

    Tap(*continueButton);

    EXPECT_THAT(seen, ElementsAre("close Win", "close Level, marked", "open Menu, marked, adverts shown 0"));
    ASSERT_THAT(network->ShowCalls(), SizeIs(1)); // an interstitial: the level counted as finished
    EXPECT_EQ(network->ShowCalls()[0].placementId, "Interstitial");
    EXPECT_TRUE(IsCurrent<Menu>());
    EXPECT_FALSE(IsShown(view));
}

TEST_F(WinPresenterTest, ContinueDuringTheSlideLeavesTheHiddenPopupToFinishItsMove)
{
    Build(0);
    WinLevel();
    host.StepFrames(5);
    // Sampled inside the Closed event, because a look after Tap comes too late: the panel is back
    // at rest as Win closes, and the slide has lifted it again by the time Tap returns.
    std::vector<Vec3> closedAt;
    windowFsm->Closed().Add(this, 1,
                            [&](std::type_index window)
                            {
                                if (window == typeid(Win))
                                    closedAt.push_back(PanelPosition());
                            });

    Tap(*continueButton); // the move goes on in the same frame
    EXPECT_FALSE(IsShown(view));
    EXPECT_THAT(closedAt, ElementsAre(REST_AT_DEPTH_0));
    EXPECT_GT(PanelPosition().y, REST.y);

    host.StepFrames(SLIDE_FRAMES);
    EXPECT_EQ(PanelPosition(), CENTRE);
    EXPECT_FALSE(IsShown(view));
    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
}

TEST_F(WinPresenterTest, OtherWindowsChangeNothingOnThePopup)
{
    Build(0);
    WinLevel();
    host.StepFrames(SLIDE_FRAMES);

    // Passing false opens Settings without closing Win. Loading was not opened in this test;
    // closing it must not be mistaken for closing Win.
    Open<Settings>(false);
    Close<Settings>();
    Close<Loading>();

    EXPECT_TRUE(IsShown(view));
    EXPECT_EQ(PanelPosition(), CENTRE);
    EXPECT_TRUE(Sees("Level 1\ncomplete!"));
}

TEST_F(WinPresenterTest, ViewDestroyedDuringTheSlideEndsItWithoutErrorOrTouchingTheView)
{
    Build(0);
    WinLevel();
    host.StepFrames(3);

    Engine::Destroy(view->GetGameObject()); // the presenter goes with it
    host.StepFrames(SLIDE_FRAMES);

    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
    EXPECT_NO_THROW(Close<Win>());
    EXPECT_NO_THROW(levelService->WinLevel());
}

TEST_F(WinPresenterTest, DisabledPresenterNoLongerFollowsTheWindowOrTheButton)
{
    Build(0);
    view->GetGameObject().SetActive(false);

    WinLevel();
    // Raised directly, as the inactive popup offers no button to tap. WinLevel has already emptied
    // the log, so a window entry found below would come from this click.
    continueButton->OnClick().Raise();

    EXPECT_FALSE(IsShown(view));
    EXPECT_THAT(windowLog, IsEmpty());
    EXPECT_FALSE(levelService->IsWinLastLevel());
}

TEST_F(WinPresenterTest, MissingCollaboratorIsRefusedNamingItInParameterOrder)
{
    Build(0);
    struct Case
    {
        int present; // how many of view, windowFsm, saveLoadService, levelService, adService are given
        const char* name;
    };
    for (const Case c : {Case{0, "view"}, Case{1, "windowFsm"}, Case{2, "saveLoadService"},
                         Case{3, "levelService"}, Case{4, "adService"}})
    {
        try
        {
            // Arguments up to the given count are supplied and the rest are null, so the first
            // null one must be named: with 2 present, it is the save. The settings argument is
            // null in every case and is not expected to be named.
            WinPresenter presenter(c.present > 0 ? view : Engine::Ref<WinView>(),
                                   c.present > 1 ? windowFsm : nullptr, nullptr,
                                   c.present > 2 ? save : nullptr, c.present > 3 ? levelService : nullptr,
                                   c.present > 4 ? adService : nullptr);
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

} // namespace
