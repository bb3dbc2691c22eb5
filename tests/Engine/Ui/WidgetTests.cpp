/*
 * Checks how buttons and toggles pass clicks and state changes on to subscribed listeners. Some
 * tests go through the display, tapping an object and stepping a frame, while others call the
 * widget directly to isolate its own rules. All of them build their widgets under the one canvas
 * that the fixture creates, and count the notifications a Listener received.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Toggle.h"
#include "UiFixture.h"

using Engine::GameObject;
using Engine::Ui::Button;
using Engine::Ui::Toggle;

namespace
{

class WidgetTest : public UiTest
{
protected:
    WidgetTest() : canvas(MakeCanvas("Canvas")) {}

    GameObject& canvas;
};

// Subscribes a member handler, as presenters do.
struct Listener
{
    void OnClick() { ++clicks; }
    void OnChanged(bool value) { changes.push_back(value); }
    int clicks = 0;
    std::vector<bool> changes;
};

TEST_F(WidgetTest, ButtonListenersCanBeAddedAndRemoved)
{
    auto& image = MakeImage("Button", canvas, {}, {200, 100});
    auto& button = image.GetGameObject().AddComponent<Button>();
    Listener first;
    Listener second;
    button.OnClick().Add(&first, &Listener::OnClick);
    button.OnClick().Add(&second, &Listener::OnClick);

    display.TapOn(button.GetGameObject());
    host.StepFrame();
    // Removal needs the same object and member pair that was added. The second tap therefore
    // reaches only the other listener, leaving counts of 1 and 2.
    button.OnClick().Remove(&first, &Listener::OnClick);
    display.TapOn(button.GetGameObject());
    host.StepFrame();

    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 2);
}

TEST_F(WidgetTest, AnInactiveOrDisabledButtonIgnoresAClickDeliveredToIt)
{
    auto& button = MakeRect("Button", canvas, {}, {10, 10}).AddComponent<Button>();
    Listener listener;
    button.OnClick().Add(&listener, &Listener::OnClick);
    button.SetEnabled(false);
    // Called directly rather than through the display, so the button itself has to refuse the
    // click; no hit testing can filter it out first.
    button.OnPointerClick({});
    button.SetEnabled(true);
    button.GetGameObject().SetActive(false);
    button.OnPointerClick({});
    EXPECT_EQ(listener.clicks, 0);
    // With both conditions restored one click gets through, which proves the listener was attached
    // all along and the zero above was not an empty result.
    button.GetGameObject().SetActive(true);
    button.OnPointerClick({});
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(WidgetTest, ToggleNotifiesOnlyWhenItsStateReallyChanges)
{
    auto& toggle = MakeRect("Toggle", canvas, {}, {10, 10}).AddComponent<Toggle>();
    Listener listener;
    toggle.OnValueChanged().Add(&listener, &Listener::OnChanged);

    // A new toggle is off, so setting false first is no change. Over the five steps the expected
    // notifications grow to true, then false.
    const struct
    {
        bool set;
        bool notified;
    } steps[] = {{false, false}, {true, true}, {true, false}, {false, true}, {false, false}};
    std::vector<bool> expected;
    for (const auto& step : steps)
    {
        toggle.SetIsOn(step.set);
        if (step.notified)
            expected.push_back(step.set);
        EXPECT_EQ(toggle.IsOn(), step.set);
        EXPECT_EQ(listener.changes, expected);
    }

    // The state flips here, yet the expected list stays as the loop left it.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(listener.changes, expected);
}

TEST_F(WidgetTest, ATapFlipsAToggleAndReportsTheNewState)
{
    auto& background = MakeImage("Switch", canvas, {}, {200, 100});
    auto& toggle = background.GetGameObject().AddComponent<Toggle>();
    auto& check = MakeImage("Check", background.GetGameObject(), {}, {50, 50});
    // The check image follows the toggle's state: hidden while off, shown while on.
    toggle.SetGraphic(&check);
    Listener listener;
    toggle.OnValueChanged().Add(&listener, &Listener::OnChanged);

    host.StepFrame();
    EXPECT_FALSE(display.IsShown(check.GetGameObject())) << "the check mark shows the off state";

    display.TapOn(background.GetGameObject());
    host.StepFrame();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(display.IsShown(check.GetGameObject()));

    display.TapOn(background.GetGameObject());
    host.StepFrame();
    EXPECT_EQ(listener.changes, (std::vector<bool>{true, false}));

    // The toggle was left off with two notifications, so an ignored tap must leave both as they
    // are.
    toggle.SetInteractable(false);
    display.TapOn(background.GetGameObject());
    host.StepFrame();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(listener.changes.size(), 2u);
}

} // namespace
