/*
 * Plays the whole game through its screen and checks what the player sees, what the save holds and
 * what the board looks like. Each test may write a save first, then boots a harness on a temporary
 * folder, taps by visible text or by object, and steps frames until the result shows. Frames
 * advance when a test asks for them, so a check placed after a tap often needs a wait or a settle
 * first. The folder outlives each boot, which is how tests observe persistence. The last test also
 * renders the screen and samples pixels.
 */
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Toggle.h"

#include <SDL.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using EndToEnd::GameHarness;
using EndToEnd::Solver;

// These strings are how the tests find buttons on the screen, so they must match the texts the
// game shows.
const char* const SHUFFLE_ICON = "\u21c4";
const char* const BACK_STEP_ICON = "\u21b6";
const char* const ADD_CONTAINER_ICON = "\u271a";
const char* const RESTART = "\u21bb";
const char* const EXIT = "\u2190";
const char* const SETTINGS = "\u2699";
const char* const SHUFFLE_HINT = "Tap a container to shuffle it";

// Holds the save folder and the running game. The helpers other than WriteSave need a game, so
// Boot comes before them.
class PlayTest : public ::testing::Test
{
protected:
    // Boots (again) on this test's save folder and waits for the menu.
    void Boot(std::uint32_t seed = 1)
    {
        // The old game is destroyed before the new one is built. Plain assignment would construct
        // the second harness while the first was still alive.
        game.reset();
        game = std::make_unique<GameHarness>(folder.Path(), seed);
        ASSERT_TRUE(game->WaitForText("Play")) << game->runtime.FatalError();
        game->host.StepFrames(30); // the map settles
    }

    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // return. Call it before Boot, which starts the game on this folder.
    void WriteSave(const std::string& text) const { std::ofstream(folder.File("save.json")) << text; }

    // Parses the text afresh on each call, so the result reflects the save at that moment.
    nlohmann::json Save() const { return nlohmann::json::parse(game->SaveText()); }

    // Starts from the menu. The number is that of the level about to be played, one above the
    // finished level in the save: a save with Level 5 leads to Play(6).
    void Play(int levelNumber)
    {
        ASSERT_TRUE(game->TapText("Play"));
        ASSERT_TRUE(game->WaitForText("Level " + std::to_string(levelNumber), 60));
        Settle();
    }

    // Frames until every slide and move has ended.
    void Settle() { game->host.StepFrames(45); }

    std::set<std::size_t> Locked() const { return game->Locked(); }

    // Plays the dealt board to its win; see GameHarness::WinLevel.
    bool WinLevel(int levelNumber) { return game->WinLevel(levelNumber); }

    // Returns the first switch of the given type. If there is none it throws, which fails the
    // test, because a reference cannot stand for "not found".
    Game::Elements::UiElements::SettingToggle& Switch(Game::Data::Enums::ToggleType type) const
    {
        for (auto* toggle : game->runtime.FindObjectsOfType<Game::Elements::UiElements::SettingToggle>(true))
            if (toggle->Type() == type)
                return *toggle;
        throw std::runtime_error("no such switch");
    }

    // Declared before the game so that it is destroyed after it. It stays the same through
    // repeated calls of Boot, so a second boot finds the first one's save.
    Engine::Files::TemporaryFolder folder{"huestack-e2e"};
    std::unique_ptr<GameHarness> game;
};

TEST_F(PlayTest, AWonLevelIsRewardedSavedAndShownOnTheNextBoot)
{
    Boot();
    EXPECT_TRUE(game->display.IsTextVisible("0")); // the gold
    Play(1);
    ASSERT_TRUE(WinLevel(1));
    EXPECT_TRUE(game->display.IsTextVisible("25")); // the reward
    // The save stores the level just finished, so the next one offered is 2.
    EXPECT_EQ(Save()["Level"], 1);
    EXPECT_EQ(Save()["Gold"], 25);

    ASSERT_TRUE(game->TapText("Continue"));
    ASSERT_TRUE(game->WaitForText("Play", 60));
    Settle();
    EXPECT_TRUE(game->display.IsTextVisible("25"));

    // A new game with another seed on the same folder: the 25 gold can now come from nowhere but
    // the save.
    Boot(2);
    EXPECT_TRUE(game->display.IsTextVisible("25"));
    Play(2);
    EXPECT_TRUE(game->display.IsTextVisible("25"));
}

// Follows one purse through three purchases: 500 - 40 = 460, - 60 = 400, - 75 = 325. The purchases
// add 3 step backs, 2 shuffles and 1 unlock, and each use lowers its count by one and leaves the
// gold alone.
TEST_F(PlayTest, BoostersAreBoughtWithGoldThenUsedOnTheBoard)
{
    // All three counts start at zero, so the first tap on a booster buys it and a later tap uses
    // it.
    WriteSave(R"({"Level":5,"Gold":500,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
              R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
    Boot();
    Play(6);

    // Step back: bought, then undoes one move.
    ASSERT_TRUE(game->TapText(BACK_STEP_ICON));
    EXPECT_EQ(Save()["Gold"], 460);
    EXPECT_EQ(Save()["BackStepCount"], 3);
    EXPECT_TRUE(game->display.IsTextVisible("3"));
    const auto dealt = game->Board();
    // The solver supplies a move the rules allow on this deal, so the test does not depend on a
    // particular board. Its first move is a pair: the container to take from, then the one to pour
    // into.
    const auto moves = Solver(4, Locked()).Solve(dealt);
    ASSERT_FALSE(moves.empty());
    game->TapContainer(moves.front().first);
    game->TapContainer(moves.front().second);
    Settle();
    // Shows that the move really happened. Otherwise the comparison after the step back would hold
    // even if nothing had been undone.
    EXPECT_NE(game->Board(), dealt);
    ASSERT_TRUE(game->TapText(BACK_STEP_ICON));
    Settle();
    EXPECT_EQ(game->Board(), dealt);
    EXPECT_EQ(Save()["BackStepCount"], 2);
    EXPECT_EQ(Save()["Gold"], 460);

    // Shuffle: bought, armed by a tap, used on the next container tapped.
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON));
    EXPECT_EQ(Save()["Gold"], 400);
    EXPECT_EQ(Save()["ShuffleCount"], 2);
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON));
    // The hint needs one frame after the tap to appear.
    game->host.StepFrame();
    EXPECT_TRUE(game->display.IsTextVisible(SHUFFLE_HINT));
    auto before = game->Board();
    game->TapContainer(0);
    Settle();
    EXPECT_FALSE(game->display.IsTextVisible(SHUFFLE_HINT));
    EXPECT_EQ(Save()["ShuffleCount"], 1);
    auto after = game->Board();
    // Both copies are sorted because the order after a shuffle is not known, and just the set of
    // pieces must survive.
    std::sort(before[0].begin(), before[0].end());
    std::sort(after[0].begin(), after[0].end());
    EXPECT_EQ(after[0], before[0]); // the same pieces, in some order

    // Unlock: bought, then the locked container opens.
    ASSERT_EQ(Locked().size(), 1u);
    ASSERT_TRUE(game->TapText(ADD_CONTAINER_ICON));
    EXPECT_EQ(Save()["Gold"], 325);
    EXPECT_EQ(Save()["AddContainerCount"], 1);
    ASSERT_TRUE(game->TapText(ADD_CONTAINER_ICON));
    EXPECT_TRUE(Locked().empty());
    EXPECT_EQ(Save()["AddContainerCount"], 0);
}

// The save holds plenty of gold, so it is the lock and not the price that stops the purchase.
TEST_F(PlayTest, ALockedBoosterIgnoresTaps)
{
    WriteSave(R"({"Level":0,"Gold":500,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
              R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
    Boot();
    Play(1);
    const std::string saved = game->SaveText();
    const auto boosters = game->runtime.FindObjectsOfType<Game::Elements::UiElements::BoosterElement>();
    ASSERT_EQ(boosters.size(), 3u);
    // Taps go to the objects themselves, since a locked booster hides the icon by which TapText
    // would find it.
    for (auto* booster : boosters)
    {
        game->display.TapOn(booster->GetGameObject());
        game->host.StepFrames(2);
    }
    EXPECT_EQ(game->SaveText(), saved); // no purchase, no use
    EXPECT_FALSE(game->display.IsTextVisible(SHUFFLE_HINT));
    EXPECT_FALSE(game->display.IsTextVisible(SHUFFLE_ICON)); // the icons hide while locked
    EXPECT_TRUE(game->display.IsTextVisible("Unlock at\n2 level"));
}

TEST_F(PlayTest, SettingsSwitchesPersistAcrossBoots)
{
    using Game::Data::Enums::ToggleType;
    Boot();
    // The starting value is read, not assumed, so the test holds whichever way a new save sets the
    // sound.
    const bool soundBefore = Save()["IsSoundOn"];
    ASSERT_TRUE(game->TapText(SETTINGS));
    Settle();
    ASSERT_TRUE(game->display.IsTextVisible("Settings"));
    game->display.TapOn(Switch(ToggleType::Sound).GetGameObject());
    game->host.StepFrame();
    EXPECT_EQ(Save()["IsSoundOn"], !soundBefore);
    ASSERT_TRUE(game->TapText("\u00d7"));
    Settle();

    Boot();
    EXPECT_EQ(Save()["IsSoundOn"], !soundBefore);
    // The widget shows the inverse of its switch.
    EXPECT_EQ(Switch(ToggleType::Sound).GetGameObject().GetComponent<Engine::Ui::Toggle>()->IsOn(),
              soundBefore);
}

TEST_F(PlayTest, RestartDealsANewBoardAndExitReturnsToTheMenu)
{
    Boot();
    Play(1);
    const auto first = game->Board();
    ASSERT_TRUE(game->TapText(RESTART));
    Settle();
    // A restart has to give a different deal, not the first board again.
    EXPECT_NE(game->Board(), first);
    EXPECT_TRUE(game->display.IsTextVisible("Level 1"));
    ASSERT_TRUE(game->TapText(EXIT));
    EXPECT_TRUE(game->WaitForText("Play", 30));
}

TEST_F(PlayTest, OpenPopupBlocksTapsOnTheBoardAndTheHeadUpDisplay)
{
    Boot();
    Play(1);
    const auto board = game->Board();
    ASSERT_TRUE(game->TapText(SETTINGS));
    Settle();
    ASSERT_TRUE(game->display.IsTextVisible("Settings"));

    // The popup is open, so this tap must not reach the container, which would otherwise become
    // prepared.
    game->TapContainer(0);
    EXPECT_FALSE(game->Containers().at(0)->IsElementsPrepared());
    // The result of TapText is ignored here and for the exit button. What counts is that the board
    // is unchanged and the menu has not appeared.
    game->TapText(RESTART);
    Settle();
    EXPECT_EQ(game->Board(), board);
    game->TapText(EXIT);
    Settle();
    EXPECT_FALSE(game->display.IsTextVisible("Play"));
}

TEST_F(PlayTest, TestAdvertsAppearAtTheirMoments)
{
    const char* const advert = "Test advert - tap to close";
    // With level 3 finished, the loop plays 4, 5 and 6, and just the last is a multiple of three.
    WriteSave(R"({"Level":3,"Gold":0,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
              R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
    Boot();
    EXPECT_TRUE(game->display.IsTextVisible("Test banner")); // from level 2 on
    // From level 3 on, every third finished level shows an interstitial when the player continues.
    for (int level = 4; level <= 6; ++level)
    {
        Play(level);
        ASSERT_TRUE(WinLevel(level));
        ASSERT_TRUE(game->TapText("Continue"));
        game->host.StepFrames(5);
        EXPECT_EQ(game->display.IsTextVisible(advert), level == 6) << "after level " << level;
        // After level 6 the advert is on top, so its closing is checked separately below.
        if (level < 6)
            ASSERT_TRUE(game->WaitForText("Play", 60));
    }
    // The advert covers the menu and takes the tap, which closes it: the play button below never hears it.
    ASSERT_TRUE(game->TapText("Play"));
    game->host.StepFrames(5);
    EXPECT_FALSE(game->display.IsTextVisible(advert));
    EXPECT_FALSE(game->display.IsTextVisible("Level 7"));
    // With the advert gone the same button works again, which shows that the earlier tap was taken
    // by the advert and not lost to a dead button.
    Play(7);
}

// Reads the pixel at a point of the reference area from a 540 x 960 software render.
Engine::Color PixelAt(const SDL_Surface& surface, Engine::Vec2 reference)
{
    // Scales reference units to surface pixels: on a 540-wide surface, x 300 becomes 150.
    const int x = static_cast<int>(reference.x * surface.w / 1080.0f);
    const int y = static_cast<int>(reference.y * surface.h / 1920.0f);
    // Rows are found through the pitch, in bytes, because a surface may pad its rows.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// A channel may differ by less than 0.08, about 20 steps of 255, which leaves room for blending
// and rounding. Alpha is not compared.
bool Near(Engine::Color a, Engine::Color b)
{
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

TEST_F(PlayTest, MenuAndBoardAreDrawnWhereTheyStand)
{
    Boot();
    Engine::Sdl::RenderOptions options;
    options.background = game->boot->MainScene().Background();
    Engine::Sdl::FrameCapture capture(540, 960, options);
    auto& screen = game->runtime.System<Engine::Ui::Screen>();

    // The play button: its accent colour, and light text in its middle row.
    const SDL_Surface* menu = &capture.Render(screen.BuildDrawList());
    Engine::GameObject* play = nullptr;
    for (Engine::GameObject* object : game->runtime.Objects())
        if (object->Name() == "Play")
            play = object;
    ASSERT_NE(play, nullptr);
    const Engine::Render::Rect rect = screen.RectOf(*play);
    // The sample lies 12 units in from the left edge on the middle row, where the button's fill
    // shows and its centred text does not reach.
    EXPECT_TRUE(Near(PixelAt(*menu, {rect.x + 12, rect.y + rect.height / 2}),
                     {0x1F / 255.0f, 0x80 / 255.0f, 0x48 / 255.0f}));
    int light = 0;
    // Two reference units are one pixel at this width, so the scan visits each pixel of the row
    // once.
    for (float x = rect.x; x < rect.x + rect.width; x += 2)
        light +=
            Near(PixelAt(*menu, {x, rect.y + rect.height / 2}), {0xF4 / 255.0f, 0xF6 / 255.0f, 0xFA / 255.0f})
                ? 1
                : 0;
    EXPECT_GT(light, 3);

    // Every piece is drawn in its colour at its place.
    Play(1);
    // The draw list is built again because the screen now shows the board. The menu surface is not
    // read after this point.
    const SDL_Surface* level = &capture.Render(screen.BuildDrawList());
    int checked = 0;
    for (auto* container : game->Containers())
        for (const auto& piece : container->Elements())
        {
            const Engine::Render::Rect at = screen.RectOf(piece->GetGameObject());
            const Engine::Color expected = piece->MainColor().at(piece->ID());
            EXPECT_TRUE(Near(PixelAt(*level, at.Center()), expected))
                << "piece " << piece->ID() << " of container " << container->ID();
            ++checked;
        }
    // Confirms that the loops met all 20 pieces of level 1, since an empty board would pass the
    // colour checks unnoticed.
    EXPECT_EQ(checked, 20);
}

} // namespace
