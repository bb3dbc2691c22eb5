/*
 * Builds scene objects, attaches their components and spreads activation down the transform tree.
 * Each object stores its combined active state; SetActive recomputes it from the parent and walks
 * down only where it changes, refreshing components before children. A process-wide generation
 * counter is bumped on creation, attachment and destruction.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Runtime.h"

#include <atomic>
#include <exception>

namespace Engine
{

namespace
{
std::atomic<std::uint64_t> g_generation{0};

void NextGeneration() noexcept { g_generation.fetch_add(1, std::memory_order_relaxed); }
} // namespace

std::uint64_t GameObject::Generation() noexcept { return g_generation.load(std::memory_order_relaxed); }

GameObject& GameObject::Create(std::string name) { return Runtime::Current().CreateObject(std::move(name)); }

GameObject::GameObject(Runtime& runtime, std::string name, int sceneId)
    : _runtime(&runtime), _name(std::move(name)), _sceneId(sceneId)
{
    auto transform = std::unique_ptr<Transform>(new Transform());
    // The transform is put in place directly instead of through Attach, so no lifecycle hook runs
    // during construction.
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
    NextGeneration();
}

GameObject::~GameObject()
{
    NextGeneration();
    EndSpawnLifetime();
    for (auto& component : _components)
        component->MarkDestroyed();
}

void GameObject::BeginSpawnLifetime()
{
    EndSpawnLifetime();
    _spawnLifetime = Lifetime::EngineOwned();
}

void GameObject::EndSpawnLifetime() noexcept
{
    // Until BeginSpawnLifetime runs, the spawn lifetime is the object's own life, which must not
    // be ended here.
    if (!(_spawnLifetime == Life()))
        _spawnLifetime.EndNow();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    if (_destroying)
        throw InvalidOperationError("Cannot add a component to '" + _name + "' while it is being destroyed");
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    NextGeneration();
    // Comes last because Awake and OnEnable may run here and need the owner set and the component
    // already listed.
    added.RefreshLifecycle();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    const Transform* parent = _transform->Parent();
    UpdateHierarchyActive(parent ? parent->GetGameObject()._activeInHierarchy : true);
}

void GameObject::UpdateHierarchyActive(bool parentActive)
{
    // With an active parent but _activeSelf false this gives false; if the stored state is also
    // false, the walk stops and nothing below is touched.
    const bool active = parentActive && _activeSelf && !_destroying;
    if (active == _activeInHierarchy)
        return;
    // Stored before the hooks run, since RefreshLifecycle reads it and a nested SetActive compares
    // against it.
    _activeInHierarchy = active;
    // A failing hook must not leave the rest of the hierarchy in its old state: the walk goes on
    // and the first failure reaches the caller at its end.
    std::exception_ptr failure;
    auto attempt = [&failure](auto&& step) {
        try
        {
            step();
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    };
    // Hooks may add components or change activation again; re-read sizes and states as we go.
    for (std::size_t i = 0; i < _components.size(); ++i)
        attempt([&] { _components[i]->RefreshLifecycle(); });
    // A copy, because hooks may reparent children during the loop; the parent check below then
    // skips those that have moved away.
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children)
        if (child->Parent() == _transform)
            attempt([&] { child->GetGameObject().UpdateHierarchyActive(_activeInHierarchy); });
    if (failure)
        std::rethrow_exception(failure);
}

void GameObject::SetSceneRecursive(int sceneId)
{
    _sceneId = sceneId;
    for (Transform* child : _transform->Children())
        child->GetGameObject().SetSceneRecursive(sceneId);
}

GameObject& GameObject::Root()
{
    Transform* t = _transform;
    while (t->Parent())
        t = t->Parent();
    return t->GetGameObject();
}

void GameObject::DontDestroyOnLoad() { Root().SetSceneRecursive(SceneManager::DONT_DESTROY_ON_LOAD_SCENE); }

bool GameObject::SurvivesSceneLoads() const noexcept
{
    return _sceneId == SceneManager::DONT_DESTROY_ON_LOAD_SCENE;
}

void Destroy(GameObject& object) { object.GetRuntime().Destroy(object); }

} // namespace Engine
