/*
 * Teaches a LayoutReader the component types of the main scene and builds that scene. A registered
 * parser checks its JSON while the layout is read and returns a closure that later adds the
 * component to a built object and wires it, turning the parts it names into live objects through
 * the BuildContext. The parsers of the board and the installer hold a reference to the templates,
 * so these must be filled before the scene's tree is read and outlive both the reader and the
 * pools. BuildMainScene comes last and queues the elements that need injection.
 */
#include "CodeBase/Game/Infrastructure/Scenes/MainSceneComponents.h"

#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/Elements/AudioElements/AudioElement.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutPart.h"
#include "CodeBase/Game/Infrastructure/Layout/ScreenPlacement.h"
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

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game::Infrastructure::Scenes
{

using Data::Settings::JsonNode;
using Layout::Attach;
using Layout::BuildContext;
using Layout::LayoutNode;
using Layout::LayoutPart;
using Layout::LayoutScope;
using Layout::Reach;
using Layout::ReadColor;
using Layout::ReadVec2;

namespace
{

// The colours of the pieces, one per colour id: each must be opaque and unlike every other, or a
// board cannot be sorted by eye.
std::vector<Engine::Color> ReadPieceColors(const JsonNode& spec, std::string_view key, std::int32_t needed,
                                           const std::string& why)
{
    // Reads the entries one by one, so a malformed colour is reported with its index.
    const std::vector<Engine::Color> colors = Layout::ReadEach<Engine::Color>(spec, key, ReadColor);
    // Widened to 64 bits to compare as signed numbers. More colours than needed are accepted, and
    // the spare ones go through the checks below as well.
    if (static_cast<std::int64_t>(colors.size()) < needed)
        spec.Fail(key, "must hold a colour for each of the " + std::to_string(needed) + " colours " + why +
                           ", holds " + std::to_string(colors.size()));
    // The same array again as text, so that messages can quote a colour as it was written;
    // texts[i] belongs to colors[i].
    const std::vector<std::string> texts = spec.Texts(key);
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        // "#FF0000" and "#FF0000FF" pass, as 255 / 255 is exactly 1; "#FF000080" has an alpha of
        // about 0.5 and fails.
        if (colors[i].a < 1.0f)
            spec.Fail(field, "must be opaque (no alpha below FF), is \"" + texts[i] + "\"");
        // Looking only at earlier entries compares each pair once. Parsed values are compared, not
        // spellings, so "#ff0000" repeats "#FF0000FF".
        for (std::size_t j = 0; j < i; ++j)
            if (colors[j] == colors[i])
                spec.Fail(field, "must differ from every other piece colour: \"" + texts[i] + "\" repeats " +
                                     std::string(key) + "[" + std::to_string(j) + "]");
    }
    return colors;
}

// [x, y] at `key`, both above 0.
Engine::Vec2 Positive(const JsonNode& spec, std::string_view key, const std::string& what)
{
    const Engine::Vec2 value = ReadVec2(spec, key);
    // One component at 0 is enough to fail: [120, 0] is refused.
    if (!(value.x > 0.0f && value.y > 0.0f))
        spec.Fail(key, "must be above 0 in x and y (the distance " + what + "), is [" + std::to_string(value.x) +
                           ", " + std::to_string(value.y) + "]");
    return value;
}

// The place in the array becomes the colour id, so the third colour gets id 2 and reordering the
// list recolours the pieces.
Pools::GameElementView::ColorTable TableOf(const std::vector<Engine::Color>& colors)
{
    Pools::GameElementView::ColorTable table;
    for (std::size_t id = 0; id < colors.size(); ++id)
        table[static_cast<std::int32_t>(id)] = colors[id];
    return table;
}

// Returns a reference to the template's node, not a copy. The installer hands it on to the pools,
// so the templates must stay alive as long as those may create objects.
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

// Wraps a template in a function that fills an empty object from it and returns the wanted
// component. The node is captured by reference and read again on each call.
template <class TItem> Engine::Di::PoolTemplate<TItem> PoolTemplateOf(const LayoutNode& node)
{
    return [&node](Engine::GameObject& object) -> TItem&
    {
        Layout::LayoutBuilder::BuildInto(node, object);
        TItem* item = object.GetComponent<TItem>();
        // TemplateNamed has checked the layout for the component's name; this checks the built
        // object itself before the pointer is dereferenced.
        if (!item)
            throw Engine::InvalidOperationError("The template \"" + node.name + "\" made no " +
                                                Engine::TypeName<TItem>());
        return *item;
    };
}

// Both ends are allowed, and 0 gives an empty count rather than an error.
std::int32_t PoolCount(const JsonNode& spec, std::string_view key)
{
    const auto count = spec.Integer<std::int32_t>(key);
    if (count < 0 || count > 10000)
        spec.Fail(key, "must be from 0 to 10000, is " + std::to_string(count));
    return count;
}

// The level screen's controls that catch taps, hidden ones too (the shuffle row shows while the board
// takes the shuffle's tap), must stay clear of where the board's containers may stand, or they take the
// taps meant for a container. The board is scaled to fit its area, so the containers' colliders lie
// within it, save what a collider reaches past its container's cell.
void RequireClearOfLevelControls(const JsonNode& spec, const LayoutNode& board,
                                 const MVP::Presentation::Views::GridView::Layout& layout,
                                 const SceneFile::Templates& templates)
{
    // Starts with the full area and only ever grows, by the largest overreach found among the
    // container templates.
    Engine::Vec2 reach = layout.Area;
    for (const auto& [name, container] : templates)
        if (container->Has("GridElementView"))
        {
            // How far a collider sticks out of its cell on its farther side. An offset of 10, a
            // size of 120 and a spacing of 100 give 10 + 10 = 20; an offset of 0 with a size of 80
            // gives -10, which is cut to 0.
            const auto past = [](float offset, float size, float spacing)
            { return std::max(0.0f, std::fabs(offset) + (size - spacing) * 0.5f); };
            // A container without a Collider is refused by the GridElementView parser, so the
            // dereference relies on the templates having been read with it.
            const Layout::ColliderSpec& collider = *container->collider;
            // The overreach counts twice because the reach is a full width centred on the board:
            // an area of 900 with 20 on each side becomes 940.
            reach.x = std::max(
                reach.x, layout.Area.x + 2.0f * past(collider.offset.x, collider.size.x, layout.Spacing.x));
            reach.y = std::max(
                reach.y, layout.Area.y + 2.0f * past(collider.offset.y, collider.size.y, layout.Spacing.y));
        }
    // RectAt applies the scales of the board and its parents, so the area is compared with the
    // controls in units of the reference screen.
    const Layout::ScreenRect area = Layout::ScreenPlacement::Of(board).RectAt({}, reach);
    // The installer names the level screen and the board by paths, so both lie in the one tree.
    const LayoutNode* root = &board;
    // Climbing to the root works here because parsers run only after the whole tree has been read;
    // the level screen need not lie near the board.
    while (root->parent != nullptr)
        root = root->parent;
    root->Walk(
        [&](const LayoutNode& screen)
        {
            if (!screen.Has("LevelView"))
                return;
            screen.Walk(
                [&](const LayoutNode& node)
                {
                    // The active flag is not consulted, which is how hidden controls come to be
                    // checked too.
                    const bool catches =
                        (node.image && node.image->raycastTarget) || (node.text && node.text->raycastTarget);
                    // An image or a text outside a canvas is not drawn as a screen widget, so it
                    // cannot cover the board.
                    if (!catches || !Layout::ScreenPlacement::Of(node).underCanvas)
                        return;
                    const Layout::ScreenRect rect = Layout::ScreenPlacement::WidgetRect(node);
                    // A control that merely touches the area's edge passes. The error names the
                    // control's place in the layout and mentions the area only in its text, since
                    // either of the two can be moved.
                    if (rect.Overlaps(area))
                        throw Data::Settings::SettingsError(
                            spec.File(), node.field,
                            "must not overlap the board's area (" + spec.PathOf("Area") +
                                "): this control of the level screen catches taps over " + rect.Shown() +
                                ", where the board's containers may stand (" + area.Shown() +
                                "), and would take the taps meant for them");
                });
        });
}

void RegisterBoard(Layout::LayoutReader& reader, const Data::Settings::GameSettings& settings,
                   const SceneFile::Templates& templates)
{
    // Both limits are copied out as numbers, so the parsers registered below do not hold on to the
    // settings.
    const std::int32_t capacity = settings.LevelSettings().GridElementCapacity();
    const std::int32_t colours = settings.LevelSettings().GameElementsIdCount();

    // Checks the board's figures against each other, the screen, the container templates and the
    // level screen, all while reading, so the closure it returns has only to set the layout.
    reader.Register("GridView",
                    [&templates](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        MVP::Presentation::Views::GridView::Layout layout;
                        layout.Columns = spec.Integer<int>("Columns");
                        if (layout.Columns < 1)
                            spec.Fail("Columns", "must be at least 1, is " + std::to_string(layout.Columns));
                        layout.Spacing = Positive(spec, "Spacing", "between neighbouring containers' centres");
                        // The board is scaled down to fit its area, which keeps it on the screen.
                        layout.Area = Positive(spec, "Area", "that the board is fitted into");
                        // Compared per axis: a Spacing of [120, 120] in an Area of [900, 100]
                        // fails because of y.
                        if (layout.Spacing.x > layout.Area.x || layout.Spacing.y > layout.Area.y)
                            spec.Fail("Spacing", "must fit within Area, or the board shrinks to nothing to fit");
                        // Neighbours' colliders must not overlap, or a tap reaches the wrong container.
                        for (const auto& [name, container] : templates)
                            if (container->Has("GridElementView") &&
                                (container->collider->size.x > layout.Spacing.x ||
                                 container->collider->size.y > layout.Spacing.y))
                                spec.Fail("Spacing", "must be at least the size of the collider of a container "
                                                     "(Templates." + name + ".Collider.Size), so that neighbours "
                                                     "do not overlap");
                        // The whole area around the board's node is tested rather than the rows of
                        // some level, so the result does not depend on how many containers a level
                        // has.
                        Layout::ScreenPlacement::Of(scope.Owner())
                            .RequireOnScreen(spec, "Area", {}, layout.Area, "the board's area");
                        // Comes last because it relies on Spacing and Area having passed the
                        // checks above.
                        RequireClearOfLevelControls(spec, scope.Owner(), layout, templates);
                        // The layout is captured by value, as the closure runs after this parser
                        // has returned.
                        return [layout](Engine::GameObject& object, const BuildContext&)
                        { object.AddComponent<MVP::Presentation::Views::GridView>().SetLayout(layout); };
                    });

    reader.Register(
        "GridElementView",
        [capacity](const JsonNode& spec, const LayoutScope& scope) -> Attach
        {
            // Limited to Below because the lock is switched on and off: with "." the whole
            // container would vanish along with it.
            const auto lock = LayoutPart<Engine::GameObject>::Read(spec, scope, "Lock", Reach::Below);
            const std::vector<Engine::Vec2> slots = Layout::ReadVec2List(spec, "Slots");
            // With a capacity of 4, three slots fail, since the fourth piece would have no place;
            // a fifth slot would do no harm.
            if (static_cast<std::int64_t>(slots.size()) < capacity)
                spec.Fail("Slots",
                          "must hold a place for each of the " + std::to_string(capacity) +
                              " pieces a container holds (LevelSettings.GridElementCapacity), holds " +
                              std::to_string(slots.size()));
            if (!scope.Owner().Has("Collider"))
                spec.Fail("Type", "a GridElementView needs a Collider on its own object to receive taps");
            // Keyed by the index in Slots, from 0, so the order in the layout decides which place
            // is which.
            Pools::GridElementView::SlotTable places;
            for (std::size_t i = 0; i < slots.size(); ++i)
                places.emplace_back(static_cast<std::int32_t>(i), slots[i]);
            // The lock is only known as a node while reading; In finds the object made from it
            // once there is a build context.
            return [lock, places](Engine::GameObject& object, const BuildContext& context)
            { object.AddComponent<Pools::GridElementView>().Setup(lock.In(context), places); };
        });

    reader.Register("GameElementView",
                    [colours](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        using Sprite = LayoutPart<Engine::Ui::SpriteRenderer>;
                        // The body may be the piece's own object, as its reach is not limited,
                        // while the highlight must lie below so that hiding it leaves the piece
                        // visible.
                        const auto body = Sprite::Read(spec, scope, "Body");
                        const auto highlight = Sprite::Read(spec, scope, "Highlight", Reach::Below);
                        const auto animation =
                            LayoutPart<Elements::AnimationElements::MoveAnimation>::Read(spec, scope, "Animation");
                        const std::string why = "the deal uses (LevelSettings.GameElementsIdCount)";
                        // Each table is checked by itself: colours must differ within it, but a
                        // prepared colour may equal a main one.
                        const auto main = TableOf(ReadPieceColors(spec, "MainColors", colours, why));
                        const auto prepared = TableOf(ReadPieceColors(spec, "PreparedColors", colours, why));
                        // Copies the parts and both tables into the closure, which makes it
                        // independent of this call and usable for each object built from the
                        // template.
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            object.AddComponent<Pools::GameElementView>().Setup(
                                body.In(context), highlight.In(context), animation.In(context), main, prepared);
                        };
                    });
}

void RegisterMenu(Layout::LayoutReader& reader, const Data::Settings::MapSettings& mapSettings)
{
    // Copied here and again into the parser, so the map settings are needed only during
    // registration.
    const Engine::Vec2 start = mapSettings.StartPosition();
    reader.Register("MenuView",
                    [start](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        RequireUnderCanvas(spec, scope, "MenuView");
                        const auto group = LayoutPart<Engine::Ui::CanvasGroup>::Read(spec, scope, "CanvasGroup");
                        const auto play = LayoutPart<Engine::Ui::Button>::Read(spec, scope, "PlayButton");
                        const auto settings = LayoutPart<Engine::Ui::Button>::Read(spec, scope, "SettingsButton");
                        const auto gold = LayoutPart<Engine::Ui::Text>::Read(spec, scope, "GoldText");
                        const auto map = LayoutPart<Engine::Transform>::Read(spec, scope, "MapParent");
                        // The size is empty, so this tests a single point, in the units of the
                        // map's parent. The extent of what is drawn there is not covered.
                        Layout::ScreenPlacement::Of(map.Node())
                            .RequireOnScreen(spec, "MapParent", start, {},
                                             "the node of the level to play (at MapSettings.StartPosition)");
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            auto& view = object.AddComponent<MVP::Presentation::Views::MenuView>();
                            view.SetCanvasGroup(group.In(context));
                            view.SetPlayButton(play.In(context));
                            view.SetSettingsButton(settings.In(context));
                            view.SetGoldText(gold.In(context));
                            view.SetMapParent(map.In(context));
                        };
                    });

    // Neither part has a limited reach, so both may sit on the map element's own object.
    reader.Register("MapElementView",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        const auto number = LayoutPart<Engine::Ui::Text>::Read(spec, scope, "NumberText");
                        const auto animation =
                            LayoutPart<Elements::AnimationElements::MoveAnimation>::Read(spec, scope, "Animation");
                        return [=](Engine::GameObject& object, const BuildContext& context)
                        {
                            auto& node = object.AddComponent<Pools::MapElementView>();
                            node.SetNumberText(number.In(context));
                            node.SetAnimation(animation.In(context));
                        };
                    });

    // Takes nothing from the layout. What the element needs comes by injection, which
    // BuildMainScene queues.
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

    // Splits its work over three moments: reading checks counts, templates and paths, attaching
    // adds the installer to the context, and the deferred step hands over the views.
    reader.Register(
        "MainInstallerMVP",
        [&templates](const JsonNode& spec, const LayoutScope& scope) -> Attach
        {
            // The attach step below fetches the context from this same object, so the context must
            // have been added to it by then.
            if (!scope.Owner().Has("SceneContext"))
                spec.Fail("Type",
                          "the main installer belongs on the object of the scene context it installs into");
            const std::int32_t gridCount = PoolCount(spec, "GridElementsPoolCount");
            // Kept as an address of the template's node, so the closures stay small and nothing is
            // built until a pool asks for it.
            const LayoutNode* gridPrefab =
                &TemplateNamed(spec, "GridElementPrefab", templates, "GridElementView");
            const std::int32_t gameCount = PoolCount(spec, "GameElementsPoolCount");
            const LayoutNode* gamePrefab =
                &TemplateNamed(spec, "GameElementPrefab", templates, "GameElementView");
            const std::int32_t mapCount = PoolCount(spec, "MapElementsPoolCount");
            const LayoutNode* mapPrefab = &TemplateNamed(spec, "MapElementView", templates, "MapElementView");
            using namespace MVP::Presentation::Views;
            // The views may lie anywhere in the tree and are named by paths from the installer's
            // own object. A wrong path or a missing view fails here, before any object is built.
            const auto loading = LayoutPart<LoadingView>::Read(spec, scope, "LoadingView");
            const auto menu = LayoutPart<MenuView>::Read(spec, scope, "MenuView");
            const auto settingsView = LayoutPart<SettingsView>::Read(spec, scope, "SettingsView");
            const auto level = LayoutPart<LevelView>::Read(spec, scope, "LevelView");
            const auto grid = LayoutPart<GridView>::Read(spec, scope, "GridView");
            const auto win = LayoutPart<WinView>::Read(spec, scope, "WinView");
            return [=](Engine::GameObject& object, const BuildContext& context)
            {
                auto& installer = object.AddComponent<MVP::Infrastructure::MainInstallerMVP>();
                // The context learns of the installer at once, while the installer's data arrives
                // only in the deferred step.
                object.GetComponent<Engine::Di::SceneContext>()->AddInstaller(Engine::Ref(installer));
                auto installerRef = Engine::Ref(installer);
                // The views sit on other objects, which may not have their components yet when
                // this one is attached, so they are looked up later. The context is captured by
                // reference and has to be alive when the step runs; everything else is copied.
                context.Defer(
                    [=, &context]
                    {
                        MVP::Infrastructure::MainInstallerMVP::Authored authored;
                        authored.GridElementsPoolCount = gridCount;
                        // Passes a function rather than an object: each call builds one more
                        // container from the template.
                        authored.GridElementPrefab = PoolTemplateOf<Pools::GridElementView>(*gridPrefab);
                        authored.GameElementsPoolCount = gameCount;
                        authored.GameElementPrefab = PoolTemplateOf<Pools::GameElementView>(*gamePrefab);
                        authored.MapElementsPoolCount = mapCount;
                        authored.MapElementView = PoolTemplateOf<Pools::MapElementView>(*mapPrefab);
                        authored.LoadingView = loading.In(context);
                        authored.MenuView = menu.In(context);
                        authored.SettingsView = settingsView.In(context);
                        authored.LevelView = level.In(context);
                        authored.GridView = grid.In(context);
                        authored.WinView = win.In(context);
                        // Handed over in one call when all the fields are filled, so the installer
                        // does not see a partial set.
                        installerRef->Setup(std::move(authored));
                    });
            };
        });

    // Waits for the deferred step for the same reason as the installer: the object with the scene
    // context may be attached after this one.
    reader.Register("CompositionRoot",
                    [](const JsonNode& spec, const LayoutScope& scope) -> Attach
                    {
                        const auto context = LayoutPart<Engine::Di::SceneContext>::Read(spec, scope, "SceneContext");
                        return [context](Engine::GameObject& object, const BuildContext& built)
                        {
                            auto& root = object.AddComponent<MVP::Infrastructure::CompositionRoot>();
                            auto rootRef = Engine::Ref(root);
                            // Captures the Ref by value, because the local variables are gone by
                            // the time this runs.
                            built.Defer([rootRef, context, &built]
                                        { rootRef->SetSceneContext(context.In(built)); });
                        };
                    });
}

} // namespace

// Must run before a layout that uses these types is read. The order of the four calls does not
// matter as long as their type names differ, as each only adds parsers to the reader. The settings
// are read during this call alone, but the templates are kept by reference.
void RegisterMainSceneComponents(Layout::LayoutReader& reader, const Data::Settings::GameSettings& settings,
                                 const SceneFile::Templates& templates)
{
    RegisterScreenComponents(reader);
    RegisterBoard(reader, settings, templates);
    RegisterMenu(reader, settings.MapSettings());
    RegisterComposition(reader, templates);
}

void BuildMainScene(const SceneFile& file)
{
    const std::vector<Engine::GameObject*> roots = file.Build();
    // The first context found, in the order of the roots, is kept and any later one is ignored.
    Engine::Di::SceneContext* context = nullptr;
    for (Engine::GameObject* root : roots)
        for (Engine::Di::SceneContext* found : root->GetComponentsInChildren<Engine::Di::SceneContext>(true))
            context = context ? context : found;
    // Without a context there is nothing to queue the injections on, so the build stops here
    // instead of leaving elements without what they need.
    if (!context)
        throw Engine::InvalidOperationError("The main scene has no scene context");
    // A second pass over the roots, because the context may sit in a later root than the elements
    // that are to be queued on it.
    for (Engine::GameObject* root : roots)
    {
        // The elements are only queued here; the injection itself is left to the context. A new
        // kind of element that relies on this queue needs a loop of its own.
        for (auto* booster : root->GetComponentsInChildren<Elements::UiElements::BoosterElement>(true))
            context->QueueForInject(*booster);
        for (auto* click : root->GetComponentsInChildren<Elements::AudioElements::AudioElement>(true))
            context->QueueForInject(*click);
    }
}

} // namespace Game::Infrastructure::Scenes
