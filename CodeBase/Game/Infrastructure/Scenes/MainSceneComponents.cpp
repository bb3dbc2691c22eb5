#include "CodeBase/Game/Infrastructure/Scenes/MainSceneComponents.h"

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Elements/AudioElements/AudioElement.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Scenes/ScreenComponents.h"
#include "CodeBase/Game/MVP/Infrastructure/CompositionRoot.h"
#include "CodeBase/Game/MVP/Infrastructure/MainInstallerMVP.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/Pools/GameElementView.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "CodeBase/Game/Pools/MapElementView.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/SceneContext.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/SpriteRenderer.h"
#include "Engine/Ui/Text.h"

#include <string>
#include <vector>

namespace Game::Infrastructure::Scenes
{

using Data::Settings::JsonNode;
using Layout::Attach;
using Layout::BuildContext;
using Layout::LayoutNode;
using Layout::LayoutScope;
using Layout::ReadColor;
using Layout::ReadVec2;

namespace
{

std::vector<Engine::Color> ReadColors(const JsonNode& spec, std::string_view key, std::int32_t needed,
                                      const std::string& why)
{
    const std::vector<std::string> texts = spec.Texts(key);
    if (static_cast<std::int64_t>(texts.size()) < needed)
        spec.Fail(key, "must hold a colour for each of the " + std::to_string(needed) + " colours " + why +
                           ", holds " + std::to_string(texts.size()));
    std::vector<Engine::Color> colors;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const JsonNode::Json wrapper = {{"c", texts[i]}};
        const JsonNode element(wrapper, spec.PathOf(std::string(key) + "[" + std::to_string(i) + "]"),
                               spec.File());
        try
        {
            colors.push_back(ReadColor(element, "c"));
        }
        catch (const Data::Settings::SettingsError& error)
        {
            throw Data::Settings::SettingsError(error.File(), element.Path(), error.Rule());
        }
    }
    return colors;
}

Pools::GameElementView::ColorTable TableOf(const std::vector<Engine::Color>& colors)
{
    Pools::GameElementView::ColorTable table;
    for (std::size_t id = 0; id < colors.size(); ++id)
        table[static_cast<std::int32_t>(id)] = colors[id];
    return table;
}

const LayoutNode& TemplateNamed(const JsonNode& spec, std::string_view key,
                                const SceneFile::Templates& templates, const std::string& component)
{
    const std::string name = spec.Text(key);
    const auto found = templates.find(name);
    if (found == templates.end())
        spec.Fail(key, "names no template: \"" + name + "\" is not in \"Templates\"");
    if (!found->second->Has(component))
        spec.Fail(key, "must name a template with a " + component + ": \"" + name + "\" has none");
    return *found->second;
}

template <class TItem> Engine::Di::PoolTemplate<TItem> PoolTemplateOf(const LayoutNode& node)
{
    return [&node](Engine::GameObject& object) -> TItem&
    {
        Layout::LayoutBuilder::BuildInto(node, object);
        TItem* item = object.GetComponent<TItem>();
        if (!item)
            throw Engine::InvalidOperationError("The template \"" + node.name + "\" made no " +
                                                Engine::TypeName<TItem>());
        return *item;
    };
}

std::int32_t PoolCount(const JsonNode& spec, std::string_view key)
{
    const auto count = spec.Integer<std::int32_t>(key);
    if (count < 0 || count > 10000)
        spec.Fail(key, "must be from 0 to 10000, is " + std::to_string(count));
    return count;
}

void RegisterBoard(Layout::LayoutReader& reader, const Data::Settings::GameSettings& settings)
{
    const std::int32_t capacity = settings.LevelSettings().GridElementCapacity();
    const std::int32_t colours = settings.LevelSettings().GameElementsIdCount();

    reader.Register("GridView",
                    [](const JsonNode& spec, const LayoutScope&) -> Attach
                    {
                        MVP::Presentation::Views::GridView::Layout layout;
                        layout.Columns = spec.Integer<int>("Columns");
                        if (layout.Columns < 1)
                            spec.Fail("Columns", "must be at least 1, is " + std::to_string(layout.Columns));
                        layout.Spacing = ReadVec2(spec, "Spacing");
                        layout.Area = ReadVec2(spec, "Area");
                        return [layout](Engine::GameObject& object, const BuildContext&)
                        { object.AddComponent<MVP::Presentation::Views::GridView>().SetLayout(layout); };
                    });

    reader.Register(
        "GridElementView",
        [capacity](const JsonNode& spec, const LayoutScope& scope) -> Attach
        {
            const LayoutNode* lock = &scope.Find(spec, "Lock", "Object");
            const std::vector<Engine::Vec2> slots = Layout::ReadVec2List(spec, "Slots");
            if (static_cast<std::int64_t>(slots.size()) < capacity)
                spec.Fail("Slots",
                          "must hold a place for each of the " + std::to_string(capacity) +
                              " pieces a container holds (LevelSettings.GridElementCapacity), holds " +
                              std::to_string(slots.size()));
            if (!scope.Owner().Has("Collider"))
                spec.Fail("Type", "a GridElementView needs a Collider on its own object to receive taps");
            Pools::GridElementView::SlotTable places;
            for (std::size_t i = 0; i < slots.size(); ++i)
                places.emplace_back(static_cast<std::int32_t>(i), slots[i]);
            return [lock, places](Engine::GameObject& object, const BuildContext& context)
            { object.AddComponent<Pools::GridElementView>().Setup(context.ObjectOf(*lock), places); };
        });

    reader.Register("GameElementView",
                    [colours](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        const LayoutNode* body = &scope.Find(spec, "Body", "Sprite");
                        const LayoutNode* highlight = &scope.Find(spec, "Highlight", "Sprite");
                        const LayoutNode* animation = &scope.Find(spec, "Animation", "MoveAnimation");
                        const std::string why = "the deal uses (LevelSettings.GameElementsIdCount)";
                        const auto main = TableOf(ReadColors(spec, "MainColors", colours, why));
                        const auto prepared = TableOf(ReadColors(spec, "PreparedColors", colours, why));
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            object.AddComponent<Pools::GameElementView>().Setup(
                                context.Get<Engine::Ui::SpriteRenderer>(*body),
                                context.Get<Engine::Ui::SpriteRenderer>(*highlight),
                                context.Get<Elements::AnimationElements::MoveAnimation>(*animation), main,
                                prepared);
                        };
                    });
}

void RegisterMenu(Layout::LayoutReader& reader)
{
    reader.Register("MenuView",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        RequireUnderCanvas(spec, scope, "MenuView");
                        const LayoutNode* group = &scope.Find(spec, "CanvasGroup", "CanvasGroup");
                        const LayoutNode* play = &scope.Find(spec, "PlayButton", "Button");
                        const LayoutNode* settings = &scope.Find(spec, "SettingsButton", "Button");
                        const LayoutNode* gold = &scope.Find(spec, "GoldText", "Text");
                        const LayoutNode* map = &scope.Find(spec, "MapParent", "Object");
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            auto& view = object.AddComponent<MVP::Presentation::Views::MenuView>();
                            view.SetCanvasGroup(context.Get<Engine::Ui::CanvasGroup>(*group));
                            view.SetPlayButton(context.Get<Engine::Ui::Button>(*play));
                            view.SetSettingsButton(context.Get<Engine::Ui::Button>(*settings));
                            view.SetGoldText(context.Get<Engine::Ui::Text>(*gold));
                            view.SetMapParent(context.ObjectOf(*map).GetTransform());
                        };
                    });

    reader.Register("MapElementView",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        const LayoutNode* number = &scope.Find(spec, "NumberText", "Text");
                        const LayoutNode* animation = &scope.Find(spec, "Animation", "MoveAnimation");
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            auto& node = object.AddComponent<Pools::MapElementView>();
                            node.SetNumberText(context.Get<Engine::Ui::Text>(*number));
                            node.SetAnimation(
                                context.Get<Elements::AnimationElements::MoveAnimation>(*animation));
                        };
                    });

    reader.Register("AudioElement",
                    [](const JsonNode&, const LayoutScope&) -> Attach
                    {
                        return [](Engine::GameObject& object, const BuildContext&)
                        { object.AddComponent<Elements::AudioElements::AudioElement>(); };
                    });
}

void RegisterComposition(Layout::LayoutReader& reader, const SceneFile::Templates& templates)
{
    reader.Register("SceneContext",
                    [](const JsonNode&, const LayoutScope&) -> Attach
                    {
                        return [](Engine::GameObject& object, const BuildContext&)
                        { object.AddComponent<Engine::Di::SceneContext>(); };
                    });

    reader.Register(
        "MainInstallerMVP",
        [&templates](const JsonNode& spec, const LayoutScope& scope) -> Attach
        {
            if (!scope.Owner().Has("SceneContext"))
                spec.Fail("Type",
                          "the main installer belongs on the object of the scene context it installs into");
            const std::int32_t gridCount = PoolCount(spec, "GridElementsPoolCount");
            const LayoutNode* gridPrefab =
                &TemplateNamed(spec, "GridElementPrefab", templates, "GridElementView");
            const std::int32_t gameCount = PoolCount(spec, "GameElementsPoolCount");
            const LayoutNode* gamePrefab =
                &TemplateNamed(spec, "GameElementPrefab", templates, "GameElementView");
            const std::int32_t mapCount = PoolCount(spec, "MapElementsPoolCount");
            const LayoutNode* mapPrefab = &TemplateNamed(spec, "MapElementView", templates, "MapElementView");
            const LayoutNode* loading = &scope.Find(spec, "LoadingView", "LoadingView");
            const LayoutNode* menu = &scope.Find(spec, "MenuView", "MenuView");
            const LayoutNode* settingsView = &scope.Find(spec, "SettingsView", "SettingsView");
            const LayoutNode* level = &scope.Find(spec, "LevelView", "LevelView");
            const LayoutNode* grid = &scope.Find(spec, "GridView", "GridView");
            const LayoutNode* win = &scope.Find(spec, "WinView", "WinView");
            return [=](Engine::GameObject& object, const BuildContext& context)
            {
                auto& installer = object.AddComponent<MVP::Infrastructure::MainInstallerMVP>();
                object.GetComponent<Engine::Di::SceneContext>()->AddInstaller(Engine::Ref(installer));
                auto installerRef = Engine::Ref(installer);
                context.Defer(
                    [=, &context]
                    {
                        using namespace MVP::Presentation::Views;
                        MVP::Infrastructure::MainInstallerMVP::Authored authored;
                        authored.GridElementsPoolCount = gridCount;
                        authored.GridElementPrefab = PoolTemplateOf<Pools::GridElementView>(*gridPrefab);
                        authored.GameElementsPoolCount = gameCount;
                        authored.GameElementPrefab = PoolTemplateOf<Pools::GameElementView>(*gamePrefab);
                        authored.MapElementsPoolCount = mapCount;
                        authored.MapElementView = PoolTemplateOf<Pools::MapElementView>(*mapPrefab);
                        authored.LoadingView = context.Get<LoadingView>(*loading);
                        authored.MenuView = context.Get<MenuView>(*menu);
                        authored.SettingsView = context.Get<SettingsView>(*settingsView);
                        authored.LevelView = context.Get<LevelView>(*level);
                        authored.GridView = context.Get<GridView>(*grid);
                        authored.WinView = context.Get<WinView>(*win);
                        installerRef->Setup(std::move(authored));
                    });
            };
        });

    reader.Register("CompositionRoot",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        const LayoutNode* context = &scope.Find(spec, "SceneContext", "SceneContext");
                        return [context](Engine::GameObject& object, const BuildContext& built)
                        {
                            auto& root = object.AddComponent<MVP::Infrastructure::CompositionRoot>();
                            auto rootRef = Engine::Ref(root);
                            built.Defer(
                                [rootRef, context, &built]
                                { rootRef->SetSceneContext(built.Get<Engine::Di::SceneContext>(*context)); });
                        };
                    });
}

} // namespace

void RegisterMainSceneComponents(Layout::LayoutReader& reader, const Data::Settings::GameSettings& settings,
                                 const SceneFile::Templates& templates)
{
    RegisterScreenComponents(reader);
    RegisterBoard(reader, settings);
    RegisterMenu(reader);
    RegisterComposition(reader, templates);
}

void BuildMainScene(const SceneFile& file)
{
    const std::vector<Engine::GameObject*> roots = file.Build();
    Engine::Di::SceneContext* context = nullptr;
    for (Engine::GameObject* root : roots)
        for (Engine::Di::SceneContext* found : root->GetComponentsInChildren<Engine::Di::SceneContext>(true))
            context = context ? context : found;
    if (!context)
        throw Engine::InvalidOperationError("The main scene has no scene context");
    for (Engine::GameObject* root : roots)
    {
        for (auto* booster : root->GetComponentsInChildren<Elements::UiElements::BoosterElement>(true))
            context->QueueForInject(*booster);
        for (auto* click : root->GetComponentsInChildren<Elements::AudioElements::AudioElement>(true))
            context->QueueForInject(*click);
    }
}

} // namespace Game::Infrastructure::Scenes
