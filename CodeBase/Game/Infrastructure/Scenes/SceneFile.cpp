/*
 * Loads a scene in two stages: Parse turns JSON into a tree of layout nodes and checks it, and
 * Build later turns the root nodes into game objects. Load only fetches the JSON and hands it to
 * Parse. The component types come from the caller's callback, so this code knows none of them by
 * name.
 */
#include "CodeBase/Game/Infrastructure/Scenes/SceneFile.h"

#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Layout/ScreenPlacement.h"
#include "Engine/Content/Content.h"

namespace Game::Infrastructure::Scenes
{

using Data::Settings::JsonNode;

std::unique_ptr<SceneFile>
SceneFile::Load(const std::string& relativePath,
                const std::function<void(Layout::LayoutReader&, const Templates&)>& registerComponents)
{
    const JsonNode::Json json = Engine::Content::LoadJson(relativePath);
    return Parse(json, relativePath, registerComponents);
}

std::unique_ptr<SceneFile>
SceneFile::Parse(const JsonNode::Json& json, const std::string& fileName,
                 const std::function<void(Layout::LayoutReader&, const Templates&)>& registerComponents)
{
    if (!json.is_object())
        throw Data::Settings::SettingsError(fileName, "(file)", "expected an object holding \"Objects\"");
    const JsonNode root(json, "", fileName);
    // The file is on the heap before registration, so a reference to its template map stays valid
    // after the pointer is returned.
    auto file = std::unique_ptr<SceneFile>(new SceneFile());
    if (root.Has("Background"))
        file->_background = Layout::ReadColor(root, "Background");

    // Templates first, with the components they may hold; the scene's components may name them.
    if (root.Has("Templates"))
    {
        Layout::LayoutReader reader;
        // The map is still empty here and grows in the loop below, so a template being read can
        // find only those stored before it.
        registerComponents(reader, file->_templates);
        const JsonNode templates = root.Object("Templates");
        for (const auto& [name, value] : templates.Value().items())
        {
            const JsonNode node = templates.Object(name);
            file->_templates.emplace(name, reader.Read(node));
        }
    }
    Layout::LayoutReader reader;
    // A fresh reader is registered against the full map, so the callback runs twice when the scene
    // has templates and must bear repeating.
    registerComponents(reader, file->_templates);
    for (const JsonNode& node : root.Objects("Objects"))
        file->_objects.push_back(reader.Read(node));
    // The templates' roots are placed by the game; what the scene authors in place must be seen.
    for (const auto& object : file->_objects)
        Layout::RequireOnScreen(*object, fileName);
    return file;
}

std::vector<Engine::GameObject*> SceneFile::Build() const
{
    std::vector<Engine::GameObject*> built;
    for (const auto& node : _objects)
        built.push_back(&Layout::LayoutBuilder::Build(*node));
    return built;
}

} // namespace Game::Infrastructure::Scenes
