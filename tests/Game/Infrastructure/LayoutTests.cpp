#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Game::Data::Settings::JsonNode;
using Game::Data::Settings::SettingsError;
using namespace Game::Infrastructure::Layout;

const std::string FILE_NAME = "Layout/Test.json";

// A component that names a button and a text elsewhere in the tree.
struct Labelled final : Engine::Component
{
    Engine::Ref<Engine::Ui::Button> button;
    Engine::Ref<Engine::Ui::Text> label;
    std::string caption;
};

LayoutReader Reader()
{
    LayoutReader reader;
    reader.Register("Labelled",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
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
    return reader;
}

std::unique_ptr<LayoutNode> Read(const std::string& text)
{
    const auto json = JsonNode::Json::parse(text);
    return Reader().Read(JsonNode(json, "Root", FILE_NAME));
}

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
    EXPECT_NEAR(image->GetColor().g, 0x32 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(panel.GetComponent<Game::Elements::AnimationElements::MoveAnimation>()->Duration(),
                    0.35f);

    Engine::GameObject& close = panel.GetTransform().GetChild(0)->GetGameObject();
    Engine::GameObject& label = close.GetTransform().GetChild(0)->GetGameObject();
    Engine::GameObject& toggleObject = panel.GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(label.GetComponent<Engine::Ui::Text>()->GetText(), "Close");
    EXPECT_EQ(label.GetComponent<Engine::Ui::Text>()->Font(), Engine::Render::FontStyle::Bold);
    EXPECT_FALSE(toggleObject.ActiveSelf());
    EXPECT_TRUE(toggleObject.GetComponent<Engine::Ui::Toggle>()->IsOn());

    const auto* labelled = panel.GetComponent<Labelled>();
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(labelled->button.Get(), close.GetComponent<Engine::Ui::Button>());
    EXPECT_EQ(labelled->label.Get(), label.GetComponent<Engine::Ui::Text>());
    EXPECT_EQ(labelled->caption, "x");
}

TEST(Layout, BrokenNodesAreRefusedNamingTheFileTheFieldAndTheRule)
{
    struct Case
    {
        const char* name;
        const char* json;
        const char* field;
        const char* rule; // a part of the rule
    };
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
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

} // namespace
