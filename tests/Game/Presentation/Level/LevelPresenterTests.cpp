/*
 * Taps a level screen's buttons on a headless display and checks what a real LevelPresenter makes
 * of it. Build loads a save, authors the widgets and constructs the presenter from the view, the
 * window machine, the save and the level service; PlayLevel then opens the level and empties both
 * logs. Results are read from the display, from `board`, which collects the level service's
 * commands, and from `windowLog`. Build has to run before PlayLevel, because the level service
 * does not exist until a save is loaded.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"
#include "Engine/Di/Inject.h"
#include "Game/Presentation/Level/LevelScreensFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace
{

using Core::Extensions::ArgumentNullException;
using Game::Data::SaveDto;
using Game::Data::Enums::BoosterType;
using Game::MVP::Presentation::Presenters::LevelPresenter;
using Game::MVP::Presentation::Views::LevelView;
using namespace Game::Shared::Windows;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checked while compiling, so a constructor the container cannot resolve stops the build instead
// of failing at run time.
static_assert(Engine::Di::IsConstructibleByContainer<LevelPresenter>);

// `level` counts from zero while the screen counts from one: Record(2, 140, 2) is shown as "Level
// 3". `stock` is given to all three boosters alike.
SaveDto Record(std::int32_t level, std::int32_t gold, std::int32_t stock)
{
    SaveDto dto;
    dto.Level = level;
    dto.Gold = gold;
    dto.ShuffleCount = stock;
    dto.AddContainerCount = stock;
    dto.BackStepCount = stock;
    return dto;
}

// The level screen's head-up display over a stand-in board that records the level service's commands.
// Boosters: Shuffle unlocks on the level shown as 3, AddContainer on 5, BackStep from the start.
class LevelPresenterTest : public GameTests::LevelScreensTest
{
protected:
    // Fills the current `view` and binds it to a new presenter. A view takes one Build; a test
    // that builds again first destroys the view and makes another.
    void Build(const SaveDto& dto)
    {
        // Comes first because it replaces `save` and `levelService`; the boosters and the
        // presenter below must receive the new ones.
        LoadSave(dto);
        Engine::GameObject& root = view->GetGameObject();
        exitButton = &MakeButton("Exit", root, {-420, 840}, "Back");
        settingsButton = &MakeButton("SettingsButton", root, {-180, 840}, "Settings");
        levelText = &MakeText("LevelText", root, {0, 720}, "Level ?");
        goldText = &MakeText("GoldText", root, {380, 720}, "?");
        restartButton = &MakeButton("Restart", root, {420, 580}, "Restart");
        shuffle = MakeBooster(BoosterType::Shuffle, root, {-300, -620});
        backStep = MakeBooster(BoosterType::BackStep, root, {0, -620});
        addContainer = MakeBooster(BoosterType::AddContainer, root, {300, -620});
        shuffleHint = &MakeText("ShuffleHint", root, {-150, -400}, "Tap a container to shuffle it");
        cancelButton = &MakeButton("Cancel", root, {300, -400}, "Cancel");

        // The widgets are handed over before Construct, since binding the presenter already uses
        // the buttons and throws when one is absent.
        view->SetExitButton(exitButton);
        view->SetSettingsButton(settingsButton);
        view->SetRestartButton(restartButton);
        view->SetCancelButton(cancelButton);
        view->SetLevelText(levelText);
        view->SetBoosterButtons({shuffle.element, backStep.element, addContainer.element});
        view->SetGoldText(goldText);
        view->SetShuffleObjects({&shuffleHint->GetGameObject(), &cancelButton->GetGameObject()});
        view->Construct(std::make_shared<LevelPresenter>(view, windowFsm, save, levelService));

        // These listeners belong to the level service that LoadSave has just created, so each
        // Build has to add them again.
        levelService->PrepareLevel().Add(this, 0, [this] { board.push_back("deal"); });
        levelService->PrepareShuffle().Add(
            this, 0, [this](bool armed) { board.push_back(armed ? "arm shuffle" : "disarm shuffle"); });
        levelService->UnlockContainer().Add(this, 0, [this] { board.push_back("unlock container"); });
        levelService->BackLastStep().Add(this, 0, [this] { board.push_back("step back"); });
    }

    // From the menu, as the menu's play button does.
    void PlayLevel()
    {
        Open<Menu>();
        levelService->PrepareLevelInvoke();
        host.StepFrame();
        // Opening the level has itself put a "deal" on the board and window changes in the log.
        // Both are dropped, so the lists a test expects hold only what it does afterwards.
        board.clear();
        windowLog.clear();
    }

    Engine::Ref<LevelView> view = MakeCanvasView<LevelView>("Level");
    Engine::Ui::Button* exitButton = nullptr;
    Engine::Ui::Button* settingsButton = nullptr;
    Engine::Ui::Button* restartButton = nullptr;
    Engine::Ui::Button* cancelButton = nullptr;
    Engine::Ui::Text* levelText = nullptr;
    Engine::Ui::Text* goldText = nullptr;
    Engine::Ui::Text* shuffleHint = nullptr;
    BoosterWidgets shuffle{};
    BoosterWidgets backStep{};
    BoosterWidgets addContainer{};
    // Commands in the order the level service raised them, which lets a test check order as well
    // as content.
    std::vector<std::string> board;
};

TEST_F(LevelPresenterTest, OpeningShowsTheLevelNumberGoldAndBoostersWithTheShuffleHintHidden)
{
    struct Case
    {
        const char* name;
        SaveDto dto;
        const char* level;
        const char* gold;
        // Text on the Shuffle booster itself, not the `shuffleHint` object that appears while the
        // board is armed.
        const char* shuffleHint;
    };
    // Stored level 0 is shown as 1, below Shuffle's unlock level 3, so its booster shows the
    // unlock text. Stored level 2 is shown as 3, which is just enough. AddContainer needs 5 and
    // stays locked in both cases.
    const Case cases[] = {
        {"a new save", Record(0, 0, 2), "Level 1", "0", "Unlock at\n3 level"},
        {"further on", Record(2, 140, 2), "Level 3", "140", "Shuffle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.dto.Level != 0)
        {
            // The first case uses the view made with the test object. The second, told apart by
            // its nonzero level, needs a new one, as the old view is bound to the first case's
            // presenter and services.
            Engine::Destroy(view->GetGameObject());
            host.StepFrame();
            view = MakeCanvasView<LevelView>("Level");
        }
        Build(c.dto);
        ASSERT_TRUE(Sees(*shuffleHint)); // authored active

        PlayLevel();

        EXPECT_TRUE(IsShown(view));
        EXPECT_TRUE(Sees(c.level));
        EXPECT_TRUE(Sees(c.gold));
        EXPECT_TRUE(Sees(c.shuffleHint));
        EXPECT_TRUE(Sees("BackStep"));
        EXPECT_TRUE(Sees("Unlock at\n5 level"));
        EXPECT_FALSE(Sees(*shuffleHint));
        EXPECT_FALSE(Sees(*cancelButton));
    }
}

TEST_F(LevelPresenterTest, SettingsButtonOpensThePopupOverTheLevelWhichIsNotRefreshedByIt)
{
    Build(Record(0, 100, 0));
    PlayLevel();

    Tap(*settingsButton);
    EXPECT_THAT(windowLog, ElementsAre("open Settings"));
    EXPECT_TRUE(IsCurrent<Level>());
    EXPECT_TRUE(IsShown(view));

    // Changes the save behind the display's back: BackStep costs 40, so 100 becomes 60. The texts
    // below must still read "Level 1" and "100", because closing the popup does not open the level
    // anew.
    ASSERT_TRUE(save->TryBuyBooster(BoosterType::BackStep)); // gold 60, not announced
    save->LevelUp();
    Close<Settings>();
    EXPECT_TRUE(IsShown(view));
    EXPECT_TRUE(Sees("Level 1"));
    EXPECT_TRUE(Sees("100"));
}

TEST_F(LevelPresenterTest, ShuffleUseArmsTheBoardAndShowsTheHintUntilCancelled)
{
    // Shown level 3 is the first with Shuffle unlocked, and a stock of 2 makes the tap a use, not
    // a purchase.
    Build(Record(2, 0, 2));
    PlayLevel();

    Tap(*shuffle.button);
    EXPECT_THAT(board, ElementsAre("arm shuffle"));
    EXPECT_TRUE(Sees("Tap a container to shuffle it"));

    Tap(*cancelButton);
    EXPECT_THAT(board, ElementsAre("arm shuffle", "disarm shuffle"));
    EXPECT_FALSE(Sees(*shuffleHint));
    EXPECT_FALSE(Sees(*cancelButton));
    EXPECT_EQ(save->Dto().ShuffleCount, 2); // a use takes nothing from the stock here
}

TEST_F(LevelPresenterTest, EveryBoosterCountEventHidesTheShuffleHintWithoutDisarmingTheBoard)
{
    struct Case
    {
        const char* name;
        // Captures `this`, so `levelService` and `addContainer` are looked up when the case runs,
        // after Build has replaced them.
        std::function<void()> after;
        const char* gold;
    };
    // Gold starts at 200 and the Shuffle purchase below takes 60, leaving 140. The first case
    // spends nothing more; the second buys AddContainer for 75, leaving 65.
    const Case cases[] = {
        {"a shuffle attempt that shuffled nothing", [this] { levelService->InvokeFinishShuffle(false); },
         "140"},
        {"a purchase of another booster", [this] { Tap(*addContainer.button); }, "65"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::Destroy(view->GetGameObject());
        host.StepFrame();
        view = MakeCanvasView<LevelView>("Level");
        Build(Record(4, 200, 0));                               // everything unlocked, nothing in stock
        // Bought straight from the save so that Shuffle alone has stock: tapping it is a use,
        // while tapping AddContainer is still a purchase.
        ASSERT_TRUE(save->TryBuyBooster(BoosterType::Shuffle)); // 2 shuffles for 60, not announced yet
        PlayLevel();
        ASSERT_TRUE(Sees("140"));

        Tap(*shuffle.button);
        ASSERT_TRUE(Sees(*shuffleHint));
        c.after();

        EXPECT_FALSE(Sees(*shuffleHint));
        EXPECT_FALSE(Sees(*cancelButton));
        // No "disarm shuffle" follows: the hint and the cancel button go, yet the board has not
        // been told to leave shuffle mode.
        EXPECT_THAT(board, ElementsAre("arm shuffle"));
        EXPECT_TRUE(Sees(c.gold));
    }
}

TEST_F(LevelPresenterTest, UseRequestsBecomeBoardCommandsAndAnInvalidOneDoesNothing)
{
    // Shown level 5 is the first with AddContainer unlocked. One of each in stock makes both taps
    // uses although there is no gold.
    Build(Record(4, 0, 1));
    PlayLevel();

    Tap(*addContainer.button);
    Tap(*backStep.button);
    // Raised on the element directly, since none of the booster buttons here has this type.
    addContainer.element->UseBooster().Raise(BoosterType::Invalid);

    EXPECT_THAT(board, ElementsAre("unlock container", "step back"));
    // A use is only a request to the board. The stock drops later, when the level service is told
    // of the booster count, so both counts are still 1.
    EXPECT_EQ(save->Dto().AddContainerCount, 1);
    EXPECT_EQ(save->Dto().BackStepCount, 1);
}

TEST_F(LevelPresenterTest, PurchaseRefreshesGoldAndStockAndARefusedOneChangesNothing)
{
    // 79 gold pays for one BackStep purchase at 40 and leaves 39, one short of a second.
    Build(Record(0, 79, 0));
    PlayLevel();

    Tap(*backStep.button); // 40 gold for 3
    EXPECT_TRUE(Sees("39"));
    EXPECT_EQ(backStep.countText->GetText(), "3");
    EXPECT_TRUE(Sees(*backStep.countObject));
    EXPECT_FALSE(Sees(*backStep.priceObject));

    Tap(*backStep.button); // now a use
    EXPECT_THAT(board, ElementsAre("step back"));

    // Each call takes one from the stock, 3 to 0, and at zero the price tag returns, so the next
    // tap is a purchase again.
    levelService->InvokeUpdateBoosterCount(BoosterType::BackStep); // the board took the three
    levelService->InvokeUpdateBoosterCount(BoosterType::BackStep);
    levelService->InvokeUpdateBoosterCount(BoosterType::BackStep);
    ASSERT_TRUE(Sees(*backStep.priceObject));
    Tap(*backStep.button); // 39 gold is short of 40
    EXPECT_TRUE(Sees("39"));
    EXPECT_EQ(backStep.countText->GetText(), "0");
    EXPECT_TRUE(Sees(*backStep.priceObject));
    EXPECT_EQ(save->Dto().Gold, 39);
}

TEST_F(LevelPresenterTest, RestartDealsAgainAndLeavesTheDisplayAsItWas)
{
    Build(Record(2, 50, 2));
    PlayLevel();
    // Leaves the board armed and the hint visible, so that the checks below can tell whether a
    // restart touches either.
    Tap(*shuffle.button);
    save->LevelUp();

    Tap(*restartButton);

    // The restart adds a "deal" and no "disarm shuffle". The level window stays current and is not
    // reopened, so the raised level in the save does not reach the display.
    EXPECT_THAT(board, ElementsAre("arm shuffle", "deal"));
    EXPECT_TRUE(IsCurrent<Level>());
    EXPECT_TRUE(IsShown(view));
    EXPECT_TRUE(Sees("Level 3"));
    EXPECT_TRUE(Sees("50"));
    EXPECT_TRUE(Sees(*shuffleHint));
}

TEST_F(LevelPresenterTest, ExitGoesBackToTheMenuAndHidesTheDisplay)
{
    Build(Record(0, 0, 0));
    PlayLevel();

    Tap(*exitButton);

    // The order counts: the level closes before the menu opens.
    EXPECT_THAT(windowLog, ElementsAre("close Level", "open Menu"));
    EXPECT_TRUE(IsCurrent<Menu>());
    EXPECT_FALSE(IsShown(view));
    EXPECT_FALSE(Sees("Level 1"));
}

TEST_F(LevelPresenterTest, ReEnabledPresenterActsOnceOnEachClickAndEvent)
{
    Build(Record(2, 0, 2));
    view->GetGameObject().SetActive(false);
    Open<Menu>();
    levelService->PrepareLevelInvoke();
    EXPECT_FALSE(Sees("Level 3"));

    view->GetGameObject().SetActive(true);
    Open<Menu>();
    levelService->PrepareLevelInvoke();
    host.StepFrame();
    // Both PrepareLevelInvoke calls above dealt a level, and those entries would hide a doubled
    // reaction. A presenter subscribed twice after being enabled again would give two entries for
    // each tap.
    board.clear();
    Tap(*restartButton);
    Tap(*shuffle.button);
    EXPECT_THAT(board, ElementsAre("deal", "arm shuffle"));
    EXPECT_TRUE(Sees("Level 3"));
}

TEST_F(LevelPresenterTest, DestroyedViewIsNoLongerTouched)
{
    Build(Record(0, 0, 0));
    PlayLevel();
    Engine::Destroy(view->GetGameObject());
    host.StepFrame();

    // The level service and the window machine outlive the view, so their events still fire with
    // the presenter gone. The last check covers errors the runtime collected instead of throwing
    // here.
    EXPECT_NO_THROW(levelService->BackToMenu());
    EXPECT_NO_THROW(levelService->PrepareLevelInvoke());
    EXPECT_NO_THROW(levelService->InvokeFinishShuffle(false));
    EXPECT_THAT(runtime.UnhandledErrors(), IsEmpty());
}

TEST_F(LevelPresenterTest, MissingCollaboratorIsRefusedNamingItInParameterOrder)
{
    // Until a save is loaded `save` and `levelService` are null, and the cases meant to pass them
    // would pass null as well.
    LoadSave(Record(0, 0, 0));
    struct Case
    {
        bool withView;
        bool withFsm;
        bool withSave;
        bool withLevelService;
        const char* name;
    };
    // Each case supplies one collaborator more than the last. With view and window machine given,
    // both the save and the level service are absent, and the error must name the earlier one,
    // "saveLoadService".
    for (const Case c :
         {Case{false, false, false, false, "view"}, Case{true, false, false, false, "windowFsm"},
          Case{true, true, false, false, "saveLoadService"}, Case{true, true, true, false, "levelService"}})
    {
        try
        {
            LevelPresenter presenter(c.withView ? view : Engine::Ref<LevelView>(),
                                     c.withFsm ? windowFsm : nullptr, c.withSave ? save : nullptr,
                                     c.withLevelService ? levelService : nullptr);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

} // namespace
