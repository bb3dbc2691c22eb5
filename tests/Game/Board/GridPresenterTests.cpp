/*
 * Plays whole boards through taps and display commands, then compares the pieces, selection, undo
 * depth, events and save record with what is expected. Start deals a board, overwrites its pieces,
 * attaches the listeners and lastly copies the save record; Play then runs action words in order,
 * so it must come after Start. Most rules of play are rows of one table run through a single
 * parameterized test. The separate tests after it cover highlights, the order of saving and
 * winning, new boards, subscriptions and null constructor arguments.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "Engine/Files/FileSystem.h"
#include "Game/Board/BoardTest.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using Game::Data::SaveDto;
using Game::Data::Enums::BoosterType;
using Game::MVP::Presentation::Presenters::GridPresenter;
using Ids = std::vector<std::int32_t>;
using Board = std::vector<Ids>;
using Lines = std::vector<std::string>;

// Turns a board into text such as "[0,1][]", so that a failed comparison prints both boards
// readably.
std::string Show(const Board& board)
{
    std::ostringstream out;
    for (const Ids& ids : board)
    {
        out << '[';
        for (std::size_t i = 0; i < ids.size(); ++i)
            out << (i ? "," : "") << ids[i];
        out << ']';
    }
    return out.str();
}

// The changed fields of the save record, as "Field +n".
Lines Changes(const SaveDto& before, const SaveDto& after)
{
    Lines lines;
    // The sign is written apart and the smaller value taken from the larger, so the number is
    // never negative: 3 down to 1 gives " -2", 25 more gives " +25".
    const auto add = [&](const char* name, std::int32_t a, std::int32_t b)
    {
        if (a != b)
            lines.push_back(std::string(name) + (b > a ? " +" : " -") +
                            std::to_string(b > a ? b - a : a - b));
    };
    // These calls fix the order of the result. A case lists its save changes in this order, not in
    // the order they happened: an unlock followed by a shuffle still reads ShuffleCount before
    // AddContainerCount.
    add("Level", before.Level, after.Level);
    add("Gold", before.Gold, after.Gold);
    add("ShuffleCount", before.ShuffleCount, after.ShuffleCount);
    add("AddContainerCount", before.AddContainerCount, after.AddContainerCount);
    add("BackStepCount", before.BackStepCount, after.BackStepCount);
    return lines;
}

// A board of 5 containers of 4 (the last one locked, as dealt) rewritten with the case's pieces;
// actions are taps ("t2"), and the head-up display's commands ("arm", "disarm", "undo", "unlock").
class GridPresenterTest : public GameTests::BoardTest
{
protected:
    void Start(const Board& pieces)
    {
        MakeBoard(GameTests::BoardSettings(5, 4));
        // Containers beyond the given rows are emptied, so no dealt piece is left and Start({})
        // gives five empty containers. Locks are not touched.
        for (std::size_t i = 0; i < board->Containers().size(); ++i)
            board->At(i).UpdateElements(i < pieces.size() ? pieces[i] : Ids{});
        // Attached after the board has been rewritten, so the events hold only what the actions
        // cause.
        board->levelService->UpdateBoosterCount().Add(
            this, 0,
            [this](BoosterType type) { events.push_back("count " + Game::Data::Enums::ToString(type)); });
        board->windowFsm->Opened().Add(this, 1,
                                       [this](std::type_index window)
                                       {
                                           // Other windows may open without leaving a trace in the
                                           // events.
                                           if (window == typeid(Game::Shared::Windows::Win))
                                               events.push_back("win");
                                       });
        // Changes are counted from here, so dealing and rewriting the board do not show up in
        // them.
        saveBefore = board->saveLoadService->Dto();
    }

    // An unknown word fails the test but leaves only this function; the caller carries on with its
    // own checks.
    void Play(const Lines& actions)
    {
        for (const std::string& action : actions)
        {
            // The first letter decides, so no command word may begin with "t". The rest is the
            // container's index: "t2" taps container 2.
            if (action[0] == 't')
                board->Tap(static_cast<std::size_t>(std::stoi(action.substr(1))));
            else if (action == "arm")
                board->levelService->PrepareForShuffle(true);
            else if (action == "disarm")
                board->levelService->PrepareForShuffle(false);
            else if (action == "undo")
                board->levelService->InvokeBackStep();
            else if (action == "unlock")
                board->levelService->InvokeUnlockContainer();
            else
                FAIL() << "unknown action " << action;
        }
    }

    // "none", or the source container and the selection's size, "c0:3".
    std::string Selection() const
    {
        std::string selection = "none";
        // With two sources the text would name just the later one, so they are counted and checked
        // separately.
        int sources = 0;
        for (const auto& element : board->Containers())
            if (element->IsElementsPrepared())
            {
                ++sources;
                selection = "c" + std::to_string(element->ID()) + ":" +
                            std::to_string(element->PreparedElements().size());
            }
        EXPECT_LE(sources, 1);
        // The presenter keeps its own count of selected pieces; it has to be above zero exactly
        // when a container holds a selection.
        EXPECT_EQ(board->presenter->PreparedElementsToMove() > 0, sources == 1);
        return selection;
    }

    // Gives container ids: {4} on a board as dealt, empty once the unlock command has worked.
    Ids Locked() const
    {
        Ids locked;
        for (const auto& element : board->Containers())
            if (element->Model()->IsLocked())
                locked.push_back(element->ID());
        return locked;
    }

    // The save record on disk matches the one in memory.
    void ExpectSavedFileMatches() const
    {
        const std::string path = board->SaveFolder() + "/save.json";
        // Without a file nothing has been saved, so the record in memory must still equal the copy
        // Start took. This covers the cases in which play changes no saved field.
        if (!Engine::Files::FileExists(path))
        {
            EXPECT_EQ(board->saveLoadService->Dto(), saveBefore)
                << "the record changed without being written";
            return;
        }
        const auto read = Game::Data::ReadSaveDto(Engine::Files::ReadAllText(path));
        // Has to stop here when the text gives no record, because the next line dereferences it.
        ASSERT_TRUE(read.Dto);
        EXPECT_EQ(*read.Dto, board->saveLoadService->Dto());
    }

    // Filled by the listeners from Start in the order things happen, so comparing it checks order
    // as well as content.
    Lines events;
    SaveDto saveBefore;
};

// One row of the rules table: a starting board, the actions, and everything that must hold
// afterwards.
struct TapCase
{
    const char* name;
    // Ids from the bottom up, one list per container; containers left out start empty.
    Board board;
    Lines actions;
    // Covers all five containers. A selected run still counts as lying in its container: {0, 1, 1,
    // 1} stays complete next to the selection "c0:3".
    Board pieces;
    // A refused move drops the selection, whereas a tap ignored by a locked container keeps it:
    // with {0, 1} and {0}, "t0", "t1" ends in "none", but "t0", "t4" leaves "c0:1".
    std::string selection;
    // Each completed move or shuffle adds one step and an undo takes one off. Selecting, refused
    // moves and unlocking add none.
    std::size_t undoDepth;
    // Not tied one to one to saveChanges: an armed tap on {1, 1} reports "count Shuffle" because
    // the arming ends, yet no shuffle is spent.
    Lines events;
    Lines saveChanges;
    Ids locked;
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TapCase& c)
{
    return out << c.name;
}

// clang-format off
const TapCase TAP_CASES[] = {
    {"a first tap on an empty container does nothing", {{0, 0, 1, 1}}, {"t1"},
     {{0, 0, 1, 1}, {}, {}, {}, {}}, "none", 0, {}, {}, {4}},
    {"a first tap takes the whole top run", {{0, 1, 1, 1}}, {"t0"},
     {{0, 1, 1, 1}, {}, {}, {}, {}}, "c0:3", 0, {}, {}, {4}},
    {"the run ends at the first other colour", {{1, 0, 1}}, {"t0"},
     {{1, 0, 1}, {}, {}, {}, {}}, "c0:1", 0, {}, {}, {4}},
    {"a second tap on the source puts the run back", {{0, 1, 1}}, {"t0", "t0"},
     {{0, 1, 1}, {}, {}, {}, {}}, "none", 0, {}, {}, {4}},
    {"a run is never split onto too little room", {{0, 1, 1, 1}, {1, 1}}, {"t0", "t1"},
     {{0, 1, 1, 1}, {1, 1}, {}, {}, {}}, "none", 0, {}, {}, {4}},
    {"a run never lands on another colour", {{0, 1}, {0}}, {"t0", "t1"},
     {{0, 1}, {0}, {}, {}, {}}, "none", 0, {}, {}, {4}},
    {"a run moves whole onto an empty container", {{0, 1, 1}}, {"t0", "t2"},
     {{0}, {}, {1, 1}, {}, {}}, "none", 1, {}, {}, {4}},
    {"a run moves onto its own colour", {{0, 1}, {0, 1}}, {"t0", "t1"},
     {{0}, {0, 1, 1}, {}, {}, {}}, "none", 1, {}, {}, {4}},
    {"a locked container ignores taps", {{0, 1}}, {"t0", "t4"},
     {{0, 1}, {}, {}, {}, {}}, "c0:1", 0, {}, {}, {4}},
    {"a finished container ignores taps", {{1, 1, 1, 1}, {0, 1}}, {"t1", "t0"},
     {{1, 1, 1, 1}, {0, 1}, {}, {}, {}}, "c1:1", 0, {}, {}, {4}},
    {"the move that finishes every container wins", {{0, 0, 0, 0}, {1, 1, 1}, {1}}, {"t2", "t1"},
     {{0, 0, 0, 0}, {1, 1, 1, 1}, {}, {}, {}}, "none", 1, {"win"}, {"Level +1", "Gold +25"}, {4}},
    {"a put-back on a board with one open container does not win", {{0, 0, 0, 0}, {1, 1, 1}, {1}}, {"t2", "t2"},
     {{0, 0, 0, 0}, {1, 1, 1}, {1}, {}, {}}, "none", 0, {}, {}, {4}},
    {"an armed shuffle reorders the tapped container", {{0, 1}}, {"arm", "t0"},
     {{1, 0}, {}, {}, {}, {}}, "none", 1, {"count Shuffle"}, {"ShuffleCount -1"}, {4}},
    {"one colour cannot be shuffled, the arming still ends", {{1, 1}}, {"arm", "t0", "t0"},
     {{1, 1}, {}, {}, {}, {}}, "c0:2", 0, {"count Shuffle"}, {}, {4}},
    {"a single piece cannot be shuffled", {{1}}, {"arm", "t0"},
     {{1}, {}, {}, {}, {}}, "none", 0, {"count Shuffle"}, {}, {4}},
    {"a shuffle tap on an empty container ends the arming", {{0, 1}}, {"arm", "t2", "t0"},
     {{0, 1}, {}, {}, {}, {}}, "c0:1", 0, {"count Shuffle"}, {}, {4}},
    {"a shuffle tap elsewhere drops the selection first", {{0, 1}, {1, 0}}, {"t0", "arm", "t1"},
     {{0, 1}, {0, 1}, {}, {}, {}}, "none", 1, {"count Shuffle"}, {"ShuffleCount -1"}, {4}},
    {"a shuffle tap on the source puts the run back, then shuffles", {{0, 1}}, {"t0", "arm", "t0"},
     {{1, 0}, {}, {}, {}, {}}, "none", 1, {"count Shuffle"}, {"ShuffleCount -1"}, {4}},
    {"a disarmed shuffle leaves taps to the rules", {{0, 1}}, {"arm", "disarm", "t0"},
     {{0, 1}, {}, {}, {}, {}}, "c0:1", 0, {}, {}, {4}},
    {"undo after a move restores both containers", {{0, 1, 1}}, {"t0", "t2", "undo"},
     {{0, 1, 1}, {}, {}, {}, {}}, "none", 0, {"count BackStep"}, {"BackStepCount -1"}, {4}},
    {"undo after a shuffle restores the order", {{0, 1}}, {"arm", "t0", "undo"},
     {{0, 1}, {}, {}, {}, {}}, "none", 0, {"count Shuffle", "count BackStep"},
     {"ShuffleCount -1", "BackStepCount -1"}, {4}},
    {"two undos give back the dealt board, a third takes nothing", {{0, 1, 1}, {1, 0}},
     {"t0", "t2", "t1", "t3", "undo", "undo", "undo"},
     {{0, 1, 1}, {1, 0}, {}, {}, {}}, "none", 0, {"count BackStep", "count BackStep"}, {"BackStepCount -2"}, {4}},
    {"undo with nothing recorded keeps the selection", {{0, 1}}, {"t0", "undo"},
     {{0, 1}, {}, {}, {}, {}}, "c0:1", 0, {}, {}, {4}},
    {"undo drops a selection", {{0, 1, 1}}, {"t0", "t2", "t0", "undo"},
     {{0, 1, 1}, {}, {}, {}, {}}, "none", 0, {"count BackStep"}, {"BackStepCount -1"}, {4}},
    {"unlock opens the locked container once", {{0, 1}}, {"unlock", "unlock", "t0", "t4"},
     {{0}, {}, {}, {}, {1}}, "none", 1, {"count AddContainer"}, {"AddContainerCount -1"}, {}},
    {"undo keeps a container unlocked after the step", {{0, 1}}, {"t0", "t2", "unlock", "undo"},
     {{0, 1}, {}, {}, {}, {}}, "none", 0, {"count AddContainer", "count BackStep"},
     {"AddContainerCount -1", "BackStepCount -1"}, {}},
    {"unlock leaves the selection and the arming alone", {{0, 1}, {0, 1}}, {"t0", "arm", "unlock", "t1"},
     {{0, 1}, {1, 0}, {}, {}, {}}, "none", 1, {"count AddContainer", "count Shuffle"},
     {"ShuffleCount -1", "AddContainerCount -1"}, {}},
};
// clang-format on

class TapRules : public GridPresenterTest, public ::testing::WithParamInterface<TapCase>
{
};

// Runs once for each table row. The expectations do not stop at the first failure, so one run
// shows every part of the state that differs.
TEST_P(TapRules, GiveTheBoardSelectionUndoDepthEventsAndSave)
{
    const TapCase& c = GetParam();
    Start(c.board);
    Play(c.actions);
    EXPECT_EQ(Show(board->Ids()), Show(c.pieces));
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(board->presenter->StepCount(), c.undoDepth);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Changes(saveBefore, board->saveLoadService->Dto()), c.saveChanges);
    EXPECT_EQ(Locked(), c.locked);
    ExpectSavedFileMatches();
    // Holds for every row because each "arm" in the table is followed by a tap on an unlocked,
    // unfinished container or by "disarm".
    EXPECT_FALSE(board->presenter->IsShuffle());
}

// GoogleTest wants names that are unique and free of spaces and punctuation, so the case text is
// joined in capitalized words: "a put-back on a board" becomes "APutBackOnABoard". Two cases that
// differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Board, TapRules, ::testing::ValuesIn(TAP_CASES),
                         [](const ::testing::TestParamInfo<TapCase>& info)
                         {
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c; ++c)
                             {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                 {
                                     name +=
                                         upper
                                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c)))
                                             : *c;
                                     upper = false;
                                 }
                                 else
                                     upper = true;
                             }
                             return name;
                         });

TEST_F(GridPresenterTest, ASelectionLightsEveryPieceOfItsColourAndAMoveTurnsThemOff)
{
    Start({{0, 1, 1}, {1, 0}, {0, 0, 1}});
    Play({"t0"});
    // Gives one flag per piece, bottom to top. The selection is listed former top first, so it is
    // walked backwards to continue where Elements ends.
    const auto lit = [this]
    {
        Board shown;
        for (const auto& element : board->Containers())
        {
            Ids& flags = shown.emplace_back();
            for (const auto& piece : element->Elements())
                flags.push_back(piece->IsPrepared());
            for (auto piece = element->PreparedElements().rbegin();
                 piece != element->PreparedElements().rend(); ++piece)
                flags.push_back((*piece)->IsPrepared());
        }
        return Show(shown);
    };
    // The ids are only 0 and 1 and colour 1 is selected, so the expected flags look just like the
    // starting board. The 1 at the bottom of container 1 is lit too, though it could not be picked
    // up from there.
    EXPECT_EQ(lit(), Show({{0, 1, 1}, {1, 0}, {0, 0, 1}, {}, {}}));
    Play({"t3"});
    // All flags are off, and the list lengths show the two pieces now in container 3.
    EXPECT_EQ(lit(), Show({{0}, {0, 0}, {0, 0, 0}, {0, 0}, {}}));
}

TEST_F(GridPresenterTest, TheSaveIsWrittenBeforeTheWinPopupOpens)
{
    Start({{0, 0, 0, 0}, {1, 1, 1}, {1}});
    // Stays at -1 if the popup does not open, which fails the comparison at the end.
    std::int32_t levelAtWin = -1;
    // Uses number 2 because Start has already attached a listener to this signal with the same
    // owner and number 1. The level is read while the popup is being announced, not after Play
    // returns.
    board->windowFsm->Opened().Add(this, 2,
                                   [this, &levelAtWin](std::type_index window)
                                   {
                                       if (window == typeid(Game::Shared::Windows::Win))
                                           levelAtWin = board->saveLoadService->Dto().Level;
                                   });
    Play({"t2", "t1"});
    EXPECT_EQ(levelAtWin, saveBefore.Level + 1);
}

TEST_F(GridPresenterTest, AnArmedShuffleSurvivesANewBoard)
{
    Start({});
    Play({"arm"});
    // Deals a new board over the emptied one while the shuffle is still armed.
    board->PrepareLevel();
    ASSERT_TRUE(board->presenter->IsShuffle());
    // The first tap on the new board shuffles a dealt (mixed, full) container.
    const Ids before = board->Ids()[0];
    Play({"t0"});
    EXPECT_FALSE(board->presenter->IsShuffle());
    EXPECT_EQ(board->presenter->StepCount(), 1u);
    EXPECT_EQ(events, (Lines{"count Shuffle"}));
    // The snapshot dates from Start, so this also shows that dealing a new board leaves the
    // compared fields alone.
    EXPECT_EQ(Changes(saveBefore, board->saveLoadService->Dto()), (Lines{"ShuffleCount -1"}));
    Ids after = board->Ids()[0];
    // Only the content is compared, not that the order changed: trading two pieces of one colour
    // gives the same list again.
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
}

TEST_F(GridPresenterTest, ANewBoardStartsWithoutUndoOrSelectionAndGivesTheOldViewsBack)
{
    Start({{0, 1, 1}, {1, 0}});
    // The first two taps record a step and the third leaves a selection, so the old board has both
    // to lose.
    Play({"t0", "t2", "t1"});
    ASSERT_EQ(Selection(), "c1:1");
    // Kept before the new deal, because some of these views may not be part of the new board.
    const auto oldViews = board->Containers();
    board->PrepareLevel();
    EXPECT_EQ(board->presenter->StepCount(), 0u);
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(board->containerPool->ActiveCount(), 5);
    // The old board held 5 pieces, so failing to give them back would leave 8 + 5 = 13 in use, and
    // likewise ten containers instead of five.
    EXPECT_EQ(board->piecePool->ActiveCount(), 8);
    Play({"undo"});
    EXPECT_TRUE(events.empty()) << "nothing to undo on a new board";
    // The pool hands the same views out again: each is listened to once, not once per board.
    for (const auto& view : board->Containers())
    {
        EXPECT_EQ(view->Clicked().ListenerCount(), 1u);
        EXPECT_EQ(view->GetTransform().Parent(), &board->view->GetTransform());
    }
    // Views handed out again are active and were checked above, so only those resting in the pool
    // must have no listener.
    for (const auto& view : oldViews)
        if (!view->GetGameObject().ActiveSelf())
            EXPECT_EQ(view->Clicked().ListenerCount(), 0u) << "a view given back keeps no subscription";
}

TEST_F(GridPresenterTest, AListeningPresenterFollowsItsViewsActivation)
{
    Start({{0, 1}});
    EXPECT_EQ(board->levelService->PrepareLevel().ListenerCount(), 1u);
    // Switching the view's object off must remove the presenter from all four level signals, and
    // switching it on must attach it again; the two unlock commands show the effect on the board.
    board->view->GetGameObject().SetActive(false);
    EXPECT_EQ(board->levelService->PrepareLevel().ListenerCount(), 0u);
    EXPECT_EQ(board->levelService->PrepareShuffle().ListenerCount(), 0u);
    EXPECT_EQ(board->levelService->UnlockContainer().ListenerCount(), 0u);
    EXPECT_EQ(board->levelService->BackLastStep().ListenerCount(), 0u);
    Play({"unlock"});
    EXPECT_EQ(Locked(), (Ids{4})) << "a disabled presenter does not act";
    board->view->GetGameObject().SetActive(true);
    Play({"unlock"});
    EXPECT_EQ(Locked(), Ids{});
}

TEST_F(GridPresenterTest, MissingCollaboratorsAreRefusedInParameterOrder)
{
    // Supplies the real collaborators that are passed for the parameters before the missing one.
    Start({});
    struct Case
    {
        int missing;
        const char* parameter;
    };
    for (const Case c : {Case{0, "view"}, Case{1, "model"}, Case{2, "levelService"},
                         Case{3, "saveLoadService"}, Case{4, "gridElementsPool"}})
    {
        SCOPED_TRACE(c.parameter);
        try
        {
            // The missing parameter and all those after it are null. For case 2 the view and model
            // are real and the last three are null, so an error naming "levelService" proves the
            // checks run in parameter order.
            GridPresenter presenter(c.missing == 0 ? nullptr : board->view,
                                    c.missing <= 1 ? nullptr : board->model,
                                    c.missing <= 2 ? nullptr : board->levelService,
                                    c.missing <= 3 ? nullptr : board->saveLoadService,
                                    c.missing <= 4 ? nullptr : board->containerPool);
            FAIL() << "built without " << c.parameter;
        }
        catch (const Core::Extensions::ArgumentNullException& error)
        {
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
}

} // namespace
