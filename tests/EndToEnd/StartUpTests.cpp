/*
 * Runs the whole game in a harness over a fresh temporary folder and steps it frame by frame, from
 * the loading screen to the menu and into a level. One test checks which texts the display shows
 * and when. The other compares the due time the runtime reports with what the frames really
 * change, at rest and after a move.
 */
#include "EndToEnd/GameHarness.h"
#include "Engine/Core/DueTime.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/Screen.h"

#include <gtest/gtest.h>

namespace
{

TEST(StartUp, LoadingScreenStaysForTheMinimumTimeThenTheMenuShowsGoldAndTheMap)
{
    Engine::Files::TemporaryFolder folder("huestack-e2e");
    EndToEnd::GameHarness game(folder.Path());

    ASSERT_TRUE(game.WaitForText("Huestack", 10));
    EXPECT_TRUE(game.display.IsTextVisible("Loading\u2026"));
    ASSERT_TRUE(game.WaitForText("Play"));
    const double minimum = game.boot->Settings()->JsonsSettings().LoadDuration();
    // The 1e-6 lets a clock that lands a rounding error below the minimum still pass.
    EXPECT_GE(game.runtime.GetTime().TimeSinceStart() + 1e-6, minimum);
    game.host.StepFrames(2);
    EXPECT_FALSE(game.display.IsTextVisible("Loading\u2026"));
    EXPECT_TRUE(game.display.IsTextVisible("1"));
    EXPECT_FALSE(game.runtime.HasFatalError()) << game.runtime.FatalError();
    for (const std::string& error : game.runtime.UnhandledErrors())
        ADD_FAILURE() << error;
}

// A host that sleeps between frames runs none while nothing is due, so a still screen must leave
// nothing due, and the frames it skips must be ones that would have changed nothing. While the loading
// screen waits out its least time, the next due time is the end of that wait.
TEST(StartUp, AStillMenuAndAStillLevelLeaveNothingDueAndFramesWithNothingDueChangeNothing)
{
    Engine::Files::TemporaryFolder folder("huestack-e2e");
    EndToEnd::GameHarness game(folder.Path());
    Engine::Runtime& runtime = game.runtime;
    auto settles = [&] { return game.StepUntil([&] { return runtime.NextDueTime() == Engine::DUE_NEVER; }, 180); };
    // Builds the draw list once and compares it after each of 60 frames, so a single frame that
    // alters the picture fails even if a later one would restore it.
    auto stillFor60Frames = [&] {
        const Engine::Render::DrawList before = runtime.System<Engine::Ui::Screen>().BuildDrawList();
        for (int frame = 0; frame < 60; ++frame)
        {
            game.host.StepFrame();
            if (runtime.NextDueTime() != Engine::DUE_NEVER ||
                !(runtime.System<Engine::Ui::Screen>().BuildDrawList() == before))
                return false;
        }
        return true;
    };

    ASSERT_TRUE(game.WaitForText("Loading\u2026", 10));
    // Until this holds, a frame is due at once and the due time says nothing about the wait.
    ASSERT_TRUE(game.StepUntil([&] { return runtime.NextDueTime() != Engine::DUE_NOW; }, 30));
    const double minimum = game.boot->Settings()->JsonsSettings().LoadDuration();
    EXPECT_GT(runtime.NextDueTime(), runtime.GetTime().TimeSinceStart());
    // The wait began no later than now, so its end lies at most one full minimum ahead.
    EXPECT_LE(runtime.NextDueTime(), runtime.GetTime().TimeSinceStart() + minimum);

    ASSERT_TRUE(game.WaitForText("Play"));
    ASSERT_TRUE(settles()) << "the menu settles";
    EXPECT_TRUE(stillFor60Frames()) << "at the menu";

    ASSERT_TRUE(game.TapText("Play"));
    ASSERT_TRUE(game.WaitForText("Level 1", 60));
    ASSERT_TRUE(settles()) << "the level settles";
    EXPECT_TRUE(stillFor60Frames()) << "in the level";

    const auto board = game.Board();
    const auto containers = game.Containers();
    std::size_t from = 0;
    // Both searches stop at board.size() when they find nothing, which the two ASSERT_LT checks
    // catch before the taps use the index. With containers {full, full, empty} and no locks, from
    // is 0 and to is 2.
    while (from < board.size() && board[from].empty())
        ++from;
    std::size_t to = 0;
    while (to < board.size() && (!board[to].empty() || containers[to]->IsLocked()))
        ++to;
    ASSERT_LT(from, board.size());
    ASSERT_LT(to, board.size());
    game.TapContainer(from);
    game.TapContainer(to);
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NOW) << "the run moves";
    ASSERT_TRUE(settles());
    EXPECT_NE(game.Board(), board);
    EXPECT_TRUE(stillFor60Frames()) << "after a move";
    EXPECT_FALSE(runtime.HasFatalError()) << runtime.FatalError();
}

} // namespace
