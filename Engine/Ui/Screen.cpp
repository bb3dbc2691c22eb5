/*
 * Flattens the object tree into lists of visuals and targets, then draws from them or searches
 * them for the pointer. Collect refreshes the cached components, walks the world from the roots,
 * setting canvases aside as it meets them, sorts, and then lays out each canvas subtree from the
 * reference centre. BuildDrawList reads the lists back to front, and Raycast picks the frontmost
 * match, graphics before colliders. RectOf works alone, repeating the same layout arithmetic for
 * one object.
 */
#include "Engine/Ui/Screen.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/BoxCollider2D.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine::Ui
{

namespace
{
constexpr Vec2 REFERENCE_CENTER{Canvas::REFERENCE_WIDTH * 0.5f, Canvas::REFERENCE_HEIGHT * 0.5f};
constexpr Render::Rect REFERENCE_RECT{0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};

// A negative scale mirrors an object but must not give a negative extent, hence the absolute
// values: centre (540, 960) with size (-200, 100) gives left 440, top 910, width 200, height 100.
Render::Rect Centered(Vec2 center, Vec2 size)
{
    const float width = std::fabs(size.x);
    const float height = std::fabs(size.y);
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

template <class T> const T* FirstEnabled(const std::vector<const T*>& components)
{
    for (const T* component : components)
        if (component->Enabled())
            return component;
    return nullptr;
}

// The outermost canvas above or on the object: screen layout is measured from it.
const GameObject* OutermostCanvas(const GameObject& object)
{
    // Overwritten at each canvas on the way up, so the last one found is the outermost.
    const GameObject* found = nullptr;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr)
            found = &t->GetGameObject();
    return found;
}

Render::DrawItem ItemFor(const GameObject& object, const Render::Rect& rect, Color color)
{
    Render::DrawItem item;
    item.rect = rect;
    item.color = color;
    item.sourceName = object.Name();
    item.sourceId = Screen::IdOf(object);
    return item;
}
} // namespace

void Screen::SetWorldView(WorldView view)
{
    // Written as a negated comparison so that NaN is refused too. ScreenToWorld divides by this
    // value.
    if (!(view.pixelsPerUnit > 0.0f))
        throw ArgumentError("The world view needs a positive pixelsPerUnit, got " +
                            std::to_string(view.pixelsPerUnit));
    _view = view;
}

std::uint64_t Screen::IdOf(const GameObject& object) noexcept
{
    // The object's address, so it is unique only among objects alive at the same time.
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object));
}

Vec2 Screen::WorldToScreen(Vec2 world) const noexcept
{
    // World y points up and screen y down, hence the minus. With the view centred on (0, 0) at 100
    // units, world (1, 2) lands at (540 + 100, 960 - 200) = (640, 760).
    return {REFERENCE_CENTER.x + (world.x - _view.center.x) * _view.pixelsPerUnit,
            REFERENCE_CENTER.y - (world.y - _view.center.y) * _view.pixelsPerUnit};
}

Vec2 Screen::ScreenToWorld(Vec2 screen) const noexcept
{
    // The exact inverse of WorldToScreen; the two must change together.
    return {_view.center.x + (screen.x - REFERENCE_CENTER.x) / _view.pixelsPerUnit,
            _view.center.y - (screen.y - REFERENCE_CENTER.y) / _view.pixelsPerUnit};
}

Screen::Placement Screen::ChildPlacement(const Placement& parent, const Transform& child)
{
    const Vec3 local = child.LocalPosition();
    const Vec3 scale = child.LocalScale();
    // The offset is scaled by the parent alone; the child's own scale affects its size and its
    // children. Under a parent at (540, 960) with scale 2, local (10, 20) gives the centre (560,
    // 920), and a child scale of 0.5 brings the scale back to 1.
    return {{parent.center.x + local.x * parent.scale.x, parent.center.y - local.y * parent.scale.y},
            {parent.scale.x * scale.x, parent.scale.y * scale.y}};
}

Render::Rect Screen::RectAt(const Placement& placement, const Transform& transform)
{
    const Vec2 size = transform.Size();
    return Centered(placement.center, {size.x * placement.scale.x, size.y * placement.scale.y});
}

Render::Rect Screen::WorldRect(const Transform& transform, Vec2 offset, Vec2 size) const
{
    const Vec3 scale = transform.WorldScale();
    const Vec3 position = transform.WorldPosition();
    // The offset is in local units, so it is scaled before it is added; the y flip is left to
    // WorldToScreen.
    const Vec2 center{position.x + offset.x * scale.x, position.y + offset.y * scale.y};
    return Centered(WorldToScreen(center),
                    {size.x * scale.x * _view.pixelsPerUnit, size.y * scale.y * _view.pixelsPerUnit});
}

void Screen::Scene::Clear() noexcept
{
    sprites.clear();
    colliders.clear();
    graphics.clear();
    canvases.clear();
}

// Records which components exist, not whether they are enabled or how they are ordered. The result
// is reused across frames, so those values are read afresh in each walk. Of several canvases on
// one object only the first counts.
Screen::Parts Screen::FindParts(const GameObject& object, std::size_t rank)
{
    Parts parts;
    parts.rank = rank;
    for (const auto& component : object.Components())
    {
        const Component* c = component.get();
        if (const auto* canvas = dynamic_cast<const Canvas*>(c); canvas != nullptr && parts.canvas == nullptr)
            parts.canvas = canvas;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c))
            parts.groups.push_back(group);
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c))
            parts.sprites.push_back(sprite);
        if (const auto* collider = dynamic_cast<const BoxCollider2D*>(c))
            parts.colliders.push_back(collider);
        if (const auto* graphic = dynamic_cast<const Graphic*>(c))
            parts.graphics.push_back(graphic);
    }
    return parts;
}

void Screen::Refresh() const
{
    // Walks follow the raw pointers kept here, so this check has to come before they are used.
    const std::uint64_t generation = GameObject::Generation();
    if (_cached && generation == _generation)
        return;
    _objects = _runtime.Objects();
    _parts.clear();
    _parts.reserve(_objects.size());
    for (std::size_t i = 0; i < _objects.size(); ++i)
        _parts.emplace(_objects[i], FindParts(*_objects[i], i));
    _generation = generation;
    _cached = true;
}

// The returned reference survives later insertions, because an unordered_map does not move its
// elements when it grows; WalkWorld relies on this while it recurses.
const Screen::Parts& Screen::PartsOf(const GameObject& object) const
{
    const auto it = _parts.find(&object);
    if (it != _parts.end())
        return it->second;
    // Not listed at the last refresh (made during this walk): read now, drawn above its elders.
    return _parts.emplace(&object, FindParts(object, _parts.size())).first->second;
}

GroupState Screen::Combine(GroupState state, const Parts& parts) noexcept
{
    for (const CanvasGroup* group : parts.groups)
        state = group->ApplyTo(state);
    return state;
}

void Screen::Collect(Scene& scene) const
{
    Refresh();
    scene.Clear();
    // Starts at the roots only; children are reached through their parents, which is how group
    // states accumulate.
    for (GameObject* object : _objects)
        if (object->GetTransform().Parent() == nullptr)
            WalkWorld(*object, GroupState{}, scene);

    const auto byOrder = [](const WorldVisual& a, const WorldVisual& b) { return a.order < b.order; };
    // Sprites arrive in tree order, which a stable sort keeps among equals. The check skips the
    // sort when the orders already rise.
    if (!std::is_sorted(scene.sprites.begin(), scene.sprites.end(), byOrder))
        std::stable_sort(scene.sprites.begin(), scene.sprites.end(), byOrder);
    // A plain sort is enough here, as no two objects share a rank and so no two entries compare
    // equal.
    std::sort(scene.canvases.begin(), scene.canvases.end(),
              [](const CanvasRoot& a, const CanvasRoot& b)
              { return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.rank < b.rank; });
    // Runs after the sort, so graphics are appended canvas by canvas in draw order. Each canvas
    // starts at the reference centre with scale 1, whatever its own transform says.
    for (const CanvasRoot& canvas : scene.canvases)
        WalkScreen(*canvas.object, canvas.state, Placement{REFERENCE_CENTER, {1.0f, 1.0f}}, REFERENCE_RECT,
                   scene);
}

void Screen::WalkWorld(GameObject& object, const GroupState& parentState, Scene& scene) const
{
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy())
        return;
    const Parts& parts = PartsOf(object);
    const GroupState state = Combine(parentState, parts);
    if (parts.canvas != nullptr)
    {
        // A disabled canvas shows nothing of its subtree.
        if (parts.canvas->Enabled())
            scene.canvases.push_back({&object, state, parts.canvas->SortOrder(), parts.rank});
        // The subtree is left to WalkScreen, so sprites and colliders below a canvas are not
        // collected, and an inner canvas never becomes a root of its own.
        return;
    }
    const SpriteRenderer* sprite = FirstEnabled(parts.sprites);
    if (sprite != nullptr)
        scene.sprites.push_back(
            {sprite, WorldRect(object.GetTransform(), {}, sprite->Size()), state, sprite->SortingOrder()});
    // The collider borrows the sprite's sorting order, so that the pointer meets objects in the
    // order they are seen; without an enabled sprite it counts as 0.
    if (const BoxCollider2D* collider = FirstEnabled(parts.colliders))
        scene.colliders.push_back({&object,
                                   WorldRect(object.GetTransform(), collider->Offset(), collider->Size()),
                                   state, sprite != nullptr ? sprite->SortingOrder() : 0});
    for (Transform* child : object.GetTransform().Children())
        WalkWorld(child->GetGameObject(), state, scene);
}

void Screen::WalkScreen(GameObject& object, const GroupState& state, const Placement& placement,
                        const Render::Rect& rect, Scene& scene) const
{
    // The given state already includes this object's own groups: WalkWorld combined them for the
    // canvas, and the loop below does so for each child. Combining again here would apply their
    // alpha twice.
    for (const Graphic* graphic : PartsOf(object).graphics)
        if (graphic->Enabled())
            scene.graphics.push_back({&object, graphic, rect, state});

    for (Transform* child : object.GetTransform().Children())
    {
        GameObject& childObject = child->GetGameObject();
        if (!childObject.ActiveInHierarchy())
            continue;
        // An inner canvas is placed like any other child, by its own transform, and its sort order
        // is not read.
        const Placement childPlacement = ChildPlacement(placement, *child);
        WalkScreen(childObject, Combine(state, PartsOf(childObject)), childPlacement,
                   RectAt(childPlacement, *child), scene);
    }
}

void Screen::BuildDrawList(Render::DrawList& list) const
{
    list.Clear();
    // Reusing the member keeps the vectors' capacity from frame to frame.
    Scene& scene = _drawScene;
    Collect(scene);
    for (const WorldVisual& visual : scene.sprites)
    {
        const Color color = visual.sprite->GetColor();
        const float alpha = color.a * visual.state.alpha;
        // The negated test also drops an alpha that is NaN.
        if (!(alpha > 0.0f))
            continue;
        Render::DrawItem item =
            ItemFor(visual.sprite->GetGameObject(), visual.rect, {color.r, color.g, color.b, alpha});
        visual.sprite->Describe(item, _view.pixelsPerUnit);
        list.Add(std::move(item));
    }
    for (const ScreenVisual& visual : scene.graphics)
    {
        const Color color = visual.graphic->DrawnColor();
        const float alpha = color.a * visual.state.alpha;
        if (!(alpha > 0.0f))
            continue;
        Render::DrawItem item = ItemFor(*visual.object, visual.rect, {color.r, color.g, color.b, alpha});
        visual.graphic->Describe(item);
        // Can be tested only after Describe, which sets the kind and the text.
        if (item.kind == Render::DrawKind::Text && item.text.empty())
            continue;
        list.Add(std::move(item));
    }
}

Render::DrawList Screen::BuildDrawList() const
{
    Render::DrawList list;
    BuildDrawList(list);
    return list;
}

Ref<GameObject> Screen::Raycast(Vec2 point) const
{
    // A local scene, so that a query does not disturb the one kept for drawing.
    Scene scene;
    Collect(scene);
    // Backwards, since the last graphic collected is drawn on top. Alpha is not tested, so a fully
    // transparent graphic still catches the pointer.
    for (auto it = scene.graphics.rbegin(); it != scene.graphics.rend(); ++it)
        if (it->graphic->RaycastTarget() && it->state.blocksRaycasts && it->rect.Contains(point))
            return Ref<GameObject>(it->object);

    const WorldTarget* best = nullptr;
    // Colliders stay in tree order, unsorted. With >= the later of two equal orders wins, matching
    // the stable sort of the sprites: of orders 5, 0, 5 the third is chosen.
    for (const WorldTarget& target : scene.colliders)
        if (target.state.blocksRaycasts && target.rect.Contains(point) &&
            (best == nullptr || target.order >= best->order))
            best = &target;
    return best != nullptr ? Ref<GameObject>(best->object) : Ref<GameObject>();
}

Render::Rect Screen::RectOf(const GameObject& object) const
{
    if (const GameObject* canvas = OutermostCanvas(object))
    {
        // Gathered upwards, then replayed in reverse, because each placement depends on its
        // parent's. For the canvas itself the path is empty and the whole reference area is
        // returned.
        std::vector<const Transform*> path; // below the canvas down to the object
        for (const Transform* t = &object.GetTransform(); t != &canvas->GetTransform(); t = t->Parent())
            path.push_back(t);
        Placement placement{REFERENCE_CENTER, {1.0f, 1.0f}};
        Render::Rect rect = REFERENCE_RECT;
        for (auto it = path.rbegin(); it != path.rend(); ++it)
        {
            placement = ChildPlacement(placement, **it);
            rect = RectAt(placement, **it);
        }
        return rect;
    }
    const Transform& transform = object.GetTransform();
    if (const auto* collider = object.GetComponent<BoxCollider2D>())
        return WorldRect(transform, collider->Offset(), collider->Size());
    if (const auto* sprite = object.GetComponent<SpriteRenderer>())
        return WorldRect(transform, {}, sprite->Size());
    // No size gives an empty rectangle at the object's position, whose centre TapOn can still aim
    // at.
    return WorldRect(transform, {}, {});
}

} // namespace Engine::Ui
