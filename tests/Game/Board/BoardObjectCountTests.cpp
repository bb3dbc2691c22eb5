/*
 * Plays a long seeded session on one board and checks that the scene's set of objects stays the
 * same throughout. The pools start empty, grow while the first board is made, and from then on
 * must serve every tap, shuffle, undo, unlock and restart. Pool totals are checked after each
 * step, the scene's objects once the board has settled.
 */
#include "Game/Board/BoardTest.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::Ref;

using BoardObjectsTest = GameTests::BoardTest;

TEST_F(BoardObjectsTest, PlayCreatesAndDestroysNoSceneObjectOnceThePoolsHaveGrown)
{
    // Pools that start empty grow to the board's size with the first board.
    GameTests::BoardLook look;
    look.PiecePoolSize = 0;
    look.ContainerPoolSize = 0;
    MakeBoard(GameTests::BoardSettings(), look);
    ASSERT_EQ(board->piecePool->TotalCount(), 20);
    ASSERT_EQ(board->containerPool->TotalCount(), 8);

    // Comparing totals alone would miss one object destroyed and another created in its place.
    // These references show the loss of any original object.
    std::vector<Ref<GameObject>> before;
    for (GameObject* object : runtime.Objects())
        before.emplace_back(object);

    // Taps through the display, as a player's, with frames in between so moves overlap; boosters,
    // undos and restarts in between.
    std::mt19937 random(7);
    int recorded = 0;
    for (int step = 0; step < 400; ++step)
    {
        const std::size_t depth = board->presenter->StepCount();
        // Of 100 values, 80 tap a container, 5 arm a shuffle, 8 undo, 3 unlock a container and 4
        // deal the level again.
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 80)
        {
            const auto index =
                std::uniform_int_distribution<std::size_t>(0, board->Containers().size() - 1)(random);
            display.TapOn(board->At(index).GetGameObject());
        }
        else if (roll < 85)
            board->levelService->PrepareForShuffle(true);
        else if (roll < 93)
            board->levelService->InvokeBackStep();
        else if (roll < 96)
            board->levelService->InvokeUnlockContainer();
        else
            board->PrepareLevel();
        host.StepFrames(std::uniform_int_distribution<int>(1, 8)(random));
        ASSERT_EQ(board->piecePool->TotalCount(), 20) << "the piece pool grew at step " << step;
        // Counts only steps that deepened the undo history, so taps that merely select and undos
        // add nothing.
        recorded += board->presenter->StepCount() > depth ? 1 : 0;
    }
    ASSERT_TRUE(Settle());
    host.StepFrame();

    EXPECT_EQ(runtime.Objects().size(), before.size()) << "objects were created";
    int destroyed = 0;
    for (const Ref<GameObject>& object : before)
        destroyed += object ? 0 : 1;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(board->piecePool->TotalCount(), 20);
    EXPECT_EQ(board->containerPool->TotalCount(), 8);
    EXPECT_GT(recorded, 20) << "the taps made moves and shuffles";
}

} // namespace
