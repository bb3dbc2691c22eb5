#pragma once

#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game::Infrastructure::Scenes
{

// One scene's authored content, read from a layout file under Content/: its root objects in
// "Objects", the pool templates in "Templates" (name to object) and its "Background" colour. Everything is
// checked at load, that the objects lie on the reference screen included (Layout::RequireOnScreen); a broken file fails with Data::Settings::SettingsError naming the file, the field and the
// rule.
class SceneFile
{
public:
    using Templates = std::map<std::string, std::unique_ptr<Layout::LayoutNode>, std::less<>>;

    // `registerComponents` teaches the reader the component types the scene may use; it receives the
    // templates read so far, so that components can name one.
    static std::unique_ptr<SceneFile>
    Load(const std::string& relativePath,
         const std::function<void(Layout::LayoutReader&, const Templates&)>& registerComponents);

    // From JSON already parsed (tests).
    static std::unique_ptr<SceneFile>
    Parse(const Data::Settings::JsonNode::Json& json, const std::string& fileName,
          const std::function<void(Layout::LayoutReader&, const Templates&)>& registerComponents);

    const std::vector<std::unique_ptr<Layout::LayoutNode>>& Objects() const noexcept { return _objects; }
    // What shows behind every object ("Background", "#RRGGBB"); the deep blue-grey when not authored.
    Engine::Color Background() const noexcept { return _background; }
    const Templates& GetTemplates() const noexcept { return _templates; }

    // Builds every root object; returns them in order.
    std::vector<Engine::GameObject*> Build() const;

private:
    std::vector<std::unique_ptr<Layout::LayoutNode>> _objects;
    Templates _templates;
    Engine::Color _background{0x1C / 255.0f, 0x23 / 255.0f, 0x33 / 255.0f, 1.0f};
};

} // namespace Game::Infrastructure::Scenes
