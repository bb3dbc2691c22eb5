/*
 * Checks that the main scene's layout fits the game settings, and that a mismatch is refused while
 * the files are read. Read parses the settings, registers the scene's components against them and
 * parses the layout. One test accepts the shipped pair; the other loads that pair afresh for each
 * case, breaks it through a small change and expects a SettingsError with the layout's file name,
 * the exact field and part of the rule. No game objects are built.
 */
#include "CodeBase/Game/Data/Settings/GameSettingsLoader.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Infrastructure/Scenes/MainSceneComponents.h"
#include "CodeBase/Game/Infrastructure/Scenes/SceneFile.h"
#include "Engine/Content/Content.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using Game::Data::Settings::SettingsError;
using Game::Infrastructure::Scenes::SceneFile;
using Json = nlohmann::ordered_json;

const std::string FILE_NAME = "Layout/MainScene.json";

// The settings live only until this returns. That is enough here because the components are
// checked against them during Parse, and the tests merely inspect or drop the result.
std::unique_ptr<SceneFile> Read(const Json& layout, const Json& settingsJson)
{
    const auto settings = Game::Data::Settings::GameSettingsLoader::Parse(settingsJson, "Config/GameSettings.json");
    // The callback registers the components once the reader exists. It is also given the
    // templates, because a component may name one, as GameElementPrefab does.
    return SceneFile::Parse(layout, FILE_NAME, [&](auto& reader, const SceneFile::Templates& templates)
                            { Game::Infrastructure::Scenes::RegisterMainSceneComponents(reader, *settings, templates); });
}

// The named child of a layout node.
Json& Child(Json& node, const std::string& name)
{
    // Returns a reference into the document, so a change made through it alters the case's layout.
    // A name that is not found throws a runtime_error, not a SettingsError, so a node renamed in
    // the shipped layout fails the test instead of passing as a refusal.
    for (Json& child : node["Children"])
        if (child["Name"] == name)
            return child;
    throw std::runtime_error("no child " + name);
}

// These three go by fixed position, first object or first component, and so rely on the order in
// the shipped layout.
Json& Scene(Json& layout) { return layout["Objects"][0]; }
Json& Container(Json& layout) { return layout["Templates"]["Container"]["Components"][0]; }
Json& PieceView(Json& layout) { return layout["Templates"]["Piece"]["Components"][0]; }

// The base for the cases below: as the unchanged pair is accepted, a refusal there comes from the
// change. The counts must follow when a template or a root object is added.
TEST(MainSceneLayout, ShippedLayoutFitsTheShippedConfiguration)
{
    const auto file = Read(Engine::Content::LoadJson(FILE_NAME), Engine::Content::LoadJson("Config/GameSettings.json"));
    EXPECT_EQ(file->GetTemplates().size(), 3u);
    EXPECT_EQ(file->Objects().size(), 1u);
}

TEST(MainSceneLayout, LayoutThatCannotServeTheConfigurationStopsTheStartUpNamingFileFieldAndRule)
{
    // A case is a change to the shipped pair plus the error it must cause.
    struct Case
    {
        const char* name;
        // Takes both documents because one rule can be broken from either side. The shipped layout
        // has 4 slots for 4 pieces: erasing slot 3 leaves too few places, and so does raising the
        // capacity to 5.
        std::function<void(Json& layout, Json& settings)> change;
        // Names a place in the layout even when the settings were changed: a map start moved to y
        // 2000 is reported at the menu's MapParent.
        const char* field;
        const char* rule;
    };
    // The changes find nodes by name, but the expected fields count them: under Objects[0],
    // "Board" is child 2, "Level" 3, "Menu" 4, "Settings" 6 and "Win" 7. Reordering the shipped
    // layout therefore means updating these paths. Sizes are chosen against the 1080 x 1920
    // screen, such as a panel 1200 wide. In the overlap rows the error names the control, or the
    // board's spacing, and the rule may name the other side of the conflict.
    const Case cases[] = {
        {"fewer slots than the capacity", [](Json& layout, Json&) { layout["Templates"]["Container"]["Components"][0]["Slots"].erase(3); },
         "Templates.Container.Components[0].Slots", "a place for each of the 4 pieces"},
        {"capacity beyond the slots", [](Json&, Json& settings) { settings["LevelSettings"]["GridElementCapacity"] = 5; },
         "Templates.Container.Components[0].Slots", "each of the 5 pieces"},
        {"a colour the deal uses has no entry",
         [](Json&, Json& settings)
         {
             // The settings are parsed before the layout, so both numbers must still form a
             // configuration that the settings loader accepts; otherwise the missing colours would
             // never be reached.
             settings["LevelSettings"]["GridElementsCount"] = 16;
             settings["LevelSettings"]["GameElementsIdCount"] = 13;
         },
         "Templates.Piece.Components[0].MainColors", "each of the 13 colours"},
        {"a view's widget is missing",
         [](Json& layout, Json&)
         {
             // Removes the button but leaves the level view's ExitButton path in place, so the
             // error falls on the component that names it, not on the bar.
             auto& bar = Child(Child(Scene(layout), "Level"), "TopBar");
             bar["Children"].erase(0); // "Exit"
         },
         "Objects[0].Children[3].Components[0].ExitButton", "names no object"},
        {"a widget lacks what the view needs",
         [](Json& layout, Json&) { Child(Child(Scene(layout), "Menu"), "Play").erase("Button"); },
         "Objects[0].Children[4].Components[0].PlayButton", "with a Button"},
        {"a template is missing", [](Json& layout, Json&) { layout["Templates"].erase("Piece"); },
         "Objects[0].Children[0].Components[1].GameElementPrefab", "names no template"},
        {"a view is missing",
         [](Json& layout, Json&) { Child(Scene(layout), "Win")["Components"] = Json::array(); },
         "Objects[0].Children[0].Components[1].WinView", "with a WinView"},
        // Parts that a component shows and hides lie strictly below it, or it hides itself.
        {"a container locks itself", [](Json& layout, Json&) { Container(layout)["Lock"] = "."; },
         "Templates.Container.Components[0].Lock", "strictly below \"Container\""},
        {"a piece highlights itself", [](Json& layout, Json&) { PieceView(layout)["Highlight"] = "."; },
         "Templates.Piece.Components[0].Highlight", "strictly below \"Piece\""},
        {"the level screen's shuffle hint is the screen",
         [](Json& layout, Json&) { Child(Scene(layout), "Level")["Components"][0]["ShuffleObjects"] = {"."}; },
         "Objects[0].Children[3].Components[0].ShuffleObjects[0]", "strictly below \"Level\""},
        {"a booster's lock is the booster",
         [](Json& layout, Json&)
         {
             // This "Shuffle" is the booster under "Boosters". The level screen also has a direct
             // child called "Shuffle", the row used in a later case, so the path of names matters.
             Json& booster = Child(Child(Child(Scene(layout), "Level"), "Boosters"), "Shuffle");
             booster["Components"][1]["LockSprite"] = ".";
         },
         "Objects[0].Children[3].Children[2].Children[0].Components[1].LockSprite", "strictly below \"Shuffle\""},
        // Colours a player could not tell apart or see.
        {"two equal piece colours",
         [](Json& layout, Json&) { PieceView(layout)["MainColors"][3] = PieceView(layout)["MainColors"][1]; },
         "Templates.Piece.Components[0].MainColors[3]", "repeats MainColors[1]"},
        {"a piece colour that cannot be seen",
         [](Json& layout, Json&) { PieceView(layout)["PreparedColors"][0] = "#F5D99900"; },
         "Templates.Piece.Components[0].PreparedColors[0]", "opaque"},
        // What is authored to be seen lies on the 1080 x 1920 reference screen.
        {"the board above the screen", [](Json& layout, Json&) { Child(Scene(layout), "Board")["Position"] = {0, 30}; },
         "Objects[0].Children[2].Components[0].Area", "reference screen"},
        {"the board's area unbounded",
         [](Json& layout, Json&) { Child(Scene(layout), "Board")["Components"][0]["Area"] = {0, 0}; },
         "Objects[0].Children[2].Components[0].Area", "above 0"},
        {"the board's spacing negative",
         [](Json& layout, Json&) { Child(Scene(layout), "Board")["Components"][0]["Spacing"] = {-2.3, 5.4}; },
         "Objects[0].Children[2].Components[0].Spacing", "above 0"},
        {"a control beside the screen",
         [](Json& layout, Json&) { Child(Child(Child(Scene(layout), "Level"), "TopBar"), "Exit")["Position"] = {-600, 0}; },
         "Objects[0].Children[3].Children[0].Children[0]", "reference screen"},
        {"the map above the screen",
         [](Json&, Json& settings) { settings["MapSettings"]["StartPosition"]["y"] = 2000; },
         "Objects[0].Children[4].Components[0].MapParent", "the node of the level to play"},
        {"a popup's panel too large for the screen",
         [](Json& layout, Json&) { Child(Child(Scene(layout), "Win"), "Panel")["Size"] = {1200, 700}; },
         "Objects[0].Children[7].Children[1]", "reference screen"},
        {"a popup authored shown over the menu",
         [](Json& layout, Json&) { Child(Scene(layout), "Settings")["CanvasGroup"] = Json::object(); },
         "Objects[0].Children[6].CanvasGroup", "must start hidden"},
        {"a hidden popup that catches taps",
         [](Json& layout, Json&) { Child(Scene(layout), "Win")["CanvasGroup"].erase("BlocksRaycasts"); },
         "Objects[0].Children[7].CanvasGroup", "must start hidden"},
        {"a board spaced wider than its area",
         [](Json& layout, Json&) { Child(Scene(layout), "Board")["Components"][0]["Spacing"] = {1e9, 1e9}; },
         "Objects[0].Children[2].Components[0].Spacing", "within Area"},
        {"containers whose colliders overlap",
         [](Json& layout, Json&) { layout["Templates"]["Container"]["Collider"]["Size"] = {3, 4.94}; },
         "Objects[0].Children[2].Components[0].Spacing", "Templates.Container.Collider.Size"},
        // The level screen's controls take taps before the board's containers: none may lie over them.
        {"the boosters over the board",
         [](Json& layout, Json&) { Child(Child(Scene(layout), "Level"), "Boosters").erase("Position"); },
         "Objects[0].Children[3].Children[2].Children[0]", "must not overlap the board's area"},
        {"the restart button over the board's corner",
         [](Json& layout, Json&)
         { Child(Child(Child(Scene(layout), "Level"), "TopBar"), "Restart")["Position"] = {400, -150}; },
         "Objects[0].Children[3].Children[0].Children[4]", "Objects[0].Children[2].Components[0].Area"},
        {"the hidden shuffle row's Cancel over the board it shows with",
         [](Json& layout, Json&) { Child(Child(Scene(layout), "Level"), "Shuffle")["Position"] = {0, -300}; },
         "Objects[0].Children[3].Children[1].Children[1]", "must not overlap the board's area"},
        {"a backdrop on the level screen's canvas",
         [](Json& layout, Json&) { Child(Scene(layout), "Level")["Image"] = {{"Color", "#000000"}}; },
         "Objects[0].Children[3]", "must not overlap the board's area"},
        {"a container's collider reaching past its cell under the shuffle row",
         [](Json& layout, Json&) { layout["Templates"]["Container"]["Collider"]["Offset"] = {0, -0.6}; },
         "Objects[0].Children[3].Children[1].Children[1]", "must not overlap the board's area"},
        {"a container with two views",
         [](Json& layout, Json&) { layout["Templates"]["Container"]["Components"].push_back(Container(layout)); },
         "Templates.Container.Components[1].Type", "repeats the type"},
        {"a move of a billion seconds",
         [](Json& layout, Json&) { layout["Templates"]["Piece"]["Move"]["Duration"] = 1e9; },
         "Templates.Piece.Move.Duration", "at most 10 seconds"},
        {"a slot nesting deeper than a stack holds",
         [](Json& layout, Json&)
         {
             // Wraps an empty array 1000 times. Json::array is spelled out because plain braces
             // around a single Json value may copy it instead of nesting it.
             Json deep = Json::array();
             for (int i = 0; i < 1000; ++i)
                 deep = Json::array({deep});
             // A slot is put out of shape here. The expected text describes just the outer two
             // arrays, so the message must not write out the whole nested value.
             Container(layout)["Slots"][1] = deep;
         },
         "Templates.Container.Components[0].Slots[1]", "found an array holding an array"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so that one change does not leak into the next.
        Json layout = Engine::Content::LoadJson(FILE_NAME);
        Json settings = Engine::Content::LoadJson("Config/GameSettings.json");
        // Runs outside the try block: an exception from the change itself ends the test and is not
        // taken for a refusal.
        c.change(layout, settings);
        try
        {
            // The result is dropped at once; only whether it throws matters.
            Read(layout, settings);
            ADD_FAILURE() << "accepted";
        }
        catch (const SettingsError& error)
        {
            // Holds for the cases that change the settings too: the layout is what fails to serve
            // them, so its file is the one named.
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_EQ(error.Field(), c.field);
            // Looks for a part of the rule, so the wording around it may change; on failure the
            // whole message is printed.
            EXPECT_NE(error.Rule().find(c.rule), std::string::npos) << error.what();
        }
    }
}

} // namespace
