/*
 * Runs a level service over a real window state machine and a save record on disk, and checks
 * which events its commands raise and in what order. Handlers write window events and service
 * events into one journal, which the tests clear before the act they examine. Booster handlers
 * also read the stock from memory and from the file at the moment of the event, which proves that
 * the save came first. Tests that need other starting stocks or gold write a new file, load it and
 * build a fresh service over the same windows.
 */
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Game/Services/ServiceTestSupport.h"

#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using Core::Infrastructure::WindowsFsm::WindowFsm;
using Game::Data::Enums::BoosterType;
using Game::MVP::Presentation::Services::LevelService;
using namespace Game::Shared::Windows;

// Maps a window type to a fixed name, since the text of type_index::name depends on the compiler.
// An unknown type gives "?", which matches no expected journal entry.
std::string WindowName(std::type_index type)
{
    if (type == typeid(Loading))
        return "Loading";
    if (type == typeid(Menu))
        return "Menu";
    if (type == typeid(Settings))
        return "Settings";
    if (type == typeid(Level))
        return "Level";
    if (type == typeid(Win))
        return "Win";
    return "?";
}

// A level service over a real window state machine with the five windows, and a loaded save record.
// Every window event and every raise of the service's events lands in one journal, in order.
class LevelServiceTest : public GameTests::ServiceTest
{
protected:
    // Registers the windows before any test can open one, then subscribes the journal to both
    // event sources. Sharing one vector keeps the interleaving, such as a window closing before
    // PrepareLevel is raised.
    LevelServiceTest()
    {
        fsm->Set<Loading>();
        fsm->Set<Menu>();
        fsm->Set<Settings>();
        fsm->Set<Level>();
        fsm->Set<Win>();
        fsm->Opened().Add(this, 0,
                          [this](std::type_index type) { journal.push_back("opened " + WindowName(type)); });
        fsm->Closed().Add(this, 0,
                          [this](std::type_index type) { journal.push_back("closed " + WindowName(type)); });
        service.PrepareLevel().Add(this, 0, [this] { journal.push_back("PrepareLevel"); });
        service.PrepareShuffle().Add(
            this, 0,
            [this](bool on) { journal.push_back(std::string("PrepareShuffle ") + (on ? "true" : "false")); });
        service.UnlockContainer().Add(this, 0, [this] { journal.push_back("UnlockContainer"); });
        service.BackLastStep().Add(this, 0, [this] { journal.push_back("BackLastStep"); });
        // Runs inside the announcement, so both numbers are those a real listener would find. If
        // the service announced before saving, the disk number would lag one behind the stock.
        service.UpdateBoosterCount().Add(this, 0,
                                         [this](BoosterType type)
                                         {
                                             journal.push_back("UpdateBoosterCount " +
                                                               Game::Data::Enums::ToString(type) + " stock " +
                                                               std::to_string(StockOf(type)) + " on disk " +
                                                               std::to_string(DiskStockOf(type)));
                                         });
    }

    // Start-up's windows: Loading at the bottom of the history, Menu on top.
    void OpenMenuAsAtStartUp()
    {
        // Loading is opened and closed first so that the history has an entry below Menu. Clearing
        // the journal at the end leaves a test with only the events it causes itself.
        fsm->OpenWindow(typeid(Loading), true);
        fsm->CloseWindow(typeid(Loading));
        fsm->OpenWindow(typeid(Menu), true);
        journal.clear();
    }

    // Reads through the save member, so a test that loads another record must assign it there. A
    // type other than Shuffle or BackStep falls through to the AddContainer count.
    int StockOf(BoosterType type) const
    {
        const auto& dto = save->Dto();
        return type == BoosterType::Shuffle    ? dto.ShuffleCount
               : type == BoosterType::BackStep ? dto.BackStepCount
                                               : dto.AddContainerCount;
    }

    // Parses the file directly instead of asking the save service, so the answer does not depend
    // on its memory. A missing key makes at() throw, which fails the test.
    int DiskStockOf(BoosterType type) const
    {
        const auto json = nlohmann::json::parse(ReadSave());
        const char* key = type == BoosterType::Shuffle    ? "ShuffleCount"
                          : type == BoosterType::BackStep ? "BackStepCount"
                                                          : "AddContainerCount";
        return json.at(key).get<int>();
    }

    std::shared_ptr<WindowFsm> fsm = std::make_shared<WindowFsm>();
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService> save = LoadedSaveService();
    // Built from fsm and save, so it must stay declared after both: members are initialised in
    // order of declaration.
    LevelService service{fsm, save};
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// Follows one level from the menu to the win and back, with Loading, Menu and then Level in the
// history.
TEST_F(LevelServiceTest, WindowMovesOfALevelRunInTheirOrder)
{
    OpenMenuAsAtStartUp();

    service.PrepareLevelInvoke(); // play from the menu
    // Menu is closed twice: once by the service before it raises PrepareLevel, and once by the
    // state machine when Level replaces it as the current window.
    EXPECT_EQ(journal, (Journal{"closed Menu", "PrepareLevel", "closed Menu", "opened Level"}));
    journal.clear();

    service.PrepareLevelInvoke(); // restart: Level is already current
    // Level is not opened again on a restart, so a listener that must react to a restart has to
    // use PrepareLevel and not the window event.
    EXPECT_EQ(journal, (Journal{"closed Menu", "PrepareLevel"}));
    journal.clear();

    service.WinLevel();
    EXPECT_EQ(journal, (Journal{"opened Win"}));
    journal.clear();

    fsm->CloseWindow(typeid(Win));
    service.SetWinLevelInfo(true);
    // Removes the "closed Win" entry, leaving only the moves of BackToMenu for the next check.
    journal.clear();
    service.BackToMenu();
    EXPECT_EQ(journal, (Journal{"closed Level", "opened Menu"}));
    // Going back leaves the win flag up, so the menu can still read it when it opens.
    EXPECT_TRUE(service.IsWinLastLevel());
}

TEST_F(LevelServiceTest, WinOpensOverTheLevelWhichStaysCurrent)
{
    OpenMenuAsAtStartUp();
    service.PrepareLevelInvoke();
    // Holds the window object itself, so the later comparison is by identity: a second Level
    // window would not pass.
    const auto level = fsm->CurrentWindow();
    journal.clear();

    service.WinLevel();

    EXPECT_EQ(journal, (Journal{"opened Win"}));
    EXPECT_EQ(fsm->CurrentWindow(), level);
}

// Here Level is the only entry in the history, so there is no window to go back to. The journal
// must still match the usual return, with Menu as the new current window.
TEST_F(LevelServiceTest, BackToMenuWithNothingBelowPushesTheMenu)
{
    fsm->OpenWindow(typeid(Level), true);
    journal.clear();

    service.BackToMenu();

    EXPECT_EQ(journal, (Journal{"closed Level", "opened Menu"}));
    // Guards the dereference on the next line, which a null current window would make undefined.
    ASSERT_NE(fsm->CurrentWindow(), nullptr);
    const auto& current = *fsm->CurrentWindow();
    EXPECT_EQ(std::type_index(typeid(current)), std::type_index(typeid(Menu)));
}

// Runs each command on a fresh record with zero stocks. Using a booster takes the stock from 0 to
// -1, so there is no floor at 0. A shuffle that did not happen is still announced, with the stock
// unchanged, while a purchase refused for lack of gold announces nothing.
TEST_F(LevelServiceTest, BoosterCommandsBecomeEventsAndStockChangesAreSavedBeforeTheyAreAnnounced)
{
    struct Case
    {
        const char* name;
        std::function<void(LevelService&)> act;
        Journal expected;
    };
    // The loaded record starts with the default stocks of the settings (0 each here).
    const std::vector<Case> cases = {
        {"use",
         [](LevelService& s) { s.InvokeUpdateBoosterCount(BoosterType::BackStep); },
         {"UpdateBoosterCount BackStep stock -1 on disk -1"}},
        {"shuffled",
         [](LevelService& s) { s.InvokeFinishShuffle(true); },
         {"UpdateBoosterCount Shuffle stock -1 on disk -1"}},
        {"not shuffled",
         [](LevelService& s) { s.InvokeFinishShuffle(false); },
         {"UpdateBoosterCount Shuffle stock 0 on disk 0"}},
        {"arm", [](LevelService& s) { s.PrepareForShuffle(true); }, {"PrepareShuffle true"}},
        {"disarm", [](LevelService& s) { s.PrepareForShuffle(false); }, {"PrepareShuffle false"}},
        {"unlock", [](LevelService& s) { s.InvokeUnlockContainer(); }, {"UnlockContainer"}},
        {"step back", [](LevelService& s) { s.InvokeBackStep(); }, {"BackLastStep"}},
        {"purchase refused", [](LevelService& s) { s.BuyBooster(BoosterType::BackStep); }, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the stocks back to 0 for each case; otherwise the -1 saved by one case would be the
        // start of the next.
        WriteSave(
            R"({"Level":0,"Gold":0,"IsSoundOn":false,"IsMusicOn":false,"IsVibrationOn":false,"ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
        // Replaces the member and not a local, because StockOf reads the record through it. The
        // fixture's own service keeps the earlier record and takes no part here.
        save = LoadedSaveService();
        LevelService fresh{fsm, save};
        fresh.PrepareShuffle().Add(
            this, 0,
            [this](bool on) { journal.push_back(std::string("PrepareShuffle ") + (on ? "true" : "false")); });
        fresh.UnlockContainer().Add(this, 0, [this] { journal.push_back("UnlockContainer"); });
        fresh.BackLastStep().Add(this, 0, [this] { journal.push_back("BackLastStep"); });
        fresh.UpdateBoosterCount().Add(this, 0,
                                       [this](BoosterType type)
                                       {
                                           journal.push_back("UpdateBoosterCount " +
                                                             Game::Data::Enums::ToString(type) + " stock " +
                                                             std::to_string(StockOf(type)) + " on disk " +
                                                             std::to_string(DiskStockOf(type)));
                                       });
        // Only what the command itself raises may be compared, so the journal starts empty after
        // the set-up.
        journal.clear();
        c.act(fresh);
        EXPECT_EQ(journal, c.expected);
        journal.clear();
    }
}

// Buys until the gold is gone: 100 - 60 leaves 40, and 40 - 40 leaves 0. The later two attempts
// are refused and must add no entry.
TEST_F(LevelServiceTest, PurchaseIsAnnouncedOnlyWhenItHappened)
{
    WriteSave(
        R"({"Level":3,"Gold":100,"IsSoundOn":false,"IsMusicOn":false,"IsVibrationOn":false,"ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
    save = LoadedSaveService();
    LevelService fresh{fsm, save};
    Journal bought;
    fresh.UpdateBoosterCount().Add(this, 0,
                                   [&](BoosterType type) {
                                       // Records the gold at the moment of the announcement, which
                                       // shows that the price was already taken when listeners
                                       // hear of the purchase.
                                       bought.push_back(Game::Data::Enums::ToString(type) + " gold " +
                                                        std::to_string(save->Dto().Gold));
                                   });

    fresh.BuyBooster(BoosterType::Shuffle);      // 60: bought
    fresh.BuyBooster(BoosterType::BackStep);     // 40 of 40 left: bought
    fresh.BuyBooster(BoosterType::Shuffle);      // 0 left: refused
    fresh.BuyBooster(BoosterType::AddContainer); // no settings entry: refused

    EXPECT_EQ(bought, (Journal{"Shuffle gold 40", "BackStep gold 0"}));
}

} // namespace
