#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/CanvasGroup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Game::Infrastructure::Layout
{

class BuildContext;
struct LayoutNode;

// Adds and authors one component on a built object; runs once every object of the tree exists.
using Attach = std::function<void(Engine::GameObject& object, const BuildContext& context)>;

struct ImageSpec
{
    Engine::Render::Shape shape = Engine::Render::Shape::Rectangle;
    Engine::Color color;
    float cornerRadius = 0.0f;
    bool raycastTarget = true;
};

struct TextSpec
{
    std::string text;
    float fontSize = 48.0f;
    Engine::Render::FontStyle font = Engine::Render::FontStyle::Regular;
    Engine::Color color;
    Engine::Render::HorizontalAlignment horizontal = Engine::Render::HorizontalAlignment::Center;
    Engine::Render::VerticalAlignment vertical = Engine::Render::VerticalAlignment::Middle;
    bool raycastTarget = false;
};

struct SpriteSpec
{
    Engine::Render::Shape shape = Engine::Render::Shape::Rectangle;
    Engine::Color color;
    Engine::Vec2 size{1.0f, 1.0f};
    float cornerRadius = 0.0f;
    int sortingOrder = 0;
};

struct ColliderSpec
{
    Engine::Vec2 size{1.0f, 1.0f};
    Engine::Vec2 offset{};
};

struct ToggleSpec
{
    bool isOn = false;
    const LayoutNode* graphic = nullptr; // the object shown while on, if any; anywhere in the tree
};

struct MoveSpec
{
    float duration = 0.0f;
    float delay = 0.0f;
};

// One authored scene object: its transform, its engine widgets, the game's components and its
// children. Built by LayoutBuilder; read from a layout file by LayoutReader.
struct LayoutNode
{
    // The deepest a tree may nest: the root stands at depth 1. LayoutReader refuses deeper trees.
    static constexpr int MAX_DEPTH = 64;

    LayoutNode() = default;
    // Frees the subtree without recursion, however deep it was made.
    ~LayoutNode();
    LayoutNode(const LayoutNode&) = delete;
    LayoutNode& operator=(const LayoutNode&) = delete;
    LayoutNode(LayoutNode&&) = default;
    LayoutNode& operator=(LayoutNode&&) = default;

    std::string name;
    std::string field; // where the node stands in its file, for messages
    const LayoutNode* parent = nullptr;

    Engine::Vec2 position{};
    Engine::Vec2 size{};
    Engine::Vec2 anchor{0.5f, 0.5f};
    Engine::Vec2 scale{1.0f, 1.0f};
    bool active = true;

    std::optional<int> canvasSortOrder;
    std::optional<Engine::Ui::GroupState> canvasGroup;
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::optional<SpriteSpec> sprite;
    std::optional<ColliderSpec> collider;
    std::optional<ToggleSpec> toggle;
    std::optional<MoveSpec> move;
    bool button = false;

    // The game's component types on this node, by name, and how each is attached.
    std::vector<std::string> componentTypes;
    std::vector<Attach> components;

    // Heap-held so that pointers to nodes stay valid as the tree grows.
    std::vector<std::unique_ptr<LayoutNode>> children;

    // Whether the node carries the widget or component of that name ("Object" always holds).
    bool Has(const std::string& kind) const;

    // Whether `node` is this node or lies below it.
    bool Contains(const LayoutNode& node) const;

    // Walks the subtree without recursion: `enter` sees a node before its children, `leave` after them
    // (either may be empty); siblings in order.
    void Walk(const std::function<void(const LayoutNode&)>& enter,
              const std::function<void(const LayoutNode&)>& leave = {}) const;
};

} // namespace Game::Infrastructure::Layout
