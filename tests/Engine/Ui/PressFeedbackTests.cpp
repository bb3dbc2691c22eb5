/*
 * Checks the pressed look of buttons and toggles by comparing the colour an image was drawn in
 * with the colour it was given. Each test queues pointer events through Step, which also runs the
 * frame that handles and draws them, then reads the result through Drawn. The tint is multiplied
 * in at drawing time and never written to the image, so GetColor and Drawn differ while a press is
 * held. The tests cover how a press starts, pauses when dragged off, and ends, including when the
 * button is blocked, hidden or disabled.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Toggle.h"
#include "UiFixture.h"

#include <functional>

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Ui::Button;
using Engine::Ui::Image;
using Engine::Ui::PointerInput;
using Engine::Ui::Selectable;

namespace
{

constexpr Color GREEN{0.2f, 0.8f, 0.4f, 1.0f};

// A green button with a label child in the middle of the screen, and a free spot beside it.
class PressFeedbackTest : public UiTest
{
protected:
    PressFeedbackTest()
        : canvas(MakeCanvas("Canvas")), image(MakeImage("Play", canvas, {0, 0}, {300, 120})),
          button(image.GetGameObject().AddComponent<Button>()),
          label(MakeText("Label", image.GetGameObject(), "Play"))
    {
        image.SetColor(GREEN);
        button.OnClick().Add(this, 0, [this] { ++clicks; });
        host.StepFrame();
    }

    PointerInput& Pointer() { return runtime.System<PointerInput>(); }

    // Asks the layout for the position instead of hard-coding it, so the tests keep aiming at the
    // object if its place in the fixture changes.
    Vec2 Center(const GameObject& object)
    {
        return runtime.System<Engine::Ui::Screen>().RectOf(object).Center();
    }

    // The colour the image was drawn in by the last frame.
    Color Drawn(const Image& graphic) const
    {
        const auto* item = display.Frame().FindBySource(Engine::Ui::Screen::IdOf(graphic.GetGameObject()));
        // An image missing from the frame gives fully transparent black, which matches none of the
        // opaque colours the tests expect, so it fails a comparison instead of passing by chance.
        return item != nullptr ? item->color : Color{0, 0, 0, 0};
    }

    // Input is queued first and the frame run second; the other way round the events would still
    // be waiting when the caller checks.
    void Step(const std::function<void(PointerInput&)>& input)
    {
        input(Pointer());
        host.StepFrame();
    }

    // Channel by channel, alpha included: GREEN tinted with {0.5, 0.5, 0.5, 1} gives {0.1, 0.4,
    // 0.2, 1}. White {1, 1, 1, 1} as either factor leaves the other unchanged.
    static Color Times(Color color, Color tint)
    {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    // Outside the button, which covers x 390 to 690 and y 900 to 1020.
    static constexpr Vec2 ASIDE{100, 100};

    // Declaration order is initialisation order: image is made under canvas, and both button and
    // label are attached to the image's object.
    GameObject& canvas;
    Image& image;
    Button& button;
    Engine::Ui::Text& label;
    int clicks = 0;
};

TEST_F(PressFeedbackTest, AHeldButtonIsDrawnDarkerUntilItIsReleasedAndStillClicks)
{
    const Vec2 at = Center(image.GetGameObject());
    Step([&](PointerInput& p) { p.QueueDown(at); });
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(Drawn(image), Times(GREEN, Selectable::DEFAULT_PRESSED_TINT));
    EXPECT_LT(Drawn(image).g, GREEN.g) << "pressed darkens";
    EXPECT_EQ(image.GetColor(), GREEN) << "the graphic's own colour is left alone";

    host.StepFrames(3); // held over several frames
    EXPECT_EQ(Drawn(image), Times(GREEN, Selectable::DEFAULT_PRESSED_TINT));
    // The click belongs to the release, so holding the button, however many frames it takes, must
    // not count.
    EXPECT_EQ(clicks, 0);

    Step([&](PointerInput& p) { p.QueueUp(at); });
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(Drawn(image), GREEN);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressFeedbackTest, DraggingOffLetsGoAndComingBackHoldsAgain)
{
    const Vec2 at = Center(image.GetGameObject());
    const Color pressed = Times(GREEN, Selectable::DEFAULT_PRESSED_TINT);
    // The steps form one continuous press: only the first queues a down, and the rest move the
    // same held pointer, so their order matters. The offset {100, 20} stays within the button's
    // half size of 150 x 60.
    const struct
    {
        const char* step;
        bool down;
        Vec2 to;
        Color drawn;
    } steps[] = {
        {"press", true, at, pressed},         {"moved within", false, at + Vec2{100, 20}, pressed},
        {"dragged off", false, ASIDE, GREEN}, {"back on", false, at, pressed},
        {"off again", false, ASIDE, GREEN},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        Step([&](PointerInput& p) { step.down ? p.QueueDown(step.to) : p.QueueMove(step.to); });
        EXPECT_EQ(Drawn(image), step.drawn);
    }
    // The pointer was already off the button, so the release changes no colour; it ends the press
    // and must not click.
    Step([&](PointerInput& p) { p.QueueUp(ASIDE); });
    EXPECT_EQ(Drawn(image), GREEN);
    EXPECT_EQ(clicks, 0) << "released off the button";
}

TEST_F(PressFeedbackTest, APressOnAChildLabelHoldsTheButtonAndMovesOfAFreePointerChangeNothing)
{
    Step([&](PointerInput& p) { p.QueueMove(Center(image.GetGameObject())); });
    EXPECT_EQ(Drawn(image), GREEN) << "a move without a press";

    // The label has to catch the pointer itself for this test; otherwise the press would land on
    // the image behind it and the path from child to parent would go untested.
    label.SetRaycastTarget(true);
    Step([&](PointerInput& p) { p.QueueDown(Center(label.GetGameObject())); });
    EXPECT_TRUE(button.IsPressed());
    Step([&](PointerInput& p) { p.QueueUp(Center(label.GetGameObject())); });
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressFeedbackTest, AButtonThatCannotActShowsNoPress)
{
    const struct
    {
        const char* name;
        // The group row adds its component in block and can only disable it in unblock, so it
        // relies on block running once.
        std::function<void()> block;
        std::function<void()> unblock;
    } cases[] = {
        {"own flag off", [&] { button.SetInteractable(false); }, [&] { button.SetInteractable(true); }},
        {"inside a group that is not interactable",
         [&] { canvas.AddComponent<Engine::Ui::CanvasGroup>().SetInteractable(false); },
         [&] { canvas.GetComponent<Engine::Ui::CanvasGroup>()->SetEnabled(false); }},
    };
    const Vec2 at = Center(image.GetGameObject());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.block();
        Step([&](PointerInput& p) { p.QueueDown(at); });
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(Drawn(image), GREEN);
        // The release comes before unblock, so the whole press takes place while the button cannot
        // act. Unblocking first would let the release arrive at a working button.
        Step([&](PointerInput& p) { p.QueueUp(at); });
        c.unblock();
        host.StepFrame();
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(PressFeedbackTest, AButtonHiddenOrDisabledWhileHeldLosesItsPress)
{
    const struct
    {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    } cases[] = {
        {"button disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"object deactivated", [&] { image.GetGameObject().SetActive(false); },
         [&] { image.GetGameObject().SetActive(true); }},
    };
    const Vec2 at = Center(image.GetGameObject());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Step([&](PointerInput& p) { p.QueueDown(at); });
        ASSERT_TRUE(button.IsPressed());
        // No frame runs between hiding and showing, so the press has to be dropped by the change
        // itself; a check made once per frame would see nothing different.
        c.hide();
        c.show();
        host.StepFrame();
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(Drawn(image), GREEN);
        // The pointer is still down although the button let go, so it is released here to give the
        // next row a fresh press.
        Step([&](PointerInput& p) { p.QueueUp(at); });
    }
}

TEST_F(PressFeedbackTest, TheTintLaysOverColourChangesMadeWhileHeldAndFollowsTheTargetGraphic)
{
    const Vec2 at = Center(image.GetGameObject());
    Step([&](PointerInput& p) { p.QueueDown(at); });
    constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
    // The tint must be worked out from the current colour: GREY is drawn as GREY times the tint,
    // with no trace of GREEN.
    image.SetColor(GREY); // a view restyles the button mid-press
    host.StepFrame();
    EXPECT_EQ(Drawn(image), Times(GREY, Selectable::DEFAULT_PRESSED_TINT));

    // Another target and tint: the old target is let go at once.
    auto& other = MakeImage("Frame", image.GetGameObject(), {}, {320, 140});
    constexpr Color HALF{0.5f, 0.5f, 0.5f, 1.0f};
    button.SetPressedTint(HALF);
    button.SetTargetGraphic(&other);
    host.StepFrame();
    // The press is still held, yet the old target is back to its plain colour in the same frame in
    // which the new one takes the tint.
    EXPECT_EQ(Drawn(image), GREY);
    // The new image was given no colour and Color{} is opaque white, so it shows the tint itself.
    EXPECT_EQ(Drawn(other), HALF);

    Step([&](PointerInput& p) { p.QueueUp(at); });
    EXPECT_EQ(Drawn(other), Color{});
    EXPECT_EQ(Drawn(image), GREY);
}

TEST_F(PressFeedbackTest, ATogglePressesLikeAButton)
{
    auto& track = MakeImage("Switch", canvas, {0, 400}, {160, 80});
    auto& toggle = track.GetGameObject().AddComponent<Engine::Ui::Toggle>();
    // The fixture's own frame ran before the switch was made, so another one brings it to the
    // screen ahead of the press.
    host.StepFrame();
    const Vec2 at = Center(track.GetGameObject());
    Step([&](PointerInput& p) { p.QueueDown(at); });
    EXPECT_TRUE(toggle.IsPressed());
    EXPECT_EQ(Drawn(track), Selectable::DEFAULT_PRESSED_TINT);
    Step([&](PointerInput& p) { p.QueueUp(at); });
    EXPECT_EQ(Drawn(track), Color{});
    // The press only changes the look; the toggle has switched on by the time the release has been
    // handled.
    EXPECT_TRUE(toggle.IsOn());
}

} // namespace
