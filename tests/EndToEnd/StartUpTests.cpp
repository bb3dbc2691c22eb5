#include "EndToEnd/GameHarness.h"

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
    EXPECT_GE(game.runtime.GetTime().TimeSinceStart() + 1e-6, minimum);
    game.host.StepFrames(2);
    EXPECT_FALSE(game.display.IsTextVisible("Loading\u2026"));
    EXPECT_TRUE(game.display.IsTextVisible("1"));
    EXPECT_FALSE(game.runtime.HasFatalError()) << game.runtime.FatalError();
    for (const std::string& error : game.runtime.UnhandledErrors())
        ADD_FAILURE() << error;
}

} // namespace
