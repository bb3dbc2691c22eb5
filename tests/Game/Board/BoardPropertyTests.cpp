/*
 * Plays many seeded random games on the real board scene and checks its rules after every action.
 * Each game deals a board, remembers it, then mixes taps, boosters, undos and frames until a win
 * or the action limit. After that it lets the pieces settle, undoes every step and expects the
 * dealt board again. Checks return an empty string when all is well or a description of the first
 * broken rule, which the test reports along with the seed.
 */
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Game/Board/BoardScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using Game::Pools::GameElementView;
using Game::Pools::GridElementView;
using GameTests::BoardScene;
using Ids = std::vector<std::int32_t>;
using Board = std::vector<Ids>;

// One game is played per seed, from 0 to 149. ACTIONS is an upper limit, as a win ends a game
// sooner.
constexpr std::uint32_t SEEDS = 150;
constexpr int ACTIONS = 70;

// Writes containers in order, so {{1,2},{}} becomes [1,2][]. The brackets and commas keep
// different boards from giving the same text, which lets Play compare boards through it as well as
// print them.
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

// Ignores where pieces stand, so two boards give equal maps exactly when they hold the same number
// of each id.
std::map<std::int32_t, int> CountColours(const Board& board)
{
    std::map<std::int32_t, int> counts;
    for (const Ids& ids : board)
        for (std::int32_t id : ids)
            ++counts[id];
    return counts;
}

// One seeded game: a random board shape, a dealt board, then random taps, booster uses and frames.
class RandomGame
{
public:
    // The seed feeds the test's own generator, the runtime's and the scene, so a failing game can
    // be replayed from its number. Both distribution bounds are inclusive: 5 to 9 containers with
    // room for 2 to 5 pieces.
    explicit RandomGame(std::uint32_t seed) : _random(seed)
    {
        _runtime.GetLogger().SetEcho(false);
        _runtime.GetRandom().SetSeed(seed);
        const auto containers = static_cast<std::int32_t>(std::uniform_int_distribution<int>(5, 9)(_random));
        const auto capacity = static_cast<std::int32_t>(std::uniform_int_distribution<int>(2, 5)(_random));
        _board = std::make_unique<BoardScene>(GameTests::BoardSettings(containers, capacity),
                                              GameTests::BoardLook{}, seed);
        // Subscribed before the deal, so a win raised while dealing would be counted too. The
        // handler captures this, so the game must stay at its address.
        _board->windowFsm->Opened().Add(this, 0,
                                        [this](std::type_index window)
                                        {
                                            if (window == typeid(Game::Shared::Windows::Win))
                                                ++_wins;
                                        });
        _board->PrepareLevel();
        // The reference for the whole game: the colour counts and the piece total are derived from
        // it and must hold after every action.
        _dealt = _board->Ids();
        _colours = CountColours(_dealt);
        for (const Ids& ids : _dealt)
            _pieces += static_cast<int>(ids.size());
    }

    // Plays until the win or the last action; "" or the first broken invariant.
    std::string Play()
    {
        for (int step = 0; step < ACTIONS && _wins == 0; ++step)
        {
            const std::string action = Act();
            if (std::string broken = Check(); !broken.empty())
                return "after step " + std::to_string(step) + " (" + action + "): " + broken;
        }
        if (std::string broken = SettleAndCheckPlaces(); !broken.empty())
            return "once settled: " + broken;
        // Remembered because undoing must leave the count alone, whether the game was won or not.
        const int wins = _wins;
        // Ends only because each undo shortens the history. No frames are stepped in between, so
        // the undos follow each other directly.
        while (_board->presenter->StepCount() > 0)
            _board->levelService->InvokeBackStep();
        if (Show(_board->Ids()) != Show(_dealt))
            return "undoing every step gives " + Show(_board->Ids()) + ", dealt " + Show(_dealt);
        if (_wins != wins)
            return "undo raised the win";
        // The board may be back at the deal with the win already counted, so the win rules are
        // left out of this check.
        if (std::string broken = Check(false); !broken.empty())
            return "after undoing every step: " + broken;
        if (std::string broken = SettleAndCheckPlaces(); !broken.empty())
            return "after undoing every step, once settled: " + broken;
        return "";
    }

    int Wins() const noexcept { return _wins; }

private:
    // Gives 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    // Of 100 values, 70 tap, 7 arm a shuffle, 2 disarm it, 10 undo, 3 unlock and 8 only step
    // frames. The returned text names the action for the failure message. Changing the number or
    // order of the draws changes the game that each seed plays.
    std::string Act()
    {
        const int roll = Pick(100);
        const int containers = static_cast<int>(_board->Containers().size());
        std::string action;
        if (roll < 70)
        {
            const int index = Pick(containers);
            _board->Tap(static_cast<std::size_t>(index));
            action = "tap " + std::to_string(index);
        }
        else if (roll < 77)
        {
            _board->levelService->PrepareForShuffle(true);
            action = "arm shuffle";
        }
        else if (roll < 79)
        {
            _board->levelService->PrepareForShuffle(false);
            action = "disarm shuffle";
        }
        else if (roll < 89)
        {
            _board->levelService->InvokeBackStep();
            action = "undo";
        }
        else if (roll < 92)
        {
            _board->levelService->InvokeUnlockContainer();
            action = "unlock";
        }
        else
        {
            const int frames = Pick(20);
            // The draw can be 0, which makes this action a pause of no length.
            _host.StepFrames(frames);
            action = std::to_string(frames) + " frames";
        }
        // Most actions are followed by a few frames, so moves overlap taps, undos and other moves.
        if (Pick(2) == 0)
            _host.StepFrames(Pick(6));
        return action;
    }

    // Finished means full and of one id. With capacity 4, {3,3,3,3} is finished while {3,3,3} and
    // {3,3,3,5} are not.
    static bool IsFinished(const Ids& ids, std::size_t capacity)
    {
        return ids.size() == capacity &&
               std::all_of(ids.begin(), ids.end(), [&](std::int32_t id) { return id == ids[0]; });
    }

    // The win is checked during play; undoing a won board takes the board back, not the win.
    std::string Check(bool duringPlay = true)
    {
        const Board now = _board->Ids();
        if (CountColours(now) != _colours)
            return "the views' colours changed: " + Show(now) + ", dealt " + Show(_dealt);

        Board models;
        for (const auto& element : _board->Containers())
        {
            // Brings the model up to date with its views before its ids are read, so both sides
            // are counted at the same moment.
            element->UpdateModel();
            models.push_back(*element->Model()->IDList());
        }
        if (CountColours(models) != _colours)
            return "the models' colours changed: " + Show(models);

        std::set<const GameElementView*> seen;
        int selections = 0;
        for (const auto& element : _board->Containers())
        {
            // Selected pieces sit in a list of their own, so both lists must be walked to find
            // every piece.
            for (const auto* list : {&element->Elements(), &element->PreparedElements()})
                for (const auto& piece : *list)
                {
                    if (!piece || !piece->GetGameObject().ActiveInHierarchy())
                        return "a piece in container " + std::to_string(element->ID()) + " is gone or hidden";
                    // Insertion fails when the same view was met before, in this container or an
                    // earlier one.
                    if (!seen.insert(piece.Get()).second)
                        return "a piece stands in two places";
                }
            if (element->IsElementsPrepared())
            {
                ++selections;
                const auto& run = element->PreparedElements();
                // The presenter keeps its own count of the selected pieces, which has to agree
                // with the run actually held.
                if (static_cast<std::int32_t>(run.size()) != _board->presenter->PreparedElementsToMove())
                    return "the selection holds " + std::to_string(run.size()) +
                           " pieces, the presenter counts " +
                           std::to_string(_board->presenter->PreparedElementsToMove());
                for (const auto& piece : run)
                    if (piece->ID() != run.front()->ID())
                        return "a selection of two colours";
            }
        }
        // Three numbers must agree: pieces found on the board, pieces the pool has handed out and
        // pieces dealt. A leaked piece raises the pool's count alone; a lost one lowers the first.
        if (static_cast<int>(seen.size()) != _pieces || _board->piecePool->ActiveCount() != _pieces)
            return std::to_string(seen.size()) + " pieces on the board and " +
                   std::to_string(_board->piecePool->ActiveCount()) + " out of the pool, dealt " +
                   std::to_string(_pieces);
        // No selection goes with a count of 0 and one selection with a count above 0. Two or more
        // are wrong whatever the presenter counts.
        if ((selections == 1) != (_board->presenter->PreparedElementsToMove() > 0) || selections > 1)
            return std::to_string(selections) + " containers hold a selection, the presenter counts " +
                   std::to_string(_board->presenter->PreparedElementsToMove());

        const auto capacity =
            static_cast<std::size_t>(_board->settings->LevelSettings().GridElementCapacity());
        // Empty containers count as done. With capacity 2, [1,1][][4,4] is a won board, while
        // [1,1][4][4] is not.
        const bool allFinished = std::all_of(
            now.begin(), now.end(), [&](const Ids& ids) { return ids.empty() || IsFinished(ids, capacity); });
        if (!duringPlay)
            return "";
        if (_wins > 1)
            return "the win fired " + std::to_string(_wins) + " times";
        // This rule and the next work as a pair: no win before the board is finished, and no
        // finished board without a win. No frames need to pass between the finishing action and
        // the win.
        if (_wins == 1 && !allFinished)
            return "the win fired on " + Show(now);
        if (_wins == 0 && allFinished)
            return "no win on " + Show(now);
        return "";
    }

    // Lets moves finish before looking at positions, since a moving piece is rightly off its slot.
    // The limit of 1000 frames turns an endless move into a reported failure.
    std::string SettleAndCheckPlaces()
    {
        if (!_host.StepUntil([this] { return _board->IsSettled(); }, 1000))
            return "pieces still move after 1000 frames";
        _host.StepFrame();
        for (const auto& element : _board->Containers())
        {
            const auto& pieces = element->Elements();
            const auto& run = element->PreparedElements();
            const std::size_t count = pieces.size() + run.size();
            for (std::size_t slot = 0; slot < count; ++slot)
            {
                // Slots past the resting pieces belong to the selection, read from its back. With
                // 3 resting pieces and a run of 2, slot 3 is run[1] and slot 4 is run[0].
                const GameElementView& piece =
                    slot < pieces.size() ? *pieces[slot] : *run[run.size() - 1 - (slot - pieces.size())];
                const Engine::Vec2 place = *element->PlaceOf(static_cast<std::int32_t>(slot));
                if (piece.GetTransform().Parent() != &element->GetTransform())
                    return "a piece of container " + std::to_string(element->ID()) +
                           " stands under another parent";
                if (!(piece.GetTransform().LocalPosition() == Engine::Vec3{place.x, place.y, 0.0f}))
                    return "a piece of container " + std::to_string(element->ID()) + " is off its slot " +
                           std::to_string(slot);
            }
        }
        // Errors gathered over the whole game surface here, and the first of them is reported.
        if (!_runtime.UnhandledErrors().empty())
            return "unhandled: " + _runtime.UnhandledErrors().front();
        return "";
    }

    // Declared first because the host is built from it and the scene runs on it. Reverse
    // destruction then removes the scene and the host before the runtime.
    Engine::Runtime _runtime;
    Engine::HeadlessHost _host{_runtime, 1.0f / 60.0f};
    std::mt19937 _random;
    std::unique_ptr<BoardScene> _board;
    Board _dealt;
    std::map<std::int32_t, int> _colours;
    int _pieces = 0;
    int _wins = 0;
};

TEST(BoardProperty, RandomPlayConservesPiecesKeepsTheRulesAndUndoesToTheDeal)
{
    int wins = 0;
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed)
    {
        RandomGame game(seed);
        const std::string broken = game.Play();
        // Stops at the first failing seed, and the message gives the number needed to replay that
        // game.
        ASSERT_EQ(broken, "") << "seed " << seed;
        wins += game.Wins();
    }
    // The sequences must reach wins now and then, or the win checks prove nothing.
    EXPECT_GT(wins, 0);
}

} // namespace
