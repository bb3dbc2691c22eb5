#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"
#include "Engine/Di/InjectionError.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Di
{

template <class T> inline constexpr bool IsComponent = std::is_base_of_v<Component, T>;

// What Resolve<T> hands out: scene components are observed, everything else is shared.
template <class T> using Resolved = std::conditional_t<IsComponent<T>, Ref<T>, std::shared_ptr<T>>;

// Authors one pool item on the new scene object it is given and returns the item component.
template <class TItem> using PoolTemplate = std::function<TItem&(GameObject&)>;

namespace detail
{

template <class T> struct IsSharedPtr : std::false_type
{
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <class T> struct IsRef : std::false_type
{
};
template <class T> struct IsRef<Ref<T>> : std::true_type
{
    using Element = T;
};

template <class> inline constexpr bool ALWAYS_FALSE = false;

// Marks a class as being built for as long as it lives. The chain of classes being built names the
// requester in errors and reveals cycles.
class BuildScope
{
public:
    // Throws InjectionError naming the cycle when the type is already being built.
    explicit BuildScope(const std::type_info& type);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    // The innermost class being built, or nullptr.
    static const std::type_info* Current() noexcept;
};

} // namespace detail

// The dependency-injection container. Bindings are looked up here first and then in the parent
// chain; an object is always built by the container that holds its binding, from that container's
// view of the bindings. Everything runs on the main thread.
//
// Create returns the owning handle: when the last owning handle goes, the container disposes of its
// bindings and the objects it holds. Objects that receive the container by injection share it
// without keeping its bindings alive, so a single instance holding the container forms no cycle.
class Container final : public std::enable_shared_from_this<Container>
{
public:
    static std::shared_ptr<Container> Create(std::shared_ptr<Container> parent = nullptr);

    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::shared_ptr<Container>& Parent() const noexcept { return _parent; }
    bool IsDisposed() const noexcept { return _disposed; }

    // One T per container, made on first need, served as T and as each of Interfaces. If T is an
    // IInitializable, its Initialize joins the hooks (see RunInitializables).
    template <class T, class... Interfaces> void BindSingle()
    {
        static_assert(!IsComponent<T>, "bind a scene component with BindInstance(Ref<T>) or a pool");
        CheckBuildable<T>();
        static_assert((std::is_base_of_v<Interfaces, T> && ...),
                      "T must derive from every interface it is served as");
        auto provider = std::make_shared<Single<T>>();
        Register(provider, {ServedAs<T, T>(provider), ServedAs<T, Interfaces>(provider)...});
        if constexpr (std::is_base_of_v<IInitializable, T>)
            _hooks.push_back(Hook{provider, &CallInitialize<T>, &typeid(T), false});
    }

    // A new T for every request.
    template <class T> void BindTransient()
    {
        static_assert(!IsComponent<T>, "bind a scene component with BindInstance(Ref<T>) or a pool");
        CheckBuildable<T>();
        auto provider = std::make_shared<Transient<T>>();
        Register(provider, {ServedAs<T, T>(provider)});
    }

    // Requests for T get this existing object.
    template <class T> void BindInstance(std::shared_ptr<T> instance)
    {
        static_assert(!IsComponent<T>, "bind scene components as Engine::Ref<T>");
        if (!instance)
            throw ArgumentError("BindInstance: the instance of " + TypeName<T>() + " is null");
        auto provider = std::make_shared<Instance<T>>(std::move(instance));
        Register(provider, {ServedAs<T, T>(provider)});
    }

    // Requests for the component class T get this scene component.
    template <class T> void BindInstance(Ref<T> component)
    {
        static_assert(IsComponent<T>, "bind plain objects as std::shared_ptr<T>");
        if (!component)
            throw ArgumentError("BindInstance: the " + TypeName<T>() + " is missing or destroyed");
        Entry entry;
        entry.component = std::move(component);
        Register(nullptr, {{&typeid(T), std::move(entry)}});
    }

    // A pool of scene objects, one TPool per container, made when the container is built: it
    // creates a group object named groupName and initialSize items from itemTemplate under it.
    template <class TItem, class TPool>
    void BindMemoryPool(int initialSize, PoolTemplate<TItem> itemTemplate, std::string groupName)
    {
        static_assert(IsComponent<TItem>, "pool items are scene components");
        static_assert(std::is_base_of_v<typename TPool::PoolBase, TPool> &&
                          std::is_same_v<typename TPool::ItemType, TItem>,
                      "TPool must derive from Engine::Di::MonoMemoryPool<..., TItem>");
        CheckBuildable<TPool>();
        if (initialSize < 0)
            throw ArgumentError("BindMemoryPool: the initial size of " + TypeName<TPool>() + " is negative");
        if (!itemTemplate)
            throw ArgumentError("BindMemoryPool: " + TypeName<TPool>() + " has no item template");
        auto provider =
            std::make_shared<Pool<TPool>>(initialSize, std::move(itemTemplate), std::move(groupName));
        Register(provider, {ServedAs<TPool, TPool>(provider)});
        _eager.push_back(provider);
    }

    // The object bound as T here or in a parent; fails naming T and the class being built.
    template <class T> Resolved<T> Resolve()
    {
        if constexpr (IsComponent<T>)
            return ResolveComponent<T>();
        else
            return ResolveShared<T>();
    }

    // A new T built from the bindings (constructor and Construct), not registered.
    template <class T> std::unique_ptr<T> Instantiate()
    {
        static_assert(!IsComponent<T>,
                      "components live on scene objects: use InstantiateComponentOnNewGameObject");
        CheckBuildable<T>();
        return Make<T>([](auto&&... args)
                       { return std::make_unique<T>(std::forward<decltype(args)>(args)...); });
    }

    // Calls the object's Construct with resolved arguments; nothing when it states none.
    template <class T> void Inject(T& object)
    {
        static_assert(IsConstructCallable<T>(),
                      "T's Construct does not accept the parameters of its InjectConstruct");
        if constexpr (HasInjectConstruct<T>)
            CallConstruct(object);
    }

    // A new active root object named `name` carrying an injected T. Construct runs before the
    // component's Awake and OnEnable, so those can use what was injected.
    template <class T> T& InstantiateComponentOnNewGameObject(std::string name)
    {
        static_assert(IsComponent<T>, "T must be a component");
        CheckBuildable<T>();
        GameObject& object = GameObject::Create(std::move(name));
        object.SetActive(false);
        try
        {
            T& component = Make<T>([&](auto&&... args) -> T&
                                   { return object.AddComponent<T>(std::forward<decltype(args)>(args)...); });
            object.SetActive(true);
            return component;
        }
        catch (...)
        {
            Engine::Destroy(object);
            throw;
        }
    }

    // Makes every binding that must exist once the container is composed (the pools), in binding
    // order. Contexts call it after their installers.
    void Build();

    // Calls Initialize once per IInitializable single binding, in binding order, making instances
    // not yet made; a binding whose hook has run is skipped on later calls. A hook that fails (or
    // whose instance cannot be made) is reported to the runtime's unhandled-error sink with its
    // type, and the later hooks still run; without a runtime, the first failure is rethrown once
    // they have. Contexts call it once composition is over.
    void RunInitializables();

    // Drops every binding and the objects the container holds, newest first. Later binds and
    // resolves fail.
    void Dispose();

private:
    class Provider
    {
    public:
        virtual ~Provider() = default;
        // The binding's object as its concrete class, behind void.
        virtual std::shared_ptr<void> Get(Container& owner) = 0;
    };

    template <class T> class Single;
    template <class T> class Transient;
    template <class T> class Instance;
    template <class TPool> class Pool;

    using Upcast = std::shared_ptr<void> (*)(std::shared_ptr<void>);

    struct Entry
    {
        std::shared_ptr<Provider> provider;
        Upcast upcast = nullptr;
        std::any component; // Ref<T> of a component instance binding
    };

    struct Hook
    {
        std::shared_ptr<Provider> provider;
        void (*initialize)(void* object);
        const std::type_info* type;
        bool done;
    };

    explicit Container(std::shared_ptr<Container> parent) : _parent(std::move(parent)) {}

    template <class T> static void CheckBuildable()
    {
        static_assert(IsConstructibleByContainer<T>,
                      "T cannot be built from its stated parameters: declare them with "
                      "`using Inject = Engine::Di::Inject<...>;` matching a constructor");
        static_assert(IsConstructCallable<T>(),
                      "T's Construct does not accept the parameters of its InjectConstruct");
    }

    template <class T, class I>
    static std::pair<const std::type_info*, Entry> ServedAs(std::shared_ptr<Provider> provider)
    {
        Entry entry;
        entry.provider = std::move(provider);
        if constexpr (!std::is_same_v<T, I>)
            entry.upcast = [](std::shared_ptr<void> object) -> std::shared_ptr<void>
            { return std::shared_ptr<I>(std::static_pointer_cast<T>(std::move(object))); };
        return {&typeid(I), std::move(entry)};
    }

    template <class T> static void CallInitialize(void* object)
    {
        static_cast<IInitializable&>(*static_cast<T*>(object)).Initialize();
    }

    void Register(std::shared_ptr<Provider> provider,
                  std::vector<std::pair<const std::type_info*, Entry>> served);
    // The entry serving the type here or in the nearest parent, with the container holding it.
    std::pair<const Entry*, Container*> Find(const std::type_info& type);
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
    void ThrowIfDisposed() const;

    template <class T> std::shared_ptr<T> ResolveShared()
    {
        auto [entry, owner] = Find(typeid(T));
        if (!entry || !entry->provider)
            ThrowMissing(typeid(T));
        std::shared_ptr<void> object = entry->provider->Get(*owner);
        if (entry->upcast)
            object = entry->upcast(std::move(object));
        return std::static_pointer_cast<T>(std::move(object));
    }

    template <class T> Ref<T> ResolveComponent()
    {
        auto [entry, owner] = Find(typeid(T));
        const Ref<T>* component = entry ? std::any_cast<Ref<T>>(&entry->component) : nullptr;
        if (!component)
            ThrowMissing(typeid(T));
        if (!component->IsAlive())
            throw InjectionError("The bound instance of '" + TypeName<T>() + "' has been destroyed");
        return *component;
    }

    template <class P> P ResolveArgument()
    {
        if constexpr (std::is_same_v<P, Container&>)
            return *this;
        else if constexpr (std::is_same_v<P, std::shared_ptr<Container>>)
            return shared_from_this();
        else if constexpr (detail::IsSharedPtr<P>::value)
        {
            using X = std::remove_const_t<typename P::element_type>;
            static_assert(!IsComponent<X>, "components are injected as Engine::Ref<T>");
            return ResolveShared<X>();
        }
        else if constexpr (detail::IsRef<P>::value)
            return ResolveComponent<typename detail::IsRef<P>::Element>();
        else
            static_assert(detail::ALWAYS_FALSE<P>,
                          "an injected parameter is std::shared_ptr<X>, Engine::Ref<X>, "
                          "Container& or std::shared_ptr<Container>");
    }

    // Resolves the listed parameters, left to right.
    template <class... Args> std::tuple<Args...> ResolveAll(Di::Inject<Args...>*)
    {
        return std::tuple<Args...>{ResolveArgument<Args>()...};
    }

    // Resolves Construct's parameters while T is marked as being built, then calls Construct outside
    // that mark: its body is the object's own work (a root's Construct runs a whole start-up), and
    // another T made or injected meanwhile is no cycle.
    // A Construct that makes another T unconditionally would go on for ever: past this depth it is
    // a cycle.
    static constexpr int MAX_NESTED_CONSTRUCTS = 32;

    template <class T> void CallConstruct(T& object)
    {
        auto arguments = [this]
        {
            detail::BuildScope scope(typeid(T));
            return ResolveAll(static_cast<typename T::InjectConstruct*>(nullptr));
        }();
        static int running = 0; // Construct bodies of T under way, nested (main thread only)
        if (running >= MAX_NESTED_CONSTRUCTS)
            throw InjectionError("Dependency cycle: " + TypeName<T>() + " -> " + TypeName<T>() +
                                 ", its Construct making new ones " + std::to_string(running) + " deep");
        ++running;
        struct Leave
        {
            int& count;
            ~Leave() { --count; }
        } leave{running};
        std::apply([&object](auto&&... args) { object.Construct(std::forward<decltype(args)>(args)...); },
                   std::move(arguments));
    }

    // Builds a T with `create` (given the constructor's arguments), then calls its Construct.
    template <class T, class Create> decltype(auto) Make(Create&& create)
    {
        decltype(auto) made = [&]() -> decltype(auto)
        {
            detail::BuildScope scope(typeid(T));
            return std::apply(std::forward<Create>(create),
                              ResolveAll(static_cast<ConstructorParameters<T>*>(nullptr)));
        }();
        if constexpr (HasInjectConstruct<T>)
        {
            if constexpr (std::is_lvalue_reference_v<decltype(made)>)
                CallConstruct(made);
            else
                CallConstruct(*made);
        }
        return made;
    }

    template <class T> std::shared_ptr<T> MakeShared()
    {
        return Make<T>([](auto&&... args)
                       { return std::make_shared<T>(std::forward<decltype(args)>(args)...); });
    }

    std::shared_ptr<Container> _parent;
    std::unordered_map<std::type_index, Entry> _entries;
    std::vector<std::shared_ptr<Provider>> _providers; // binding order
    std::vector<std::shared_ptr<Provider>> _eager;
    std::vector<Hook> _hooks;
    bool _disposed = false;
};

template <class T> class Container::Single final : public Container::Provider
{
public:
    std::shared_ptr<void> Get(Container& owner) override
    {
        if (!_instance)
        {
            if (_making)
            {
                // While T's constructor runs the build chain names the cycle; after it, only
                // Construct can be asking.
                detail::BuildScope scope(typeid(T));
                throw InjectionError("Dependency cycle: " + TypeName<T>() + " -> " + TypeName<T>() +
                                     ", requested by its own Construct");
            }
            _making = true;
            try
            {
                _instance = owner.MakeShared<T>();
            }
            catch (...)
            {
                _making = false;
                throw;
            }
            _making = false;
        }
        return _instance;
    }

private:
    std::shared_ptr<T> _instance;
    bool _making = false;
};

template <class T> class Container::Transient final : public Container::Provider
{
public:
    std::shared_ptr<void> Get(Container& owner) override { return owner.MakeShared<T>(); }
};

template <class T> class Container::Instance final : public Container::Provider
{
public:
    explicit Instance(std::shared_ptr<T> instance) : _instance(std::move(instance)) {}
    std::shared_ptr<void> Get(Container&) override { return _instance; }

private:
    std::shared_ptr<T> _instance;
};

template <class TPool> class Container::Pool final : public Container::Provider
{
public:
    using Item = typename TPool::ItemType;

    Pool(int initialSize, PoolTemplate<Item> itemTemplate, std::string groupName)
        : _initialSize(initialSize), _template(std::move(itemTemplate)), _groupName(std::move(groupName))
    {
    }

    std::shared_ptr<void> Get(Container& owner) override
    {
        if (!_pool)
        {
            auto pool = owner.MakeShared<TPool>();
            // Items are injected while the pool is still being made: an item that needs its own pool
            // is a cycle.
            detail::BuildScope scope(typeid(TPool));
            static_cast<typename TPool::PoolBase&>(*pool).Setup(owner.weak_from_this(), _template, _groupName,
                                                                _initialSize);
            _pool = std::move(pool);
        }
        return _pool;
    }

private:
    int _initialSize;
    PoolTemplate<Item> _template;
    std::string _groupName;
    std::shared_ptr<TPool> _pool;
};

} // namespace Engine::Di
