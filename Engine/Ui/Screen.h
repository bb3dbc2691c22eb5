#pragma once

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/CanvasGroup.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine::Ui
{

class BoxCollider2D;
class Canvas;
class Graphic;
class SpriteRenderer;

// How world units appear on the screen: `center` (a world point) at the centre of the reference
// area, x right and y up, `pixelsPerUnit` reference units per world unit.
struct WorldView
{
    Vec2 center{};
    float pixelsPerUnit = 100.0f;
};

// What the active objects look like on the screen and what lies under a point. Screen space is
// the reference area in reference units, origin top-left, y down (as in the draw list).
//
// Draw order, back to front: world sprites by sorting order (ties parents before children, siblings
// and roots in order), then canvases by sort order (ties in the creation order of their objects,
// wherever they sit in the tree), each canvas subtree parents before children and siblings in
// order. Only active objects and enabled components take part; only items with an opacity above 0
// (colour alpha times canvas-group alpha) are drawn. The pointer meets them in the reverse order.
class Screen final : public FrameSystem
{
public:
    explicit Screen(Runtime& runtime) : _runtime(runtime) {}

    const WorldView& GetWorldView() const noexcept { return _view; }
    // Refuses a scale that is not positive.
    void SetWorldView(WorldView view);

    Render::DrawList BuildDrawList() const;
    void BuildDrawList(Render::DrawList& list) const;

    // The topmost object under `point` that catches the pointer: screen graphics with their raycast
    // target on inside groups that block raycasts (opacity does not matter), then world colliders.
    // Empty when nothing is there.
    Ref<GameObject> Raycast(Vec2 point) const;

    // The rectangle an object covers: its own rectangle under a canvas; in the world its collider's,
    // else its sprite's, else an empty rectangle at its position.
    Render::Rect RectOf(const GameObject& object) const;

    Vec2 WorldToScreen(Vec2 world) const noexcept;
    Vec2 ScreenToWorld(Vec2 screen) const noexcept;

    // The identity that draw items carry for their object.
    static std::uint64_t IdOf(const GameObject& object) noexcept;

private:
    struct Placement
    {
        Vec2 center; // screen space
        Vec2 scale;  // reference units per local unit
    };

    struct ScreenVisual
    {
        GameObject* object;
        const Graphic* graphic;
        Render::Rect rect;
        GroupState state;
    };

    struct WorldVisual
    {
        const SpriteRenderer* sprite;
        Render::Rect rect;
        GroupState state;
        int order;
    };

    struct WorldTarget
    {
        GameObject* object;
        Render::Rect rect;
        GroupState state;
        int order;
    };

    struct CanvasRoot
    {
        GameObject* object;
        GroupState state;
        int sortOrder;
        std::size_t rank;
    };

    // Everything that takes part in a frame, in draw order within each list.
    struct Scene
    {
        std::vector<WorldVisual> sprites;
        std::vector<WorldTarget> colliders;
        std::vector<ScreenVisual> graphics;
        std::vector<CanvasRoot> canvases;

        void Clear() noexcept;
    };

    // The components of one object that the screen reads, each kind in the order added.
    struct Parts
    {
        std::size_t rank = 0; // the object's place in creation order
        const Canvas* canvas = nullptr;
        std::vector<const CanvasGroup*> groups;
        std::vector<const SpriteRenderer*> sprites;
        std::vector<const BoxCollider2D*> colliders;
        std::vector<const Graphic*> graphics;
    };

    static Placement ChildPlacement(const Placement& parent, const Transform& child);
    static Render::Rect RectAt(const Placement& placement, const Transform& transform);
    static GroupState Combine(GroupState state, const Parts& parts) noexcept;
    static Parts FindParts(const GameObject& object, std::size_t rank);

    // Brings the object list and the parts up to date with GameObject::Generation().
    void Refresh() const;
    const Parts& PartsOf(const GameObject& object) const;

    void Collect(Scene& scene) const;
    void WalkWorld(GameObject& object, const GroupState& parentState, Scene& scene) const;
    void WalkScreen(GameObject& object, const GroupState& state, const Placement& placement,
                    const Render::Rect& rect, Scene& scene) const;
    Render::Rect WorldRect(const Transform& transform, Vec2 offset, Vec2 size) const;

    Runtime& _runtime;
    WorldView _view;

    // Caches valid while GameObject::Generation() equals _generation: every live object in creation
    // order and what each carries. Types and the object list only change with the generation.
    mutable bool _cached = false;
    mutable std::uint64_t _generation = 0;
    mutable std::vector<GameObject*> _objects;
    mutable std::unordered_map<const GameObject*, Parts> _parts;
    mutable Scene _drawScene; // reused by BuildDrawList
};

} // namespace Engine::Ui
