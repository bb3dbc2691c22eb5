/*
 * Checks what Screen draws, in which order, where and in what colour, and that Raycast and the
 * display's queries agree with it. Most tests build a small tree, step one frame and compare the
 * names in drawing order, so a name further right in a list lies on top. The layout tests ask
 * RectOf directly and need no frame. World sprites and canvases share one frame, with the world
 * always underneath.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/SpriteRenderer.h"
#include "UiFixture.h"

using Engine::GameObject;
using Engine::Vec2;
using Engine::Render::Rect;
using Engine::Ui::CanvasGroup;
using Engine::Ui::Screen;
using Engine::Ui::SpriteRenderer;
using Names = std::vector<std::string>;

namespace
{

class ScreenTest : public UiTest
{
protected:
    Screen& screen() { return runtime.System<Screen>(); }

    // Returns the sprite so that a test can go on to adjust it or use its object as a parent;
    // without a parent the object becomes a root.
    static SpriteRenderer& MakeSprite(const std::string& name, int order, GameObject* parent = nullptr)
    {
        auto& sprite = Make(name, parent).AddComponent<SpriteRenderer>();
        sprite.SetSortingOrder(order);
        return sprite;
    }
};

TEST_F(ScreenTest, DrawsTheWorldBelowScreensAndScreensBySortOrder)
{
    GameObject& popup = MakeCanvas("PopupCanvas", 10); // created first, drawn last
    MakeImage("PopupPanel", popup, {}, {100, 100});
    GameObject& hud = MakeCanvas("HudCanvas", 0);
    MakeImage("HudBar", hud, {}, {100, 100});
    GameObject& menu = MakeCanvas("MenuCanvas", 0); // same order as the HUD: creation order decides
    MakeImage("MenuBar", menu, {}, {100, 100});
    MakeSprite("Board", 0); // created last, still below every screen

    host.StepFrame();
    // Creation order alone would give PopupPanel, HudBar, MenuBar, Board. Sort order moves the
    // popup to the end, and the board goes first because it belongs to the world.
    EXPECT_EQ(DrawnNames(), (Names{"Board", "HudBar", "MenuBar", "PopupPanel"}));
}

TEST_F(ScreenTest, CanvasesOfOneSortOrderStackInCreationOrderWhereverTheySitInTheTree)
{
    GameObject& windows = Make("Windows"); // a plain root, created before the HUD
    GameObject& hud = MakeCanvas("Hud");
    MakeImage("HudImage", hud, {}, {1080, 1920});
    GameObject& popup = MakeCanvas("Popup"); // created last, parented under the older root
    // In a walk of the tree the popup would now come before the HUD, since its root is older. The
    // expected order shows that its place in the tree does not count for a canvas.
    popup.GetTransform().SetParent(&windows.GetTransform());
    MakeImage("Backdrop", popup, {}, {1080, 1920});
    GameObject& top = MakeCanvas("Top", 1); // a higher sort order stays above both
    top.GetTransform().SetParent(&windows.GetTransform());
    // Placed at (40, 60) in screen pixels, far from the centre, so the top canvas does not get in
    // the way of the raycast below.
    MakeImage("TopBadge", top, {-500, 900}, {40, 40});

    host.StepFrame();
    EXPECT_EQ(DrawnNames(), (Names{"HudImage", "Backdrop", "TopBadge"}));
    const auto hit = screen().Raycast({540, 960});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Name(), "Backdrop") << "the popup's backdrop covers and blocks the HUD";
}

// The screen reads each object's components once, until objects or components come or go.
TEST_F(ScreenTest, SeesComponentsAndObjectsThatCameOrWentSinceTheLastFrame)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas, {}, {100, 100});
    auto& board = MakeSprite("Board", 0);
    host.StepFrame();
    // The panel has only a rectangle and no graphic yet, so it is laid out but not drawn.
    EXPECT_EQ(DrawnNames(), (Names{"Board"}));

    panel.AddComponent<Engine::Ui::Image>();
    board.SetEnabled(false);
    // The object now has two sprite renderers, the first one disabled. The screen must pick the
    // enabled one, which the green colour confirms.
    auto& later = board.GetGameObject().AddComponent<SpriteRenderer>();
    later.SetColor({0, 1, 0, 1});
    host.StepFrame();
    EXPECT_EQ(DrawnNames(), (Names{"Board", "Panel"})) << "the later sprite draws for its object";
    EXPECT_EQ(display.Frame().Items()[0].color, (Engine::Color{0, 1, 0, 1}));

    // Freed objects make room for new ones, often at the same address: each is read afresh.
    Engine::Destroy(board.GetGameObject());
    // Both objects were drawn in the last frame, so anything the screen remembers about them is
    // now out of date.
    Engine::Destroy(panel);
    host.StepFrame();
    EXPECT_EQ(DrawnNames(), Names{});
    // Several rounds of create, draw and destroy give the allocator a chance to reuse an address.
    // A stale entry found under that address would show up as a wrong or missing name.
    for (int round = 0; round < 3; ++round)
    {
        const std::string name = "Fresh" + std::to_string(round);
        auto& fresh = MakeImage(name, canvas, {}, {10, 10});
        fresh.SetColor({1, 0, 0, 1});
        host.StepFrame();
        EXPECT_EQ(DrawnNames(), Names{name});
        Engine::Destroy(fresh.GetGameObject());
        host.StepFrame();
        EXPECT_EQ(DrawnNames(), Names{});
    }
}

TEST_F(ScreenTest, DrawsParentsBeforeChildrenAndSiblingsInOrder)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeImage("Panel", canvas, {}, {500, 500}).GetGameObject();
    MakeImage("First", panel, {}, {10, 10});
    GameObject& second = MakeImage("Second", panel, {}, {10, 10}).GetGameObject();
    MakeImage("Inner", second, {}, {5, 5});
    MakeImage("Later", canvas, {}, {10, 10});

    host.StepFrame();
    EXPECT_EQ(DrawnNames(), (Names{"Panel", "First", "Second", "Inner", "Later"}));

    // Moves First behind Second. Second takes its child Inner along, and Later stays last because
    // it is a sibling of the panel, not of these two.
    panel.GetTransform().GetChild(0)->SetAsLastSibling();
    host.StepFrame();
    EXPECT_EQ(DrawnNames(), (Names{"Panel", "Second", "Inner", "First", "Later"}));
}

TEST_F(ScreenTest, SortsWorldSpritesByOrderThenByHierarchy)
{
    auto& container = MakeSprite("Container", 0);
    auto& piece = MakeSprite("Piece", 1, &container.GetGameObject());
    MakeSprite("Highlight", 2, &piece.GetGameObject());
    MakeSprite("Lock", 1, &container.GetGameObject());
    MakeSprite("Background", -1);

    host.StepFrame();
    // Piece and Lock share order 1, so the hierarchy puts Piece first. Highlight is a child of
    // Piece but has order 2, so it is drawn after Lock instead of right behind its parent.
    EXPECT_EQ(DrawnNames(), (Names{"Background", "Container", "Piece", "Lock", "Highlight"}));
}

TEST_F(ScreenTest, LeavesOutWhatAPlayerCannotSee)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& hidden = MakeRect("HiddenScreen", canvas, {}, {1080, 1920});
    // The objects here each have one reason of their own to be left out, so a name that turns up
    // in the result points to the rule that broke. Visible is there to prove that the canvas
    // itself draws.
    hidden.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeImage("OnHiddenScreen", hidden, {}, {10, 10});
    MakeImage("Inactive", canvas, {}, {10, 10}).GetGameObject().SetActive(false);
    MakeImage("Disabled", canvas, {}, {10, 10}).SetEnabled(false);
    MakeImage("Transparent", canvas, {}, {10, 10}).SetColor({1, 1, 1, 0});
    MakeText("EmptyText", canvas, "");
    GameObject& offCanvas = MakeCanvas("DisabledCanvas");
    offCanvas.GetComponent<Engine::Ui::Canvas>()->SetEnabled(false);
    MakeImage("OnDisabledCanvas", offCanvas, {}, {10, 10});
    // An Image is a screen graphic and needs a canvas above it; as a root object it has none.
    Make("NotUnderACanvas").AddComponent<Engine::Ui::Image>();
    MakeImage("Visible", canvas, {}, {10, 10});

    host.StepFrame();
    EXPECT_EQ(DrawnNames(), (Names{"Visible"}));
}

TEST_F(ScreenTest, MultipliesGroupOpacityIntoTheColour)
{
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("Half", canvas, {}, {10, 10}).SetColor({1, 0, 0, 0.5f});

    host.StepFrame();
    ASSERT_EQ(display.Frame().Size(), 1u);
    // The image's alpha of 0.5 times the group's 0.5 gives 0.25, and red, green and blue stay as
    // they were.
    EXPECT_EQ(display.Frame().Items()[0].color, (Engine::Color{1, 0, 0, 0.25f}));
}

TEST_F(ScreenTest, LaysScreenObjectsOutFromTheirParentsCentreWithYUp)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas, {100, 200}, {400, 300});
    // The scale enlarges the panel about its own centre and also applies to its child, to both the
    // child's size and its offset.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = MakeRect("Child", panel, {10, -20}, {50, 40});
    GameObject& anchored = MakeRect("TopRight", canvas, {}, {100, 100});
    anchored.GetTransform().SetAnchor({1, 1});
    anchored.GetTransform().SetAnchoredPosition({-50, -50}); // inside the top-right corner

    struct Case
    {
        const GameObject* object;
        Rect rect;
    };
    // Rectangles are left, top, width and height with y running down, while positions have y
    // running up. The panel's centre is (540 + 100, 960 - 200) = (640, 760). The child's offset
    // {10, -20} doubles to 20 right and 40 down, so its centre is (660, 800) and its corner (610,
    // 760). The anchored object counts from the corner (1080, 0): its centre is (1030, 50) and its
    // left edge is at 980.
    const Case cases[] = {
        {&canvas, {0, 0, 1080, 1920}},
        {&panel, {540 + 100 - 400, 960 - 200 - 300, 800, 600}},
        {&child, {640 + 20 - 50, 760 + 40 - 40, 100, 80}},
        {&anchored, {980, 0, 100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen().RectOf(*c.object), c.rect) << c.object->Name();
}

TEST_F(ScreenTest, MapsWorldUnitsThroughTheWorldView)
{
    auto& sprite = MakeSprite("Piece", 0);
    sprite.SetSize({1, 2});
    sprite.GetTransform().SetLocalPosition({1, 1, 0});
    // The view holds the world point shown at the screen centre and the pixels per unit. The
    // sprite's centre lands at (540 + 100, 960 - 100) = (640, 860), and 1 x 2 units become 100 x
    // 200 pixels, so the corner is (590, 760).
    screen().SetWorldView({{0, 0}, 100});
    EXPECT_EQ(screen().RectOf(sprite.GetGameObject()), (Rect{590, 760, 100, 200}));

    // Centred on the sprite itself, so it sits at (540, 960) and measures 50 x 100 pixels.
    screen().SetWorldView({{1, 1}, 50});
    EXPECT_EQ(screen().RectOf(sprite.GetGameObject()), (Rect{515, 910, 50, 100}));
    // Going there and back has to cancel out: {3, -4} maps to (640, 1210) under this view and then
    // returns to itself.
    const Vec2 world = screen().ScreenToWorld(screen().WorldToScreen({3, -4}));
    EXPECT_FLOAT_EQ(world.x, 3);
    EXPECT_FLOAT_EQ(world.y, -4);
    // A scale of zero is refused, since ScreenToWorld could not be undone from it.
    EXPECT_THROW(screen().SetWorldView({{}, 0}), Engine::ArgumentError);
}

TEST_F(ScreenTest, TheDisplayReportsVisibleTextsAndShownObjects)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& menu = MakeRect("Menu", canvas, {}, {1080, 1920});
    auto& menuGroup = menu.AddComponent<CanvasGroup>();
    MakeText("Gold", menu, "120");
    GameObject& level = MakeRect("Level", canvas, {}, {1080, 1920});
    // The level is hidden by its group alone; the object stays active, so its text must be left
    // out because of opacity.
    level.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeText("LevelText", level, "Level 1");

    host.StepFrame();
    EXPECT_EQ(display.VisibleTexts(), (Names{"120"}));
    EXPECT_TRUE(display.IsShown(menu)) << "shown through its child";
    EXPECT_FALSE(display.IsShown(level));

    // The change is made after a frame was presented, so the queries go on reporting the old
    // picture until the next step.
    menuGroup.SetAlpha(0.0f);
    EXPECT_TRUE(display.IsTextVisible("120")) << "the display reports the last presented frame";
    host.StepFrame();
    EXPECT_FALSE(display.IsTextVisible("120"));
    EXPECT_FALSE(display.IsShown(menu));
}

} // namespace
