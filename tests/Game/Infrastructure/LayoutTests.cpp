/*
 * Checks how layout JSON is read into a LayoutNode tree and how LayoutBuilder turns that tree into
 * game objects. Reader registers two sample components, Read parses a text and validates it, and
 * Build then creates the objects and runs the attach functions. Errors must surface while reading,
 * as a SettingsError with file, field path and rule, so the refusal tests need no runtime. Other
 * tests cover the nesting bound, trees far deeper than it, and references to nodes authored later.
 */
#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutPart.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/Toggle.h"
#include "Game/Infrastructure/DeepLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Game::Data::Settings::JsonNode;
using Game::Data::Settings::SettingsError;
using namespace Game::Infrastructure::Layout;

// Only a label carried into the errors: the texts are parsed from memory, and the tests check that
// the label comes back.
const std::string FILE_NAME = "Layout/Test.json";

// A component that names a button and a text elsewhere in the tree.
struct Labelled final : Engine::Component
{
    Engine::Ref<Engine::Ui::Button> button;
    Engine::Ref<Engine::Ui::Text> label;
    std::string caption;
};

// A component that shows and hides a part of its own.
struct Revealer final : Engine::Component
{
    Engine::Ref<Engine::GameObject> part;
};

// Each registered function works in two steps. The outer lambda runs while reading and looks up
// the names, so a wrong path is refused before any object exists. The lambda it returns runs while
// building, when the named nodes can be turned into real components.
LayoutReader Reader()
{
    LayoutReader reader;
    reader.Register("Labelled",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        // These pointers lead into the layout tree and are captured for later, so
                        // the tree must stay alive until Build has returned. Button is looked up
                        // before Label, which decides the error when both are wrong.
                        const LayoutNode* button = &scope.Find(spec, "Button", "Button");
                        const LayoutNode* label = &scope.Find(spec, "Label", "Text");
                        const std::string caption = spec.Text("Caption");
                        return
                            [button, label, caption](Engine::GameObject& object, const BuildContext& context)
                        {
                            auto& component = object.AddComponent<Labelled>();
                            component.button = context.Get<Engine::Ui::Button>(*button);
                            component.label = context.Get<Engine::Ui::Text>(*label);
                            component.caption = caption;
                        };
                    });
    reader.Register("Revealer",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        // Reach::Below refuses the holder itself, its parents and its siblings:
                        // ".", ".." and "../C" all fail in the cases further down. A holder that
                        // hid itself or an ancestor would go inactive together with its part.
                        const auto part = LayoutPart<Engine::GameObject>::Read(spec, scope, "Part", Reach::Below);
                        return [part](Engine::GameObject& object, const BuildContext& context)
                        { object.AddComponent<Revealer>().part = part.In(context); };
                    });
    return reader;
}

// The parsed JSON dies when this returns, while the tree is used on. Attach functions must
// therefore capture copies, such as the caption string, and no JsonNode.
std::unique_ptr<LayoutNode> Read(const std::string& text)
{
    const auto json = JsonNode::Json::parse(text);
    return Reader().Read(JsonNode(json, "Root", FILE_NAME));
}

// The Labelled component sits on the root and names "Close" and "Close/Label", which are authored
// after it, so the panel also exercises forward references. "Switch" is authored inactive yet on,
// to keep the two states apart.
const char* const PANEL = R"({
  "Name": "Panel", "Position": [10, 20], "Size": [300, 200], "CanvasGroup": { "Alpha": 0, "BlocksRaycasts": false },
  "Image": { "Shape": "RoundedRectangle", "Color": "#2A3247", "CornerRadius": 40 },
  "Move": { "Duration": 0.35 },
  "Components": [ { "Type": "Labelled", "Button": "Close", "Label": "Close/Label", "Caption": "x" } ],
  "Children": [
    { "Name": "Close", "Position": [100, 80], "Size": [110, 110], "Button": true,
      "Image": { "Shape": "Circle", "Color": "#FFFFFF80" },
      "Children": [ { "Name": "Label", "Text": { "Text": "Close", "FontSize": 34, "Color": "#F4F6FA", "Font": "Bold" } } ] },
    { "Name": "Switch", "Toggle": { "IsOn": true, "Graphic": "Knob" }, "Active": false,
      "Children": [ { "Name": "Knob", "Image": { "Color": "#2EBD6B" } } ] }
  ]
})";

TEST(Layout, BuildsTheDescribedTreeWithItsWidgetsAndResolvedReferences)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    // Held in a variable because the attach functions point into this tree during Build.
    const auto layout = Read(PANEL);
    Engine::GameObject& panel = LayoutBuilder::Build(*layout);

    EXPECT_EQ(panel.Name(), "Panel");
    EXPECT_EQ(panel.GetTransform().LocalPosition(), (Engine::Vec3{10, 20, 0}));
    EXPECT_EQ(panel.GetTransform().Size(), (Engine::Vec2{300, 200}));
    ASSERT_NE(panel.GetComponent<Engine::Ui::CanvasGroup>(), nullptr);
    EXPECT_EQ(panel.GetComponent<Engine::Ui::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FALSE(panel.GetComponent<Engine::Ui::CanvasGroup>()->BlocksRaycasts());
    const auto* image = panel.GetComponent<Engine::Ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Shape(), Engine::Render::Shape::RoundedRectangle);
    // The green part of "#2A3247" is 0x32, which is 50, so about 0.196 after division by 255.
    EXPECT_NEAR(image->GetColor().g, 0x32 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(panel.GetComponent<Game::Elements::AnimationElements::MoveAnimation>()->Duration(),
                    0.35f);

    // Children keep the order of the text: 0 is "Close", 1 is "Switch".
    Engine::GameObject& close = panel.GetTransform().GetChild(0)->GetGameObject();
    Engine::GameObject& label = close.GetTransform().GetChild(0)->GetGameObject();
    Engine::GameObject& toggleObject = panel.GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(label.GetComponent<Engine::Ui::Text>()->GetText(), "Close");
    EXPECT_EQ(label.GetComponent<Engine::Ui::Text>()->Font(), Engine::Render::FontStyle::Bold);
    // An inactive object is still built in full, with its toggle and the toggle's state.
    EXPECT_FALSE(toggleObject.ActiveSelf());
    EXPECT_TRUE(toggleObject.GetComponent<Engine::Ui::Toggle>()->IsOn());

    const auto* labelled = panel.GetComponent<Labelled>();
    ASSERT_NE(labelled, nullptr);
    // Compares addresses: the references must lead to the very components on the built children,
    // not to equal ones.
    EXPECT_EQ(labelled->button.Get(), close.GetComponent<Engine::Ui::Button>());
    EXPECT_EQ(labelled->label.Get(), label.GetComponent<Engine::Ui::Text>());
    EXPECT_EQ(labelled->caption, "x");
}

// Field paths start at "Root" and count array entries from 0. For twins the later one is blamed:
// with two children named "B", the error names Children[1].
TEST(Layout, BrokenNodesAreRefusedNamingTheFileTheFieldAndTheRule)
{
    struct Case
    {
        const char* name;
        const char* json;
        const char* field;
        const char* rule; // a part of the rule
    };
    // Where a row breaks more than one rule, the order of the checks decides which is expected. In
    // "missing widget", B has neither a Button nor a Text, and the Button is reported because the
    // sample component looks it up first. The two button rows differ in the same way: one has a
    // size but no image to catch a tap, the other an image but no size.
    const Case cases[] = {
        {"unknown property", R"({"Name": "A", "Colour": "#FFFFFF"})", "Root.Colour", "not a property"},
        {"no name", R"({"Position": [0, 0]})", "Root.Name", "missing"},
        {"bad colour", R"({"Name": "A", "Image": {"Color": "#12345"}})", "Root.Image.Color", "#RRGGBB"},
        {"unknown font", R"({"Name": "A", "Text": {"Color": "#FFFFFF", "Font": "Heavy"}})", "Root.Text.Font",
         "expected one of \"Regular\", \"Bold\", found \"Heavy\""},
        {"bad vector", R"({"Name": "A", "Size": [1, 2, 3]})", "Root.Size", "[x, y]"},
        {"negative duration", R"({"Name": "A", "Move": {"Duration": -1}})", "Root.Move.Duration", "negative"},
        {"twin siblings", R"({"Name": "A", "Children": [{"Name": "B"}, {"Name": "B"}]})",
         "Root.Children[1].Name", "repeats"},
        {"unknown component", R"({"Name": "A", "Components": [{"Type": "Nope"}]})", "Root.Components[0].Type",
         "known: Labelled"},
        {"missing object",
         R"({"Name": "A", "Components": [{"Type": "Labelled", "Button": "Gone", "Label": "."}]})",
         "Root.Components[0].Button", "names no object"},
        {"missing widget",
         R"({"Name": "A", "Children": [{"Name": "B"}],
             "Components": [{"Type": "Labelled", "Button": "B", "Label": "B"}]})",
         "Root.Components[0].Button", "with a Button"},
        {"toggle graphic", R"({"Name": "A", "Toggle": {"Graphic": "Knob"}})", "Root.Toggle.Graphic",
         "names no object"},
        {"a component type twice",
         R"({"Name": "A", "Components": [{"Type": "Revealer", "Part": "B"}, {"Type": "Revealer", "Part": "B"}],
             "Children": [{"Name": "B"}]})",
         "Root.Components[1].Type", "repeats the type of Components[0]"},
        {"a button no tap reaches", R"({"Name": "A", "Button": true, "Size": [100, 100]})", "Root.Button",
         "raycast target"},
        {"a button of no size", R"({"Name": "A", "Button": true, "Image": {"Color": "#FFFFFF"}})", "Root.Button",
         "Size above 0"},
        {"a move that never ends", R"({"Name": "A", "Move": {"Duration": 1e9}})", "Root.Move.Duration",
         "at most 10 seconds"},
        {"a move that never starts", R"({"Name": "A", "Move": {"Duration": 1, "Delay": 11}})", "Root.Move.Delay",
         "at most 10 seconds"},
        {"a part that hides its holder",
         R"({"Name": "A", "Components": [{"Type": "Revealer", "Part": "."}]})", "Root.Components[0].Part",
         "strictly below \"A\""},
        {"a part that hides its holder's parent",
         R"({"Name": "A", "Children": [{"Name": "B", "Components": [{"Type": "Revealer", "Part": ".."}]}]})",
         "Root.Children[0].Components[0].Part", "strictly below \"B\""},
        {"a part beside its holder",
         R"({"Name": "A", "Children": [{"Name": "B", "Components": [{"Type": "Revealer", "Part": "../C"}]},
                                        {"Name": "C"}]})",
         "Root.Children[0].Components[0].Part", "strictly below \"B\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only SettingsError is caught; another exception type ends the test as a failure.
        // ADD_FAILURE does not throw, so an accepted layout is not mistaken for a refused one.
        try
        {
            Read(c.json);
            ADD_FAILURE() << "accepted";
        }
        catch (const SettingsError& error)
        {
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(error.Rule().find(c.rule), std::string::npos) << error.Rule();
        }
    }
}

using TestLayouts::Chain;

TEST(Layout, NestingBeyondItsBoundIsRefusedNamingTheFieldAndNestingWithinItBuilds)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    // The deepest chain allowed: the bound itself must be accepted, and one level more refused.
    const auto deepest = Read(Chain(LayoutNode::MAX_DEPTH));
    const Engine::GameObject& root = LayoutBuilder::Build(*deepest);
    const Engine::Transform* at = &root.GetTransform();
    // Starts at 1 to count the root, then adds one for each step down.
    int depth = 1;
    for (; at->ChildCount() > 0; ++depth)
        at = at->GetChild(0);
    EXPECT_EQ(depth, LayoutNode::MAX_DEPTH);

    // One level too many must fail just like 100000 levels: the reader has to stop at the bound
    // rather than go down first and measure afterwards.
    for (int tooDeep : {LayoutNode::MAX_DEPTH + 1, 1500, 100000})
    {
        SCOPED_TRACE(tooDeep);
        try
        {
            Read(Chain(tooDeep));
            ADD_FAILURE() << "accepted";
        }
        catch (const SettingsError& error)
        {
            // The error names the Children field of the last node allowed. With a bound of 64 that
            // is "Root", then 63 times ".Children[0]", then ".Children".
            std::string field = "Root";
            for (int i = 1; i < LayoutNode::MAX_DEPTH; ++i)
                field += ".Children[0]";
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_EQ(error.Field(), field + ".Children");
            // The bound is spelled out as 64 here while the loops use MAX_DEPTH, so a new bound
            // that changes the message needs a new text too.
            EXPECT_NE(error.Rule().find("deeper than 64 levels"), std::string::npos) << error.Rule();
        }
    }
}

TEST(Layout, ATreeOfAnyDepthIsWalkedAndFreedWithoutRecursion)
{
    // Deep enough that one call frame per level would exhaust a usual stack. The tree is made by
    // hand because the reader refuses such depth.
    constexpr int DEPTH = 300000;
    auto root = std::make_unique<LayoutNode>();
    LayoutNode* at = root.get();
    for (int i = 1; i < DEPTH; ++i)
    {
        at->children.push_back(std::make_unique<LayoutNode>());
        // Adding to children sets no parent link, so it is set here. The raw pointer stays good
        // because each node lives on the heap behind its unique_ptr.
        at->children.back()->parent = at;
        at = at->children.back().get();
    }
    int entered = 0;
    int left = 0;
    // Each node must be entered once and left once, so both counts equal the depth.
    root->Walk([&](const LayoutNode&) { ++entered; }, [&](const LayoutNode&) { ++left; });
    EXPECT_EQ(entered, DEPTH);
    EXPECT_EQ(left, DEPTH);
    EXPECT_TRUE(root->Contains(*at));
    EXPECT_FALSE(at->Contains(*root));
    // Frees the chain explicitly as the last step of the test; a destructor that recursed through
    // children would overflow here. The pointer at dangles afterwards.
    root.reset();
}

TEST(Layout, AToggleMayNameAGraphicAuthoredAfterIt)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    // The path is taken from the toggle's own node: ".." goes up to "Row", then down to "Check".
    // That sibling comes later in the text, so the link cannot be made while "Switch" is being
    // read.
    const auto layout = Read(R"({"Name": "Row", "Children": [
        {"Name": "Switch", "Toggle": {"IsOn": false, "Graphic": "../Check"}},
        {"Name": "Check", "Image": {"Color": "#2EBD6B"}}]})");
    Engine::GameObject& row = LayoutBuilder::Build(*layout);
    Engine::GameObject& toggleObject = row.GetTransform().GetChild(0)->GetGameObject();
    Engine::GameObject& check = row.GetTransform().GetChild(1)->GetGameObject();
    auto* toggle = toggleObject.GetComponent<Engine::Ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // The toggle switches its graphic's Image component, so the test looks at Enabled on the image
    // and not at the object's active state.
    EXPECT_FALSE(check.GetComponent<Engine::Ui::Image>()->Enabled()); // off: the check mark hides
    toggle->SetIsOn(true);
    EXPECT_TRUE(check.GetComponent<Engine::Ui::Image>()->Enabled());
}

TEST(Layout, APartBelowItsHolderIsShownAndHiddenByIt)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    // "B/C" goes down two levels, so strictly below covers deeper descendants as well as direct
    // children.
    const auto layout =
        Read(R"({"Name": "A", "Components": [{"Type": "Revealer", "Part": "B/C"}],
                 "Children": [{"Name": "B", "Children": [{"Name": "C"}]}]})");
    Engine::GameObject& a = LayoutBuilder::Build(*layout);
    EXPECT_EQ(a.GetComponent<Revealer>()->part.Get(),
              &a.GetTransform().GetChild(0)->GetChild(0)->GetGameObject());
}

} // namespace
