#pragma once

#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Game::Infrastructure::Layout
{

// The objects built for the nodes of one tree.
class BuildContext
{
public:
    // The object built for `node`; the node must belong to the tree being built.
    Engine::GameObject& ObjectOf(const LayoutNode& node) const;

    // A widget or component on the object built for `node`, which the layout checked is there.
    template <class T> T& Get(const LayoutNode& node) const
    {
        T* found = ObjectOf(node).GetComponent<T>();
        if (!found)
            throw Engine::InvalidOperationError("The object \"" + node.name + "\" has no " +
                                                Engine::TypeName<T>());
        return *found;
    }

    // Runs `link` once every component of the tree is attached: for references to the game's
    // components, which may be attached after the one that refers to them.
    void Defer(std::function<void()> link) const { _deferred.push_back(std::move(link)); }

private:
    friend class LayoutBuilder;
    std::unordered_map<const LayoutNode*, Engine::Ref<Engine::GameObject>> _objects;
    mutable std::vector<std::function<void()>> _deferred;
};

// Makes the scene objects that layout nodes describe: objects, transforms and widgets first; then the
// toggles, which name their graphic; then the game's components, children before parents; then the
// deferred links; inactive objects last. No step recurses: a tree of any depth builds.
class LayoutBuilder
{
public:
    // A new object tree under `parent` (a scene root when null); returns its root.
    static Engine::GameObject& Build(const LayoutNode& node, Engine::Transform* parent = nullptr);
    // Authors the tree onto an object that already exists (a pool's new item), keeping its parent.
    static void BuildInto(const LayoutNode& node, Engine::GameObject& object);

private:
    static void MakeObject(const LayoutNode& node, Engine::GameObject& object, BuildContext& context);
    static void AttachToggle(const LayoutNode& node, const BuildContext& context);
};

} // namespace Game::Infrastructure::Layout
