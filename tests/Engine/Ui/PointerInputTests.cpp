/*
 * Drives PointerInput from end to end: a tap or a queued down and up waits until host.StepFrame(),
 * which finds the topmost object under the point and sends the click to the handlers on it or on
 * its nearest ancestor that has some. The tests watch two shared results, the clicks counter fed
 * by the button's OnClick and the log fed by ClickRecorder components, so a tap that reaches no
 * handler leaves both unchanged. The order is always queue, step, check, since nothing is
 * delivered before the step.
 */
#include "Engine/Ui/BoxCollider2D.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/SpriteRenderer.h"
#include "UiFixture.h"

#include <stdexcept>

using Engine::GameObject;
using Engine::Vec2;
using Engine::Ui::BoxCollider2D;
using Engine::Ui::Button;
using Engine::Ui::CanvasGroup;
using Engine::Ui::PointerInput;
using Engine::Ui::SpriteRenderer;
using Log = std::vector<std::string>;

namespace
{

// A screen with a play button in its middle, and a counter of its clicks.
class PointerInputTest : public UiTest
{
protected:
    PointerInputTest()
        : canvas(MakeCanvas("Canvas")), menu(MakeRect("Menu", canvas, {}, {1080, 1920})),
          play(MakeImage("PlayButton", menu, {0, 0}, {300, 120}).GetGameObject()),
          button(play.AddComponent<Button>())
    {
        // The listener captures this and writes to clicks, so it is only valid while the fixture
        // lives.
        button.OnClick().Add(this, 0, [this] { ++clicks; });
    }

    PointerInput& pointer() { return runtime.System<PointerInput>(); }

    // The middle of the 1080 x 1920 screen, which is also the middle of the play button because
    // the button sits at offset {0, 0}.
    static constexpr Vec2 CENTER{540, 960};

    // Declaration order is initialisation order: menu is built under canvas, play under menu, and
    // button is added to play.
    GameObject& canvas;
    GameObject& menu;
    GameObject& play;
    Button& button;
    int clicks = 0;
    Log log;
};

TEST_F(PointerInputTest, APressAndReleaseOnTheButtonClicksItAtTheNextInputStage)
{
    display.TapOn(play);
    EXPECT_EQ(clicks, 0) << "taps wait for the input stage";
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    // A second frame without new input shows that the tap was consumed and is not delivered again.
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, PressAndReleaseMustMeetOnTheSameHandlerObject)
{
    struct Case
    {
        const char* name;
        Vec2 down;
        Vec2 up;
        int clicks;
    };
    // The button is 300 x 120 around (540, 960), so it covers x 390 to 690 and y 900 to 1020. Both
    // points of the second row are inside it, while (540, 1500) is well below it.
    const Case cases[] = {
        {"same point", CENTER, CENTER, 1},
        {"moved within the button", {400, 910}, {680, 1010}, 1},
        {"pressed on the button, released off it", CENTER, {540, 1500}, 0},
        {"pressed off the button, released on it", {540, 1500}, CENTER, 0},
    };
    for (const Case& c : cases)
    {
        clicks = 0;
        pointer().QueueDown(c.down);
        host.StepFrame(); // the release may come frames later
        pointer().QueueUp(c.up);
        host.StepFrame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The press ends with the release even when no click came of it; otherwise the next row
        // would start with a pointer that is still held.
        EXPECT_FALSE(pointer().IsPressed()) << c.name;
    }
}

TEST_F(PointerInputTest, APopupBackdropBlocksEverythingBelowIt)
{
    // Sort order 1 puts this canvas above the fixture's, so its full-screen backdrop lies between
    // the pointer and the play button.
    GameObject& popupCanvas = MakeCanvas("PopupCanvas", 1);
    GameObject& backdrop = MakeImage("Backdrop", popupCanvas, {}, {1080, 1920}).GetGameObject();
    backdrop.GetComponent<Engine::Ui::Image>()->SetColor({0, 0, 0, 0.6f});
    GameObject& close = MakeImage("CloseButton", popupCanvas, {0, 500}, {200, 200}).GetGameObject();
    close.AddComponent<ClickRecorder>(log, "close");

    // Both taps are queued before one step, so a single frame has to work through two complete
    // presses. The backdrop has no click handler of its own, yet it still swallows the first tap
    // instead of passing it on to the button.
    display.TapOn(play);
    display.TapOn(close);
    host.StepFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"close"}));

    popupCanvas.SetActive(false);
    display.TapOn(play);
    host.StepFrame();
    EXPECT_EQ(clicks, 1) << "with the popup gone the button is reachable again";
}

TEST_F(PointerInputTest, AHiddenScreenIsNeverHitAndWhatLiesBelowIt)
{
    GameObject& settingsCanvas = MakeCanvas("SettingsCanvas", 1);
    GameObject& settings = MakeRect("Settings", settingsCanvas, {}, {1080, 1920});
    auto& group = settings.AddComponent<CanvasGroup>();
    GameObject& backdrop = MakeImage("Backdrop", settings, {}, {1080, 1920}).GetGameObject();
    backdrop.AddComponent<ClickRecorder>(log, "backdrop");

    // Hidden the way screen views hide: transparent, not interactable, not catching input.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    // This is the flag that lets the tap fall through to the play button below; the second half of
    // the test turns it back on by itself.
    group.SetBlocksRaycasts(false);
    display.TapOn(play);
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    // Opacity alone does not decide: a transparent screen that catches input still blocks.
    group.SetBlocksRaycasts(true);
    display.TapOn(play);
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    // The group is still not interactable here, but the recorder gets its click all the same: that
    // flag stops buttons from acting, it does not stop the delivery of pointer events.
    EXPECT_EQ(log, (Log{"backdrop"}));
}

TEST_F(PointerInputTest, ANonInteractableButtonIgnoresClicksButStillBlocks)
{
    struct Case
    {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"button switched off", false, true, 0},
        {"its screen not interactable", true, false, 0},
    };
    auto& group = menu.AddComponent<CanvasGroup>();
    // Sort order -1 places this canvas below the button's. Its full-screen recorder would log any
    // tap that slipped past a button that refuses to click.
    GameObject& below = MakeCanvas("BelowCanvas", -1);
    MakeImage("Under", below, {}, {1080, 1920}).GetGameObject().AddComponent<ClickRecorder>(log, "under");
    for (const Case& c : cases)
    {
        clicks = 0;
        button.SetInteractable(c.buttonInteractable);
        group.SetInteractable(c.groupInteractable);
        display.TapOn(play);
        host.StepFrame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The button's own flag and the group's flag must both be true. IsInteractable is compared
        // with the expected click count, since it should be true in just the row that clicks.
        EXPECT_EQ(button.IsInteractable(), c.clicks == 1) << c.name;
    }
    EXPECT_TRUE(log.empty()) << "a non-interactable button still catches the pointer";
}

TEST_F(PointerInputTest, AClickReachesEveryHandlerOnTheObject)
{
    play.AddComponent<ClickRecorder>(log, "feedback");
    auto& disabled = play.AddComponent<ClickRecorder>(log, "disabled");
    disabled.SetEnabled(false);
    // The same owner registers a second listener under 1 beside the fixture's 0; both run, which
    // is why the log gets its entry and clicks still rises.
    button.OnClick().Add(this, 1, [this] { log.push_back("button"); });

    display.TapOn(play);
    host.StepFrame();
    // Handlers run in the order their components were added: the Button came with the fixture, the
    // feedback recorder later. The disabled recorder is skipped.
    EXPECT_EQ(log, (Log{"button", "feedback"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, AClickOnAChildWithoutHandlersGoesToTheNearestParentWithOne)
{
    auto& label = MakeText("Label", play, "Play");
    // The menu is a handler further up the same parent chain. If the search went on past the
    // button, or started from the root, this recorder would log the tap.
    menu.AddComponent<ClickRecorder>(log, "menu");

    display.TapOn(label.GetGameObject());
    host.StepFrame();
    EXPECT_EQ(clicks, 1) << "the button's object is nearer than the menu";
    EXPECT_TRUE(log.empty());

    // This point lies inside the menu's rectangle but outside the button. A handler alone does not
    // make an object hittable; it takes a graphic to catch the pointer.
    display.TapAt({100, 100});
    host.StepFrame();
    EXPECT_TRUE(log.empty()) << "the menu itself draws nothing there to catch the pointer";

    // With an Image on it the menu can be hit, and the same tap now reaches the recorder that was
    // there all along.
    menu.AddComponent<Engine::Ui::Image>();
    display.TapAt({100, 100});
    host.StepFrame();
    EXPECT_EQ(log, (Log{"menu"}));
    auto* recorder = menu.GetComponent<ClickRecorder>();
    // The event data names the object whose handler took the press and carries the position in
    // screen pixels.
    EXPECT_TRUE(recorder->lastData.pointerPress == menu.Self());
    EXPECT_EQ(recorder->lastData.position, (Vec2{100, 100}));
}

TEST_F(PointerInputTest, GraphicsWithoutRaycastTargetLetThePointerThrough)
{
    GameObject& overlay = MakeCanvas("Overlay", 5);
    auto& glow = MakeImage("Glow", overlay, {}, {1080, 1920});
    glow.GetGameObject().AddComponent<ClickRecorder>(log, "glow");
    // The glow is on top and has a handler, so this flag alone decides that it is passed over.
    glow.SetRaycastTarget(false);

    display.TapOn(play);
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerInputTest, WorldObjectsLieBelowEveryScreen)
{
    // The menu is switched off so that no screen object can take part in the first half of the
    // test.
    menu.SetActive(false);
    GameObject& container = Make("Container");
    container.AddComponent<SpriteRenderer>();
    container.AddComponent<BoxCollider2D>().SetSize({2, 4});
    container.AddComponent<ClickRecorder>(log, "container");
    GameObject& piece = Make("Piece", &container);
    piece.AddComponent<SpriteRenderer>().SetSortingOrder(1);

    display.TapOn(piece); // the piece has no collider: the tap lands on the container's
    host.StepFrame();
    EXPECT_EQ(log, (Log{"container"}));

    menu.SetActive(true);
    MakeImage("FullScreen", menu, {}, {1080, 1920});
    display.TapOn(container);
    host.StepFrame();
    // The log still holds the single entry from the first tap, so the second tap added nothing.
    EXPECT_EQ(log, (Log{"container"})) << "a screen image covers the board";
}

TEST_F(PointerInputTest, OverlappingCollidersGoToTheHigherSortingOrder)
{
    // Front and back both sit at the default position with equal colliders, so the sorting order
    // is the only thing that separates them in front's favour.
    menu.SetActive(false);
    GameObject& front = Make("Front");
    front.AddComponent<SpriteRenderer>().SetSortingOrder(3);
    front.AddComponent<BoxCollider2D>();
    front.AddComponent<ClickRecorder>(log, "front");
    GameObject& back = Make("Back"); // created later, but lower in order
    back.AddComponent<SpriteRenderer>().SetSortingOrder(1);
    back.AddComponent<BoxCollider2D>();
    back.AddComponent<ClickRecorder>(log, "back");

    display.TapAt(CENTER);
    host.StepFrame();
    EXPECT_EQ(log, (Log{"front"}));
}

TEST_F(PointerInputTest, AFailingHandlerIsReportedAndTheOthersStillRun)
{
    struct Thrower : Engine::Component, Engine::Ui::IPointerClickHandler
    {
        void OnPointerClick(const Engine::Ui::PointerEventData&) override
        {
            throw std::runtime_error("boom");
        }
    };
    // The thrower is added between the button and the recorder, so the recorder's entry proves
    // that the loop goes on after the exception.
    play.AddComponent<Thrower>();
    play.AddComponent<ClickRecorder>(log, "after");

    display.TapOn(play);
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"after"}));
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("boom"), std::string::npos);
    // The report has to carry the object's name as well as the exception text, so that a failure
    // can be traced to its object.
    EXPECT_NE(runtime.UnhandledErrors()[0].find("PlayButton"), std::string::npos);
}

} // namespace

namespace
{

// Queued events and a held press make every frame due for a host that sleeps between frames.
TEST_F(PointerInputTest, EveryFrameIsDueWhileEventsWaitOrThePointerIsHeldDown)
{
    EXPECT_EQ(pointer().NextDueTime(), Engine::DUE_NEVER);
    pointer().QueueDown(CENTER);
    EXPECT_EQ(pointer().NextDueTime(), Engine::DUE_NOW) << "queued";
    host.StepFrame();
    // The queue is empty by now; it is the held press alone that keeps frames due.
    EXPECT_EQ(pointer().NextDueTime(), Engine::DUE_NOW) << "held down";
    pointer().QueueUp(CENTER);
    host.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer().NextDueTime(), Engine::DUE_NEVER);
    // The runtime as a whole must come to rest too, or a sleeping host would go on waking up.
    EXPECT_EQ(runtime.NextDueTime(), Engine::DUE_NEVER);
}

} // namespace
