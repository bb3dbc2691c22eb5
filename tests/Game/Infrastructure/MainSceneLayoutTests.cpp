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

std::unique_ptr<SceneFile> Read(const Json& layout, const Json& settingsJson)
{
    const auto settings = Game::Data::Settings::GameSettingsLoader::Parse(settingsJson, "Config/GameSettings.json");
    return SceneFile::Parse(layout, FILE_NAME, [&](auto& reader, const SceneFile::Templates& templates)
                            { Game::Infrastructure::Scenes::RegisterMainSceneComponents(reader, *settings, templates); });
}

// The named child of a layout node.
Json& Child(Json& node, const std::string& name)
{
    for (Json& child : node["Children"])
        if (child["Name"] == name)
            return child;
    throw std::runtime_error("no child " + name);
}

Json& Scene(Json& layout) { return layout["Objects"][0]; }

TEST(MainSceneLayout, ShippedLayoutFitsTheShippedConfiguration)
{
    const auto file = Read(Engine::Content::LoadJson(FILE_NAME), Engine::Content::LoadJson("Config/GameSettings.json"));
    EXPECT_EQ(file->GetTemplates().size(), 3u);
    EXPECT_EQ(file->Objects().size(), 1u);
}

TEST(MainSceneLayout, LayoutThatCannotServeTheConfigurationStopsTheStartUpNamingFileFieldAndRule)
{
    struct Case
    {
        const char* name;
        std::function<void(Json& layout, Json& settings)> change;
        const char* field;
        const char* rule;
    };
    const Case cases[] = {
        {"fewer slots than the capacity", [](Json& layout, Json&) { layout["Templates"]["Container"]["Components"][0]["Slots"].erase(3); },
         "Templates.Container.Components[0].Slots", "a place for each of the 4 pieces"},
        {"capacity beyond the slots", [](Json&, Json& settings) { settings["LevelSettings"]["GridElementCapacity"] = 5; },
         "Templates.Container.Components[0].Slots", "each of the 5 pieces"},
        {"a colour the deal uses has no entry",
         [](Json&, Json& settings)
         {
             settings["LevelSettings"]["GridElementsCount"] = 16;
             settings["LevelSettings"]["GameElementsIdCount"] = 13;
         },
         "Templates.Piece.Components[0].MainColors", "each of the 13 colours"},
        {"a view's widget is missing",
         [](Json& layout, Json&)
         {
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Json layout = Engine::Content::LoadJson(FILE_NAME);
        Json settings = Engine::Content::LoadJson("Config/GameSettings.json");
        c.change(layout, settings);
        try
        {
            Read(layout, settings);
            ADD_FAILURE() << "accepted";
        }
        catch (const SettingsError& error)
        {
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(error.Rule().find(c.rule), std::string::npos) << error.what();
        }
    }
}

} // namespace
