/*
 * Deals boards from given settings and seeds and judges them by the id lists of the container
 * models. Tests turn a Board row into settings, build a model, deal, and read Elements, which is
 * empty until the first deal. The parameterised suite runs the valid boards over a range of seeds,
 * while the other tests cover variety between deals, dealing twice on one model, and settings
 * outside the valid relation. On a valid board the last three containers stay empty and only the
 * very last is locked.
 */
#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>
#include <map>
#include <set>
#include <stdexcept>

namespace
{

using Game::Data::Settings::GameSettings;
using Game::Data::Settings::LevelSettings;
using Game::MVP::Presentation::Models::GridElementModel;
using Game::MVP::Presentation::Models::GridModel;
using Ids = std::vector<std::int32_t>;

struct Board
{
    const char* Name;
    std::int32_t Containers;
    std::int32_t Capacity;
    std::int32_t Colours;
};

// Keeps gtest from printing the case as raw bytes.
void PrintTo(const Board& board, std::ostream* out)
{
    *out << board.Name << " (" << board.Containers << " x " << board.Capacity << ", " << board.Colours
         << " colours)";
}

// Only the three level values a Board carries are set; everything else keeps the defaults of the
// settings types.
std::shared_ptr<const GameSettings> Settings(const Board& board)
{
    LevelSettings::Values level;
    level.GridElementsCount = board.Containers;
    level.GridElementCapacity = board.Capacity;
    level.GameElementsIdCount = board.Colours;
    GameSettings::Values values;
    values.LevelSettings = LevelSettings(level);
    return std::make_shared<const GameSettings>(values);
}

std::vector<Ids> IdsOf(const GridModel& model)
{
    std::vector<Ids> ids;
    for (const auto& element : model.Elements())
        ids.push_back(*element->IDList());
    return ids;
}

// A board counts as solved when each container is either empty or filled to capacity with one
// colour. With capacity 4, {1,1,1,1} passes, but {1,1,1} and {1,1,1,2} fail. The empty test has to
// come first because ids[0] is read afterwards. A board with no filled container is solved too.
bool IsSolved(const std::vector<Ids>& board, std::int32_t capacity)
{
    return std::all_of(board.begin(), board.end(),
                       [&](const Ids& ids)
                       {
                           return ids.empty() || (ids.size() == static_cast<std::size_t>(capacity) &&
                                                  std::count(ids.begin(), ids.end(), ids[0]) == capacity);
                       });
}

// Boards whose settings keep GameElementsIdCount = GridElementsCount - 3.
const Board VALID_BOARDS[] = {
    {"Default", 8, 4, 5},
    {"Smallest", 5, 2, 2},
    {"Tall", 6, 9, 3},
    {"Large", 50, 10, 47},
};

// The seeds run from 0 to 199 on each run, so a failure can be repeated from the seed in its
// message.
constexpr std::uint32_t SEEDS = 200;

class DealtBoard : public testing::TestWithParam<Board>
{
};

TEST_P(DealtBoard, DealsEveryColourCapacityTimesIntoAllButTheLastThree)
{
    const Board& board = GetParam();
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed)
    {
        GridModel model(Settings(board), seed);
        model.CreateElements();
        const auto& elements = model.Elements();
        ASSERT_EQ(elements.size(), static_cast<std::size_t>(board.Containers));

        std::map<std::int32_t, std::int32_t> colourCounts;
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            const Ids& ids = *elements[i]->IDList();
            // Adding 3 to i, rather than taking 3 from the unsigned size, cannot wrap around on a
            // small board. With 8 containers, indices 0 to 4 are filled and 5 to 7 are empty.
            const bool filled = i + 3 < elements.size();
            ASSERT_EQ(ids.size(), filled ? static_cast<std::size_t>(board.Capacity) : 0u)
                << "container " << i;
            EXPECT_EQ(elements[i]->IsLocked(), i + 1 == elements.size()) << "container " << i;
            for (std::int32_t id : ids)
                ++colourCounts[id];
        }
        // Having exactly Colours distinct ids, each within 0 to Colours - 1, means that no colour
        // is left out. The count per colour then proves that the pieces fill the containers
        // exactly.
        ASSERT_EQ(colourCounts.size(), static_cast<std::size_t>(board.Colours)) << "seed " << seed;
        for (const auto& [colour, count] : colourCounts)
        {
            EXPECT_GE(colour, 0);
            EXPECT_LT(colour, board.Colours);
            EXPECT_EQ(count, board.Capacity) << "colour " << colour << ", seed " << seed;
        }
    }
}

TEST_P(DealtBoard, NeverDealsABoardThatIsAlreadySolved)
{
    const Board& board = GetParam();
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed)
    {
        GridModel model(Settings(board), seed);
        model.CreateElements();
        EXPECT_FALSE(IsSolved(IdsOf(model), board.Capacity)) << "seed " << seed;
    }
}

std::string BoardName(const testing::TestParamInfo<Board>& board)
{
    return board.param.Name;
}

INSTANTIATE_TEST_SUITE_P(GridModel, DealtBoard, testing::ValuesIn(VALID_BOARDS), BoardName);

TEST(GridModel, SmallestBoardStillDealsEveryUnsolvedArrangement)
{
    // Two colours of two pieces in two containers: four of the six arrangements are unsolved, and each
    // of them is still dealt.
    std::map<std::vector<Ids>, int> seen;
    for (std::uint32_t seed = 0; seed < 400; ++seed)
    {
        GridModel model(Settings({"Smallest", 5, 2, 2}), seed);
        model.CreateElements();
        ++seen[IdsOf(model)];
    }
    // The count is exact in both directions: a solved arrangement slipping through would raise it
    // above 4, and an arrangement the dealer can no longer reach would lower it.
    EXPECT_EQ(seen.size(), 4u);
}

// Collects, for each place in each filled container, the set of colours seen there over 300 seeds.
// On the default board each of the 20 sets must reach 5 colours, so a shuffle that keeps some
// pieces near their starting place fails here.
TEST(GridModel, EveryColourLandsInEveryPlaceOfEveryFilledContainer)
{
    const Board& board = VALID_BOARDS[0];
    const auto filled = static_cast<std::size_t>(board.Containers - 3);
    std::vector<std::vector<std::set<std::int32_t>>> seen(
        filled, std::vector<std::set<std::int32_t>>(board.Capacity));
    for (std::uint32_t seed = 0; seed < 300; ++seed)
    {
        GridModel model(Settings(board), seed);
        model.CreateElements();
        const std::vector<Ids> ids = IdsOf(model);
        for (std::size_t container = 0; container < filled; ++container)
            for (std::size_t place = 0; place < ids[container].size(); ++place)
                seen[container][place].insert(ids[container][place]);
    }
    for (std::size_t container = 0; container < filled; ++container)
        for (std::size_t place = 0; place < seen[container].size(); ++place)
            EXPECT_EQ(seen[container][place].size(), static_cast<std::size_t>(board.Colours))
                << "container " << container << ", place " << place;
}

TEST(GridModel, TwoSeedsDealDifferentBoards)
{
    GridModel first(Settings(VALID_BOARDS[0]), 1);
    GridModel second(Settings(VALID_BOARDS[0]), 2);
    first.CreateElements();
    second.CreateElements();
    EXPECT_NE(IdsOf(first), IdsOf(second));
}

TEST(GridModel, UnseededModelsDealDifferentBoards)
{
    // No seed is passed, so the two deals are not repeatable. The largest board, with 47 colours
    // of 10 pieces, makes an accidental match practically impossible.
    GridModel first(Settings(VALID_BOARDS[3]));
    GridModel second(Settings(VALID_BOARDS[3]));
    first.CreateElements();
    second.CreateElements();
    EXPECT_NE(IdsOf(first), IdsOf(second));
}

TEST(GridModel, ANewDealReplacesTheModelsAndLeavesTheOldOnesAlone)
{
    GridModel model(Settings(VALID_BOARDS[0]), 7);
    EXPECT_TRUE(model.Elements().empty());
    model.Initialize();
    // This copies the vector, and its shared pointers keep the eight old models alive through the
    // second deal. A reference would show the new models instead, leaving nothing to compare with.
    const std::vector<std::shared_ptr<GridElementModel>> old = model.Elements();
    const std::vector<Ids> oldIds = IdsOf(model);
    ASSERT_EQ(old.size(), 8u);

    model.CreateElements();

    std::vector<Ids> stillHeld;
    for (std::size_t i = 0; i < old.size(); ++i)
    {
        EXPECT_NE(old[i], model.Elements()[i]);
        stillHeld.push_back(*old[i]->IDList());
    }
    EXPECT_EQ(stillHeld, oldIds);
    EXPECT_NE(IdsOf(model), oldIds);
    EXPECT_TRUE(old.back()->IsLocked());
}

TEST(GridModel, DealsOnceWhenEveryBoardOfItsSettingsIsSolved)
{
    // Settings the loader refuses; the deal must still end.
    const Board boards[] = {
        {"OnePiecePerContainer", 6, 1, 3},
        {"OneColour", 4, 4, 1},
        {"NoFilledContainer", 3, 4, 0},
    };
    for (const Board& board : boards)
    {
        GridModel model(Settings(board), 3);
        model.CreateElements();
        EXPECT_EQ(model.Elements().size(), static_cast<std::size_t>(board.Containers)) << board.Name;
        EXPECT_TRUE(IsSolved(IdsOf(model), board.Capacity)) << board.Name;
    }
}

TEST(GridModel, ReportsSettingsThatCannotBeDealtAsOutOfRange)
{
    // The first row needs 5 x 4 = 20 pieces, but 4 colours supply only 16. The other two have no
    // containers at all. The model is built outside the expectation, so the error has to come from
    // the deal and not from the constructor.
    const Board boards[] = {
        {"TooFewColours", 8, 4, 4},
        {"NoContainers", 0, 4, 0},
        {"NegativeContainers", -2, 4, 0},
    };
    for (const Board& board : boards)
    {
        GridModel model(Settings(board), 3);
        EXPECT_THROW(model.CreateElements(), std::out_of_range) << board.Name;
    }
}

TEST(GridModel, ExtraColoursAreLeftUndealt)
{
    // Five containers leave two to fill, which gives 2 x 3 = 6 places, while 4 colours would
    // supply 12 pieces. The surplus must not spill into the three empty containers.
    GridModel model(Settings({"TooManyColours", 5, 3, 4}), 5);
    model.CreateElements();
    const std::vector<Ids> board = IdsOf(model);
    EXPECT_EQ(board[0].size() + board[1].size(), 6u);
    EXPECT_TRUE(board[2].empty() && board[3].empty() && board[4].empty());
}

} // namespace
