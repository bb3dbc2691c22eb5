/*
 * Checks how CanvasGroup::StateOf folds the groups on an object and on its ancestors into one
 * GroupState. The fixture builds a three-level chain with a group on the upper two levels; the
 * tests change those groups through their setters and then read the state of some object in the
 * tree. No test here steps a frame, so a changed setting or parent has to show in the very next
 * StateOf call.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "UiFixture.h"

#include <cmath>
#include <utility>

using Engine::GameObject;
using Engine::Ui::CanvasGroup;
using Engine::Ui::GroupState;

namespace
{

class CanvasGroupTest : public UiTest
{
protected:
    // screen -> panel -> label, a group on the screen and one on the panel.
    CanvasGroupTest()
        : screen(Make("Screen")), panel(Make("Panel", &screen)), label(Make("Label", &panel)),
          screenGroup(screen.AddComponent<CanvasGroup>()), panelGroup(panel.AddComponent<CanvasGroup>())
    {
    }

    // Members are initialised in this declaration order, and the order matters: panel needs screen
    // as its parent, label needs panel, and the groups are added to objects that must already
    // exist.
    GameObject& screen;
    GameObject& panel;
    GameObject& label;
    CanvasGroup& screenGroup;
    CanvasGroup& panelGroup;
};

TEST_F(CanvasGroupTest, EveryObjectBelowInheritsTheCombinedState)
{
    struct Case
    {
        const char* name;
        float screenAlpha, panelAlpha;
        bool screenInteractable, panelInteractable;
        bool screenBlocks, panelBlocks;
        GroupState expected;
    };
    // Alphas combine as a product, 0.5 * 0.5 = 0.25, while the two flags combine with a logical
    // AND, so one false on either level reaches the label.
    const Case cases[] = {
        {"defaults allow everything", 1, 1, true, true, true, true, {1.0f, true, true}},
        {"alphas multiply", 0.5f, 0.5f, true, true, true, true, {0.25f, true, true}},
        {"a hidden screen hides everything below", 0, 1, true, true, true, true, {0.0f, true, true}},
        {"a non-interactable screen wins over an interactable panel",
         1,
         1,
         false,
         true,
         true,
         true,
         {1, false, true}},
        {"a non-interactable panel alone", 1, 1, true, false, true, true, {1, false, true}},
        {"a screen not catching input wins over a catching panel",
         1,
         1,
         true,
         true,
         false,
         true,
         {1, true, false}},
        {"hidden as a screen view hides itself", 0, 1, false, true, false, true, {0, false, false}},
    };
    for (const Case& c : cases)
    {
        // The two groups are shared by all rows, so both get their full set of values on each
        // pass; a setter left out would let the previous row leak in.
        screenGroup.SetAlpha(c.screenAlpha);
        panelGroup.SetAlpha(c.panelAlpha);
        screenGroup.SetInteractable(c.screenInteractable);
        panelGroup.SetInteractable(c.panelInteractable);
        screenGroup.SetBlocksRaycasts(c.screenBlocks);
        panelGroup.SetBlocksRaycasts(c.panelBlocks);
        const GroupState state = CanvasGroup::StateOf(label);
        EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha) << c.name;
        EXPECT_EQ(state.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
    }
}

TEST_F(CanvasGroupTest, AGroupDoesNotReachItsParentOrSiblings)
{
    GameObject& sibling = Make("Sibling", &screen);
    panelGroup.SetAlpha(0.0f);
    panelGroup.SetInteractable(false);
    EXPECT_EQ(CanvasGroup::StateOf(screen), GroupState{});
    EXPECT_EQ(CanvasGroup::StateOf(sibling), GroupState{});
    // A group also applies to the object it sits on, not just to the objects below it.
    EXPECT_EQ(CanvasGroup::StateOf(panel), (GroupState{0.0f, false, true}));
}

TEST_F(CanvasGroupTest, ADisabledGroupHasNoEffect)
{
    screenGroup.SetAlpha(0.0f);
    screenGroup.SetBlocksRaycasts(false);
    screenGroup.SetEnabled(false);
    EXPECT_EQ(CanvasGroup::StateOf(label), GroupState{});
}

TEST_F(CanvasGroupTest, ReparentingChangesWhatAnObjectInherits)
{
    screenGroup.SetAlpha(0.5f);
    GameObject& elsewhere = Make("Elsewhere");
    label.GetTransform().SetParent(&elsewhere.GetTransform());
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(label).alpha, 1.0f);
    // The label now hangs directly below the screen, so only the screen's 0.5 applies and the
    // panel's group is out of its chain.
    label.GetTransform().SetParent(&screen.GetTransform());
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(label).alpha, 0.5f);
}

TEST_F(CanvasGroupTest, AlphaStaysBetweenZeroAndOne)
{
    // NaN fails both comparisons of a plain range check, so it needs its own row; it has to end up
    // as 0, because a stored NaN would spread through every product it enters.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases)
    {
        screenGroup.SetAlpha(given);
        EXPECT_FLOAT_EQ(screenGroup.Alpha(), kept) << given;
    }
}

} // namespace
