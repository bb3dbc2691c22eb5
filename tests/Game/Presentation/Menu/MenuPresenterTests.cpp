/*
 * Drives the real menu presenter and its view through window events, button taps and level
 * results, then compares the map, the gold label, the current window and the pool's active count.
 * A test calls Start with a level and gold, usually opens the menu, acts, and steps the host so
 * that slides can run. Window events reach the presenter through the shared windowFsm, while the
 * level service's win flag decides whether the map slides. The map table covers resting positions;
 * the single tests cover motion, hiding, disabling, destruction and refused construction.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Game/MVP/Presentation/Models/MenuModel.h"
#include "Engine/Di/Inject.h"
#include "Game/Presentation/Menu/MenuFixture.h"

#include <gmock/gmock.h>

namespace
{

using Core::Extensions::ArgumentNullException;
using Game::MVP::Presentation::Presenters::MenuPresenter;
using Game::MVP::Presentation::Views::MenuView;
using MenuTests::ShownNode;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace Game::Shared::Windows;

// Checked while compiling: a constructor parameter that the container cannot supply stops the
// build here instead of failing when the menu is first resolved.
static_assert(Engine::Di::IsConstructibleByContainer<MenuPresenter>);
static_assert(Engine::Di::IsConstructibleByContainer<Game::MVP::Presentation::Models::MenuModel>);

class MenuPresenterTest : public MenuTests::MenuFixture
{
protected:
    // Compares the dynamic type of the current window exactly, so a class derived from TWindow
    // would not count. With no current window it answers false, because the null test comes before
    // the dereference.
    template <class TWindow> bool IsCurrent() const
    {
        const auto current = windowFsm->CurrentWindow();
        const Core::Infrastructure::WindowsFsm::IWindow* window = current.get();
        return window && typeid(*window) == typeid(TWindow);
    }
};

enum class Step
{
    Win,
    Exit,
};

// One row of the map table: a saved level, the steps played from the menu, and what the menu must
// show after the last slide.
struct MapCase
{
    const char* name;
    std::int32_t level; // saved before start-up, with 100 gold
    std::vector<Step> steps;
    // Listed from the lowest node to the highest, 200 apart. The level to play stands at 0 and is
    // labelled one above the saved number: level 3 puts "4" at 0 and the passed "3" at -200.
    std::vector<ShownNode> map; // once every slide has ended
    // A win adds 25 and an exit leaves 40 less, so a win followed by an exit from 100 gives 100 +
    // 25 - 40 = 85.
    std::string gold;
    // Nodes taken from the pool and not returned. It equals the size of the map in these rows, so
    // a dropped node that never went back shows up as a higher count.
    int nodesOut;
};

// gtest prints a failing parameter through this operator, so the report shows the case's name.
std::ostream& operator<<(std::ostream& out, const MapCase& c)
{
    return out << c.name;
}

// At level 0 there is no passed node, so the map starts with four. The first win only moves "1"
// down to -200; the second drops "1" and adds "5" at the top. At the cap two nodes share a label,
// because the label is held at 2147483647 just as the level is.
const MapCase MAP_CASES[] = {
    {"SaveAtLevel0", 0, {}, {{"1", 0}, {"2", 200}, {"3", 400}, {"4", 600}}, "100", 4},
    {"SaveAtLevel3", 3, {}, {{"3", -200}, {"4", 0}, {"5", 200}, {"6", 400}, {"7", 600}}, "100", 5},
    {"Level3WinDrops3AndAdds8",
     3,
     {Step::Win},
     {{"4", -200}, {"5", 0}, {"6", 200}, {"7", 400}, {"8", 600}},
     "125",
     5},
    {"Level0FirstWinOnlySlides", 0, {Step::Win}, {{"1", -200}, {"2", 0}, {"3", 200}, {"4", 400}}, "125", 4},
    {"Level0SecondWinDrops1AndAdds5",
     0,
     {Step::Win, Step::Win},
     {{"2", -200}, {"3", 0}, {"4", 200}, {"5", 400}},
     "150",
     4},
    {"ExitWithoutAWinKeepsTheMapAndRefreshesTheGold",
     3,
     {Step::Exit},
     {{"3", -200}, {"4", 0}, {"5", 200}, {"6", 400}, {"7", 600}},
     "60",
     5},
    // The level stops rising at 2147483647: so does the map, its node of the level to play at 0.
    {"WinsAtTheLevelCapLeaveTheMapStanding",
     2147483646,
     {Step::Win, Step::Win, Step::Win},
     {{"2147483647", -200}, {"2147483647", 0}},
     "175",
     2},
    {"WinSlidesOnceNotAgainAtTheNextOpening",
     3,
     {Step::Win, Step::Exit},
     {{"4", -200}, {"5", 0}, {"6", 200}, {"7", 400}, {"8", 600}},
     "85",
     5},
};

class MenuMapTest : public MenuPresenterTest, public ::testing::WithParamInterface<MapCase>
{
};

// Plays the steps one after another and lets each slide finish before the next, so that every win
// starts from a map at rest. The checks after the loop therefore see final positions, not a moment
// of the motion.
TEST_P(MenuMapTest, MapFollowsTheLevelToPlay)
{
    const MapCase& c = GetParam();
    Start(c.level, 100);
    OpenMenuAtStartUp();
    for (const Step step : c.steps)
    {
        if (step == Step::Win)
            WinALevel();
        else
            ExitALevel();
        EXPECT_TRUE(IsShown(view)); // the map slides on a visible menu
        PumpUntilSlidesEnd();
    }

    EXPECT_TRUE(IsCurrent<Menu>());
    // The flag is down again once the menu has shown the win. If it stayed up, the next opening
    // would slide the map a second time.
    EXPECT_FALSE(levelService->IsWinLastLevel());
    EXPECT_THAT(ShownMap(), ElementsAreArray(c.map));
    EXPECT_EQ(ShownGold(), c.gold);
    EXPECT_EQ(pool->ActiveCount(), c.nodesOut);
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// characters that gtest accepts, with no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MenuMapTest, ::testing::ValuesIn(MAP_CASES),
                         [](const ::testing::TestParamInfo<MapCase>& info)
                         { return std::string(info.param.name); });

// Looks at the map one frame into a slide. From level 3 the nodes stood at -200 to 600; after the
// win "4" leaves 0 for -200 and "8" leaves 800 for 600. The strict bounds fail both for a slide
// that has not begun and for one that jumped to its end.
TEST_F(MenuPresenterTest, AWinSlidesTheWholeMapDownByTheOffsetFromWhereItStood)
{
    Start(3, 100);
    OpenMenuAtStartUp();

    WinALevel();
    host.StepFrame();
    // The new top node stands where the old top was and rises to be passed; all are moving down.
    const std::vector<ShownNode> moving = ShownMap();
    // Stops the test on a wrong count, since front and back below need a vector that is not empty.
    ASSERT_EQ(moving.size(), 5u);
    EXPECT_EQ(moving.back().label, "8");
    EXPECT_GT(moving.back().y, 600.0f);
    EXPECT_LT(moving.back().y, 800.0f);
    EXPECT_EQ(moving.front().label, "4");
    EXPECT_LT(moving.front().y, 0.0f);
    EXPECT_GT(moving.front().y, -200.0f);
}

TEST_F(MenuPresenterTest, PlayButtonHidesTheMenuDealsABoardAndOpensTheLevel)
{
    Start(0, 100);
    OpenMenuAtStartUp();
    ASSERT_TRUE(IsShown(view));

    Tap(*view->PlayButton());

    EXPECT_FALSE(IsShown(view));
    EXPECT_EQ(boardsDealt, 1);
    EXPECT_TRUE(IsCurrent<Level>());
    host.StepFrame();
    EXPECT_THAT(ShownMap(), ElementsAre()); // the map stays under the hidden menu
    // The four nodes are still out of the pool although none is shown: hiding the menu does not
    // return them.
    EXPECT_EQ(pool->ActiveCount(), 4);
}

// The purchase made while the popup is open changes the record without telling the menu. The label
// still reading 100 at the end proves that closing the popup did not refresh it.
TEST_F(MenuPresenterTest, SettingsButtonOpensThePopupOverTheMenuWhichIsNotRefreshed)
{
    Start(3, 100);
    OpenMenuAtStartUp();
    std::vector<bool> settingsOpened;
    // Adds one element for each opening of Settings, so the later ElementsAre(true) means exactly
    // one opening.
    windowFsm->Opened().Add(this, 1,
                            [&](std::type_index window)
                            {
                                if (window == typeid(Settings))
                                    settingsOpened.push_back(true);
                            });

    Tap(*view->SettingsButton());
    save->TryBuyBooster(Game::Data::Enums::BoosterType::BackStep);
    Close<Settings>();
    host.StepFrame();

    EXPECT_THAT(settingsOpened, ElementsAre(true));
    EXPECT_TRUE(IsShown(view));
    EXPECT_TRUE(IsCurrent<Menu>());
    EXPECT_EQ(ShownGold(), "100");
    EXPECT_EQ(ShownMap().size(), 5u);
}

TEST_F(MenuPresenterTest, OtherWindowsLeaveTheMenuAsItIs)
{
    Start(3, 100);
    OpenMenuAtStartUp();
    save->TryBuyBooster(Game::Data::Enums::BoosterType::BackStep);

    Open<Win>(false);
    Close<Win>();
    Open<Settings>(false);
    Close<Level>();
    host.StepFrame();

    EXPECT_TRUE(IsShown(view));
    EXPECT_EQ(ShownGold(), "100");

    // The second half starts from a hidden menu: events of other windows must not show it either.
    view->Hide();
    Open<Level>(false);
    Close<Settings>();
    EXPECT_FALSE(IsShown(view));
}

TEST_F(MenuPresenterTest, ClosingTheMenuOnlyHidesItAndReopeningDoesNotRebuildTheMap)
{
    Start(3, 100);
    OpenMenuAtStartUp();
    const std::vector<ShownNode> map = ShownMap();

    Close<Menu>();
    EXPECT_FALSE(IsShown(view));
    // Menu is still the current window after its close, and opening the current window within the
    // history raises no event. Opening it outside the history makes the event reach the presenter.
    Open<Menu>(false);
    host.StepFrame();

    EXPECT_TRUE(IsShown(view));
    EXPECT_EQ(ShownMap(), map);
    EXPECT_EQ(pool->ActiveCount(), 5);
}

TEST_F(MenuPresenterTest, DisabledPresenterIgnoresTheMenuWindowUntilEnabledAgain)
{
    Start(3, 100);
    view->Hide();
    view->GetGameObject().SetActive(false); // disables the view and with it the presenter
    Open<Menu>();
    EXPECT_FALSE(IsShown(view));
    // No node was taken, so the disabled presenter did not build a map behind the hidden view.
    EXPECT_EQ(pool->ActiveCount(), 0);

    view->GetGameObject().SetActive(true);
    Open<Loading>(); // closes Menu
    Open<Menu>();
    host.StepFrame();
    EXPECT_TRUE(IsShown(view));
    EXPECT_EQ(ShownMap().size(), 5u);

    Tap(*view->PlayButton());
    EXPECT_EQ(boardsDealt, 1); // subscribed once again, not twice
}

TEST_F(MenuPresenterTest, DestroyedViewIsNoLongerTouched)
{
    Start(3, 100);
    OpenMenuAtStartUp();
    Engine::Destroy(view->GetGameObject());
    host.StepFrame();

    // A presenter that still listened would take this flag down when Menu opens, so the final
    // check that it is still up shows that nobody reacted.
    levelService->SetWinLevelInfo(true);
    EXPECT_NO_THROW(Close<Menu>());
    EXPECT_NO_THROW(Open<Loading>());
    EXPECT_NO_THROW(Open<Menu>());
    EXPECT_TRUE(levelService->IsWinLastLevel());
}

TEST_F(MenuPresenterTest, MissingCollaboratorIsRefusedNamingTheFirstInParameterOrder)
{
    Start(0, 0);
    struct Case
    {
        int missing; // index of the first parameter left out
        const char* name;
    };
    // A parameter is passed only when its index is below the missing one. For index 2 the view and
    // windowFsm are real and the rest are null, so the error must name saveLoadService, the first
    // null in order.
    for (const Case c : {Case{0, "view"}, Case{1, "windowFsm"}, Case{2, "saveLoadService"},
                         Case{3, "levelService"}, Case{4, "mapsPool"}})
    {
        try
        {
            // Every parameter from the missing one on is left out.
            MenuPresenter presenter(c.missing > 0 ? view : Engine::Ref<MenuView>(),
                                    c.missing > 1 ? windowFsm : nullptr, c.missing > 2 ? save : nullptr,
                                    c.missing > 3 ? levelService : nullptr, nullptr, nullptr);
            ADD_FAILURE() << "accepted a missing " << c.name;
        }
        catch (const ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

TEST_F(MenuPresenterTest, ViewWithoutItsWidgetsIsRefusedNamingTheMissingOne)
{
    Start(0, 0);
    auto bare = MakeScreenView<MenuView>("Bare menu");
    // With the settings button in place, the play button is the one the error has to name.
    bare->SetSettingsButton(view->SettingsButton());
    try
    {
        bare->Construct(std::make_shared<MenuPresenter>(bare, windowFsm, save, levelService, pool, settings));
        ADD_FAILURE() << "enabled a presenter on a view without a play button";
    }
    catch (const Core::Extensions::NullReferenceException& error)
    {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Bare menu' has no PlayButton"));
    }
}

} // namespace
