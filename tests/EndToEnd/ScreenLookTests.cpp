/*
 * Runs the game in GameHarness on a save in a temporary folder, taps through to a screen, steps
 * frames until it comes to rest, and then checks its layout. Judge is the common check: it takes
 * one draw list, renders it, hands it to the text rules in Measures and then measures the
 * distances between the live controls. Some tests add rules of their own about the map, the pieces
 * or the gold. The helpers that tap or measure work on the shared `game`, so it must exist first:
 * Boot creates or replaces it, and the loading test creates it by hand.
 */
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Pools/GameElementView.h"
#include "EndToEnd/GameHarness.h"
#include "EndToEnd/ScreenMeasures.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/BoxCollider2D.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Selectable.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Every screen of the game at the default window size, as the harness draws it with the software
// renderer, measured as a player judges it. With HUESTACK_SCREENSHOTS naming a folder, each frame
// judged is also written there as a PNG file.
namespace
{

namespace Measures = EndToEnd::Measures;
using EndToEnd::GameHarness;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Render::Rect;

// Buttons with an icon are found by the glyph they show: a gear here, two opposed arrows for the
// shuffle.
const char* const SETTINGS = "\u2699";
const char* const SHUFFLE_ICON = "\u21c4";

// Fully unlocked, rich, out of every booster.
const char* const RICH_PLAYER =
    R"({"Level":5,"Gold":500,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
    R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})";

// GoogleTest builds a new fixture for each test, so the folder and the game never carry over from
// one test to the next. Helpers that use ASSERT_ must return void, and a failed ASSERT_ leaves
// just that helper.
class ScreenLookTest : public ::testing::Test
{
protected:
    // An empty `save` writes no file: in a new folder the game then starts without one, while a
    // second Boot in the same test would find what the earlier game left there.
    void Boot(const std::string& save = "")
    {
        // The temporary stream closes at the end of this statement, so the save is complete on
        // disk before the harness starts on the folder.
        if (!save.empty())
            std::ofstream(folder.File("save.json")) << save;
        // The old game must go first: a plain assignment would build the new harness while the old
        // one still ran on the same folder.
        game.reset();
        game = std::make_unique<GameHarness>(folder.Path());
        ASSERT_TRUE(game->WaitForText("Play")) << game->runtime.FatalError();
        Settle();
    }

    // 45 frames is also the span that the map slide test steps through as the whole slide, so
    // change the two together.
    void Settle() { game->host.StepFrames(45); }

    // Needs the menu on the screen, as it is after Boot.
    void Play()
    {
        ASSERT_TRUE(game->TapText("Play"));
        Settle();
    }

    Engine::Ui::Screen& Screen() { return game->runtime.System<Engine::Ui::Screen>(); }

    // Matches the end of the full path and returns the first hit, so pass enough of the path to be
    // unique: "Menu/Play" rather than "Play". Being found does not mean being shown; callers that
    // care ask IsShown.
    GameObject& Find(const std::string& path)
    {
        for (GameObject* object : game->runtime.Objects())
            if (PathOf(*object).ends_with(path))
                return *object;
        throw std::runtime_error("no object " + path);
    }

    // Climbs from the object to its root, putting each parent's name in front, which gives paths
    // such as ".../Menu/TopBar/Settings".
    static std::string PathOf(const GameObject& object)
    {
        std::string path = object.Name();
        for (const Engine::Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent())
            path = t->GetGameObject().Name() + "/" + path;
        return path;
    }

    // Draws the frame as it stands, writes it out when asked to, and judges its texts.
    void Judge(const std::string& screen)
    {
        // Adds the screen's name to each failure below, including those reported from
        // JudgeControls.
        SCOPED_TRACE(screen);
        const Engine::Render::DrawList frame = Screen().BuildDrawList();
        if (const char* folderName = std::getenv("HUESTACK_SCREENSHOTS"))
        {
            std::filesystem::create_directories(folderName);
            // The screen's name is the file's name, so screens judged under one name share a file,
            // as the three top bar buttons held on the level screen do.
            capture.SavePng(frame, std::filesystem::path(folderName) / (screen + ".png"));
        }
        else
            capture.Render(frame);
        // Problems are added as non-fatal failures, so one run lists them all and still goes on to
        // the controls.
        for (const std::string& problem : Measures::JudgeTexts(frame, Background(), fonts))
            ADD_FAILURE() << problem;
        JudgeControls();
    }

    // The colour JudgeTexts starts from when it blends the shapes behind a text.
    Engine::Color Background() const { return game->boot->MainScene().Background(); }

    // The controls a tap can reach now: shown buttons, switches and containers that a tap on their
    // middle reaches.
    std::vector<GameObject*> Controls()
    {
        std::vector<GameObject*> controls;
        for (GameObject* object : game->runtime.Objects())
        {
            // Buttons and switches are known by their Selectable, the containers of the board by
            // their collider.
            const bool control = object->GetComponent<Engine::Ui::Selectable>() != nullptr ||
                                 object->GetComponent<Engine::Ui::BoxCollider2D>() != nullptr;
            // Asking what a tap would hit leaves out controls covered by something else, so a
            // button under an open popup is not measured against the popup's own buttons.
            if (control && object->ActiveInHierarchy() && game->display.IsShown(*object) &&
                game->TapTargetOf(*object) == object)
                controls.push_back(object);
        }
        return controls;
    }

    // The rectangle where a tap reaches the control.
    Rect HitRect(const GameObject& control) { return Screen().RectOf(control); }

    // Controls keep their distance from each other and from the banner's strip at the bottom.
    void JudgeControls()
    {
        const std::vector<GameObject*> controls = Controls();
        // y grows downwards, so a control must end at or above this line, 160 units from the
        // bottom edge.
        constexpr float BANNER_TOP = Engine::Render::DrawList::REFERENCE_HEIGHT - 160.0f;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            const Rect a = HitRect(*controls[i]);
            EXPECT_LE(Measures::Bottom(a), BANNER_TOP)
                << PathOf(*controls[i]) << " reaches the banner's strip";
            // Starting at i + 1 compares each pair once. Gap is the larger of the horizontal and
            // vertical distances: two buttons side by side and 10 apart fail against 12, while two
            // set diagonally, 12 across and 3 down, pass.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_GE(Measures::Gap(a, HitRect(*controls[j])), Measures::MIN_GAP)
                    << PathOf(*controls[i]) << " " << Measures::Describe(a) << " crowds "
                    << PathOf(*controls[j]) << " " << Measures::Describe(HitRect(*controls[j]));
        }
    }

    // The lowest edge of what the menu's top bar draws, and the top of its play button: the map's area.
    std::pair<float, float> MapArea()
    {
        // With no part of the bar shown, the area starts at the top edge of the screen.
        float top = 0;
        // The slash after TopBar limits this to what lies inside the bar; the bar object itself
        // does not count.
        for (GameObject* object : game->runtime.Objects())
            if (PathOf(*object).find("Menu/TopBar/") != std::string::npos && game->display.IsShown(*object))
                top = std::max(top, Measures::Bottom(Screen().RectOf(*object)));
        return {top, Screen().RectOf(Find("Menu/Play")).y};
    }

    // The map's line and every node shown lie inside the map's area.
    void JudgeMap(const std::string& when)
    {
        // Measured again on each call, so the limits belong to the same frame as the map parts
        // checked against them.
        const auto [top, bottom] = MapArea();
        // The line is checked in any case, a node just while it is shown, so hidden nodes may lie
        // outside the area.
        std::vector<GameObject*> parts{&Find("Menu/Map/Line")};
        for (Engine::Transform* node : Find("Menu/Map/Nodes").GetTransform().Children())
            if (game->display.IsShown(node->GetGameObject()))
                parts.push_back(&node->GetGameObject());
        for (const GameObject* part : parts)
        {
            const Rect rect = Screen().RectOf(*part);
            EXPECT_GE(rect.y, top) << when << ": " << PathOf(*part) << " " << Measures::Describe(rect)
                                   << " reaches into the top bar";
            EXPECT_LE(Measures::Bottom(rect), bottom)
                << when << ": " << PathOf(*part) << " " << Measures::Describe(rect)
                << " reaches the play button";
        }
    }

    // A piece as a disc in the world: its centre and the radius of the largest of its shown sprites.
    static std::pair<Vec2, float> Disc(const Game::Pools::GameElementView& piece)
    {
        const Engine::Transform& transform = piece.GetTransform();
        // Takes half of each sprite's width in world units: a sprite 1.0 wide at a world scale of
        // 0.8 gives 0.4. A piece without active sprites has radius 0.
        float radius = 0;
        for (Engine::Ui::SpriteRenderer* sprite :
             piece.GetGameObject().GetComponentsInChildren<Engine::Ui::SpriteRenderer>())
            if (sprite->GetGameObject().ActiveInHierarchy())
                radius = std::max(radius, sprite->Size().x * sprite->GetTransform().WorldScale().x / 2);
        const Engine::Vec3 at = transform.WorldPosition();
        return {{at.x, at.y}, radius};
    }

    static Rect Union(const Rect& a, const Rect& b)
    {
        // The smallest rectangle around both, with any space between them: spans 10 to 30 and 50
        // to 80 give x 10 and width 70.
        const float x = std::min(a.x, b.x);
        const float y = std::min(a.y, b.y);
        return {x, y, std::max(Measures::Right(a), Measures::Right(b)) - x,
                std::max(Measures::Bottom(a), Measures::Bottom(b)) - y};
    }

    static float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // A point given in a container's own space, in the world.
    static Vec2 WorldOf(const Game::Pools::GridElementView& container, Vec2 local)
    {
        // Applies scale and position but no rotation, so it holds for upright containers. At x 2
        // with scale 0.5, a local x of 1 becomes 2.5.
        const Engine::Vec3 at = container.GetTransform().WorldPosition();
        const Engine::Vec3 scale = container.GetTransform().WorldScale();
        return {at.x + local.x * scale.x, at.y + local.y * scale.y};
    }

    // Gold and stocks, which a stray tap must leave alone.
    std::string Purse()
    {
        // Reads the game's save rather than the screen, in the order gold, shuffle, back step, add
        // container: "500 0 0 0" is 500 gold and no stock. The save must hold all four keys, since
        // a const json cannot add a missing one.
        const auto save = nlohmann::json::parse(game->SaveText());
        return save["Gold"].dump() + " " + save["ShuffleCount"].dump() + " " + save["BackStepCount"].dump() +
               " " + save["AddContainerCount"].dump();
    }

    // Two taps on the centre of `object`, one frame apart: a quick double tap.
    void DoubleTap(const GameObject& object)
    {
        // The point is fixed before the first tap, because that tap may close the screen `object`
        // is on. The second tap then lands on whatever has taken its place.
        const Vec2 at = Screen().RectOf(object).Center();
        game->display.TapAt(at);
        game->host.StepFrame();
        game->display.TapAt(at);
        game->host.StepFrame();
        Settle();
    }

    // Does not ask whether the buttons are shown, so it also serves while a popup covers them.
    std::vector<Rect> BoosterButtons()
    {
        std::vector<Rect> rects;
        for (auto* booster : game->runtime.FindObjectsOfType<Game::Elements::UiElements::BoosterElement>())
            rects.push_back(HitRect(booster->GetGameObject()));
        return rects;
    }

    // Declared before `game`, so it is destroyed after it: the folder outlives the harness that
    // runs on it.
    Engine::Files::TemporaryFolder folder{"huestack-look"};
    std::unique_ptr<GameHarness> game;
    // Opens each font size at its first use and keeps it, so later judgements in the same test
    // reuse it.
    Measures::Fonts fonts;
    Engine::Sdl::FrameCapture capture;
};

// Builds the harness itself because Boot waits for the menu, when the loading screen is already
// past.
TEST_F(ScreenLookTest, LoadingMenuAndSettingsReadWell)
{
    game = std::make_unique<GameHarness>(folder.Path());
    ASSERT_TRUE(game->WaitForText("Huestack", 10));
    game->host.StepFrames(10);
    Judge("loading");
    ASSERT_TRUE(game->WaitForText("Play"));
    Settle();
    Judge("menu");
    ASSERT_TRUE(game->TapText(SETTINGS));
    Settle();
    Judge("menu-settings");
}

TEST_F(ScreenLookTest, LevelScreensReadWellInEveryBoosterState)
{
    Boot(); // level 1: every booster locked
    Play();
    Judge("level-locked");
    ASSERT_TRUE(game->TapText(SETTINGS));
    Settle();
    Judge("level-settings");

    // Replaces the save of the level 1 game in the same folder and starts again from it.
    Boot(RICH_PLAYER); // unlocked, out of stock: prices
    Play();
    Judge("level-prices");
    // Each price tag stands on its button, its coin on the tag.
    for (const char* booster : {"Shuffle", "BackStep", "AddContainer"})
    {
        const std::string button = std::string("Level/Boosters/") + booster;
        const Rect tag = Screen().RectOf(Find(button + "/Price"));
        ASSERT_TRUE(game->display.IsShown(Find(button + "/Price"))) << booster;
        // Growing the tag by MIN_GAP demands a margin of 12 units on each side: a tag 100 wide
        // needs a button at least 124 wide.
        EXPECT_TRUE(Measures::Inside(Measures::Grown(tag, Measures::MIN_GAP), HitRect(Find(button))))
            << booster << "'s price tag " << Measures::Describe(tag) << " is not on its button";
        EXPECT_TRUE(Measures::Inside(Screen().RectOf(Find(button + "/Price/Coin")), tag)) << booster;
    }
    // The same tap does two things: with an empty stock it buys, and with a stock it arms the
    // shuffle. Hence the two taps in a row, with a different screen after each.
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON)); // bought: counts
    Settle();
    Judge("level-counts");
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON)); // armed
    Settle();
    Judge("level-shuffle");

    // The shuffle row has a band of its own: clear of the board above and of the boosters below, and
    // no wider than the boosters' row.
    const auto* hint =
        game->display.Frame().FindBySource(Engine::Ui::Screen::IdOf(Find("Level/Shuffle/Hint")));
    ASSERT_NE(hint, nullptr);
    // Uses the extent of the glyphs rather than the label's rectangle, which may be wider than its
    // text.
    const Rect row = Union(Measures::TextExtent(*hint, fonts), HitRect(Find("Level/Shuffle/Cancel")));
    // Starts from a real button, because an empty rectangle at the origin would stretch the union
    // to the screen's corner. The board below starts from a container for the same reason.
    Rect boosters = BoosterButtons().front();
    for (const Rect& booster : BoosterButtons())
        boosters = Union(boosters, booster);
    Rect board = Screen().RectOf(game->Containers().front()->GetGameObject());
    for (const auto* container : game->Containers())
        for (auto* sprite : container->GetGameObject().GetComponentsInChildren<Engine::Ui::SpriteRenderer>())
            board = Union(board, Screen().RectOf(sprite->GetGameObject()));
    // Both vertical distances are the lower thing's top minus the upper thing's bottom, and must
    // be at least 2 * 12 = 24 units.
    EXPECT_GE(boosters.y - Measures::Bottom(row), 2 * Measures::MIN_GAP) << "the row crowds the boosters";
    EXPECT_GE(row.y - Measures::Bottom(board), 2 * Measures::MIN_GAP) << "the row crowds the board";
    EXPECT_GE(row.x, boosters.x) << "the row overhangs the boosters' row";
    EXPECT_LE(Measures::Right(row), Measures::Right(boosters)) << "the row overhangs the boosters' row";
}

TEST_F(ScreenLookTest, TheLargestNumbersStayOnOneLineInTheirSpace)
{
    // Up to 9,999,999 gold, level 99,999 and 999 of each booster.
    const auto save = [](int level)
    {
        return R"({"Level":)" + std::to_string(level) +
               R"(,"Gold":9999999,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
               R"("ShuffleCount":999,"AddContainerCount":999,"BackStepCount":999})";
    };
    Boot(save(99994)); // the map's top node is level 99,999
    ASSERT_TRUE(game->display.IsTextVisible("99999"));
    Judge("menu-largest");
    // The game opens the level after the saved one: 99998 leads to "Level 99999", just as the 5 in
    // RICH_PLAYER leads to "Level 6".
    Boot(save(99998));
    Play();
    ASSERT_TRUE(game->display.IsTextVisible("Level 99999"));
    ASSERT_TRUE(game->display.IsTextVisible("9999999"));
    ASSERT_TRUE(game->display.IsTextVisible("999"));
    Judge("level-largest");
    ASSERT_TRUE(game->WinLevel(99999));
    Settle();
    Judge("win-largest");
}

TEST_F(ScreenLookTest, AHeldButtonDarkensOnTheScreen)
{
    Boot(RICH_PLAYER);
    // Presses a button, checks it while held, then drags off and releases there. The press never
    // ends on the button, so it sets nothing off and the same screen stays for the next call.
    const auto held = [this](const std::string& path, const std::string& screen)
    {
        GameObject& button = Find(path);
        const Vec2 at = Screen().RectOf(button).Center();
        game->runtime.System<Engine::Ui::PointerInput>().QueueDown(at);
        game->host.StepFrames(2);
        const auto* item = game->display.Frame().FindBySource(Engine::Ui::Screen::IdOf(button));
        ASSERT_NE(item, nullptr);
        // This is the component's own colour, while the item in the frame carries the colour as
        // drawn. Comparing the two shows the tint without a fixed colour in the test.
        const Engine::Color own = button.GetComponent<Engine::Ui::Image>()->GetColor();
        // Green stands for brightness here: an own value of 0.8 must be drawn below 0.72.
        EXPECT_LT(item->color.g, own.g * 0.9f) << path << " is not darker while held";
        Judge(screen);
        // The pointer is still down at this point, so the colour has to return on leaving the
        // button, before any release.
        game->runtime.System<Engine::Ui::PointerInput>().QueueMove({at.x, 40}); // dragged off
        game->host.StepFrame();
        EXPECT_EQ(game->display.Frame().FindBySource(Engine::Ui::Screen::IdOf(button))->color, own) << path;
        game->runtime.System<Engine::Ui::PointerInput>().QueueUp({at.x, 40});
        game->host.StepFrame();
    };
    held("Menu/TopBar/Settings", "menu-settings-held");
    held("Menu/Play", "menu-play-held");
    Play();
    // Exit and Restart can be held in this loop because a press dragged off does not act;
    // otherwise the level screen would be gone for the next button.
    for (const char* button : {"Level/TopBar/Exit", "Level/TopBar/Settings", "Level/TopBar/Restart"})
        held(button, "level-button-held");
    held("Level/Boosters/BackStep", "level-booster-held");
    EXPECT_EQ(Purse(), "500 0 0 0") << "a press dragged off buys nothing";
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON)); // bought
    ASSERT_TRUE(game->TapText(SHUFFLE_ICON)); // armed
    Settle();
    held("Level/Shuffle/Cancel", "level-cancel-held");
    ASSERT_TRUE(game->TapText("Cancel"));
    Settle();
    ASSERT_TRUE(game->WinLevel(6));
    Settle();
    held("Win/Panel/Continue", "win-continue-held");
}

TEST_F(ScreenLookTest, TheWinPopupAndTheMapSlideKeepTheirPlaces)
{
    Boot();
    JudgeMap("at the first boot");
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        Play();
        ASSERT_TRUE(game->WinLevel(level));
        Settle();
        Judge("win-" + std::to_string(level));
        ASSERT_TRUE(game->TapText("Continue"));
        // Judged after each step, since a part could leave the area halfway and be back in place
        // at the end.
        for (int frame = 0; frame < 45; ++frame) // the whole slide, frame by frame
        {
            game->host.StepFrame();
            JudgeMap("frame " + std::to_string(frame) + " of the slide");
        }
        Judge("menu-after-win-" + std::to_string(level));
    }
}

TEST_F(ScreenLookTest, APieceAtAnEntryPointClearsEveryOtherContainersPieces)
{
    Boot();
    Play();
    const auto containers = game->Containers();
    ASSERT_EQ(containers.size(), 8u);
    // One piece stands for all of them in the slot check, so the first container must not be
    // empty. The played part below measures each piece by itself.
    const float pieceRadius = Disc(*containers.front()->Elements().front()).second;
    // Wherever pieces stand: every slot of the others, against each entry point.
    for (const auto* lifted : containers)
        for (const auto* other : containers)
        {
            if (other == lifted)
                continue;
            // Goes through the places rather than the pieces, so slots that are empty now count
            // too.
            for (const auto& [slot, place] : other->Places())
            {
                // Two discs of one radius just touch when their centres are two radii apart: for
                // 0.4 the least distance is 0.8.
                const float apart = Distance(WorldOf(*lifted, lifted->EnterPlace()), WorldOf(*other, place));
                EXPECT_GE(apart, 2 * pieceRadius)
                    << "the entry point of container " << lifted->ID() << " meets slot " << slot
                    << " of container " << other->ID();
            }
        }

    // Played: no piece on the move meets a piece at rest, in any frame.
    const auto moves = EndToEnd::Solver(4, game->Locked()).Solve(game->Board());
    ASSERT_FALSE(moves.empty());
    bool captured = false; // a run lifted out of the bottom row, seen at its entry point
    // Plays at least four moves if the solution has them, then goes on until a run from the bottom
    // row has been captured or the moves run out.
    for (std::size_t m = 0; m < moves.size() && (m < 4 || !captured); ++m)
    {
        // The first tap lifts the run, the second sends it to its target.
        game->TapContainer(moves[m].first);
        game->TapContainer(moves[m].second);
        for (int frame = 0; frame < 40; ++frame)
        {
            // Sorted anew in each frame, because pieces start and stop moving during a move.
            std::vector<const Game::Pools::GameElementView*> moving;
            std::vector<const Game::Pools::GameElementView*> resting;
            for (const auto* container : game->Containers())
                for (const auto& piece : container->Elements())
                    (piece->IsMoving() ? moving : resting).push_back(piece.Get());
            for (const auto* piece : moving)
                for (const auto* still : resting)
                {
                    const auto [a, ra] = Disc(*piece);
                    const auto [b, rb] = Disc(*still);
                    EXPECT_GE(Distance(a, b), ra + rb) << "move " << m << ", frame " << frame;
                }
            // The board has eight containers, and indices 4 to 7 form the bottom row.
            const bool fromBottomRow = moves[m].first >= 4;
            if (!captured && fromBottomRow && !moving.empty() && frame == 12) // the rise is ending
            {
                Judge("level-lifted");
                captured = true;
            }
            game->host.StepFrame();
        }
    }
    // Without this the test could pass with the lifted screen never judged.
    EXPECT_TRUE(captured) << "no run left the bottom row";
}

TEST_F(ScreenLookTest, NoGoldIsSpentWhereTheControlThatOpenedTheScreenStood)
{
    Boot(RICH_PLAYER);
    // Kept now, while the menu is up, to be compared with the boosters at the end.
    const Rect play = HitRect(Find("Menu/Play"));
    const std::string purse = Purse();
    DoubleTap(Find("Menu/Play"));
    ASSERT_TRUE(game->display.IsTextVisible("Level 6"));
    EXPECT_EQ(Purse(), purse) << "the second tap on Play bought a booster";

    ASSERT_TRUE(game->TapText(SETTINGS));
    Settle();
    const Rect close = HitRect(Find("Settings/Panel/Close"));
    DoubleTap(Find("Settings/Panel/Close"));
    EXPECT_EQ(Purse(), purse) << "the second tap on the settings' close button bought a booster";
    // A container with a prepared run is holding it lifted, and a tap on that container sets it
    // down, so the level goes on from a board at rest.
    for (std::size_t i = 0; i < game->Containers().size(); ++i)
        if (game->Containers()[i]->IsElementsPrepared())
            game->TapContainer(i); // the second tap picked up a run: put it back

    ASSERT_TRUE(game->WinLevel(6));
    Settle();
    const Rect next = HitRect(Find("Win/Panel/Continue"));
    const struct
    {
        const char* name;
        Rect rect;
    } openers[] = {{"Play", play}, {"the settings' close button", close}, {"Continue", next}};
    // The double taps try one point of an opener; this compares whole rectangles, so a second tap
    // anywhere on the opener is covered. Continue is checked in this way alone. Rectangles that
    // merely touch do not intersect.
    for (const Rect& booster : BoosterButtons())
        for (const auto& opener : openers)
            EXPECT_FALSE(Measures::Intersects(booster, opener.rect))
                << "a booster at " << Measures::Describe(booster) << " stands where " << opener.name
                << " stood";
}

} // namespace
