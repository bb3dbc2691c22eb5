#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Runtime;

namespace Di
{
template <class TItem, class TArgs> class MemoryPool;
}

enum class HideFlags
{
    None,
    // Not listed among the scene's objects and never saved with a scene.
    HideAndDontSave,
};

// A scene object: a name, an active flag, a transform and components. Created through the current
// runtime, which owns it; destroyed at the end of the frame in which Destroy was called.
class GameObject final : public Object
{
public:
    // Creates an active root object in the active scene of the current runtime.
    static GameObject& Create(std::string name);

    ~GameObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    // Runs the enable or disable hooks of this object and its children at once. A hook that throws
    // does not stop the others; its error is rethrown once the whole hierarchy is updated.
    void SetActive(bool active);

    Transform& GetTransform() noexcept { return *_transform; }
    const Transform& GetTransform() const noexcept { return *_transform; }
    Runtime& GetRuntime() const noexcept { return *_runtime; }
    Ref<GameObject> Self() { return Ref<GameObject>(this); }

    // Adds a component; Awake and OnEnable run at once when the object is active in its hierarchy.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component that is a T (a class or an interface), or nullptr.
    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                result.push_back(match);
        return result;
    }

    // The first T on this object or the nearest parent that has one.
    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = _transform; t; t = t->Parent())
            if (T* match = t->GetGameObject().GetComponent<T>())
                return match;
        return nullptr;
    }

    // Every T on this object and below it, parents before children.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren<T>(*this, includeInactive, result);
        return result;
    }

    // Keeps the object's root (and so the object) when another scene is loaded.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoads() const noexcept;

    HideFlags GetHideFlags() const noexcept { return _hideFlags; }
    void SetHideFlags(HideFlags flags) noexcept { _hideFlags = flags; }

    // Destruction was requested and will happen at the end of the frame.
    bool IsDestroying() const noexcept { return _destroyQueued; }

    // The object's current time out of its pool: a pool starts a new one each time it hands the
    // object out and ends it when it takes the object back, ending the object's moves (its
    // transform's tweens, the coroutines bound to it). Destruction ends it too. For an object that
    // no pool made, its life.
    const Lifetime& SpawnLifetime() const noexcept { return _spawnLifetime; }

    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return _components; }

    // Changes whenever a scene object is made, gains a component or is freed: a cache of the object
    // list or of the components' types stays valid while it holds.
    static std::uint64_t Generation() noexcept;

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    template <class TItem, class TArgs> friend class Di::MemoryPool;

    GameObject(Runtime& runtime, std::string name, int sceneId);

    // For pools: ends the current spawn lifetime (never the object's life) and starts a new one.
    void BeginSpawnLifetime();
    void EndSpawnLifetime() noexcept;

    template <class T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out)
    {
        if (!includeInactive && !object.ActiveInHierarchy())
            return;
        for (const auto& component : object._components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                out.push_back(match);
        for (const Transform* child : object._transform->Children())
            CollectInChildren<T>(child->GetGameObject(), includeInactive, out);
    }

    void Attach(std::unique_ptr<Component> component);
    // Re-evaluates the active-in-hierarchy state below a parent whose state is parentActive.
    void UpdateHierarchyActive(bool parentActive);
    void SetSceneRecursive(int sceneId);
    GameObject& Root();

    Runtime* _runtime;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    // Its destruction has begun: the destroy hooks are running and its place in the tree is fixed.
    bool _tearingDown = false;
    bool _destroying = false;
    int _sceneId;
    HideFlags _hideFlags = HideFlags::None;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    Lifetime _spawnLifetime = Life();
};

// Destroys the object and its children at the end of the current frame.
void Destroy(GameObject& object);

} // namespace Engine
