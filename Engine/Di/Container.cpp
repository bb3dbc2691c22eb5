/*
 * Implements the container's registration, lookup through parents, eager building, initialization
 * hooks and disposal. Providers are kept in binding order, and entries map each served type to one
 * of them or to a component. BuildScope keeps a stack of the types being built, which the cycle
 * and missing-binding errors read. Once disposed, a container refuses to register, find, build or
 * run hooks.
 */
#include "Engine/Di/Container.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <exception>

namespace Engine::Di
{

namespace
{

// The classes being built, outermost first (main thread only).
std::vector<const std::type_info*>& BuildChain()
{
    static std::vector<const std::type_info*> chain;
    return chain;
}

// Keeps the container alive for its holders and disposes of its bindings when the last one goes.
struct OwnerHandle
{
    explicit OwnerHandle(std::shared_ptr<Container> owned) : container(std::move(owned)) {}
    OwnerHandle(const OwnerHandle&) = delete;
    OwnerHandle& operator=(const OwnerHandle&) = delete;
    ~OwnerHandle() { container->Dispose(); }

    std::shared_ptr<Container> container;
};

} // namespace

namespace detail
{

BuildScope::BuildScope(const std::type_info& type)
{
    auto& chain = BuildChain();
    auto first =
        std::find_if(chain.begin(), chain.end(), [&](const std::type_info* t) { return *t == type; });
    if (first != chain.end())
    {
        // With A, B, C being built, a request for B reports B -> C -> B. Throwing before the push
        // keeps the chain balanced, as no destructor runs for this scope.
        std::string cycle;
        for (auto it = first; it != chain.end(); ++it)
            cycle += TypeName(**it) + " -> ";
        throw InjectionError("Dependency cycle: " + cycle + TypeName(type));
    }
    chain.push_back(&type);
}

BuildScope::~BuildScope()
{
    BuildChain().pop_back();
}

const std::type_info* BuildScope::Current() noexcept
{
    const auto& chain = BuildChain();
    return chain.empty() ? nullptr : chain.back();
}

} // namespace detail

std::shared_ptr<Container> Container::Create(std::shared_ptr<Container> parent)
{
    auto owner = std::make_shared<OwnerHandle>(std::shared_ptr<Container>(new Container(std::move(parent))));
    // The result shares ownership of the OwnerHandle but points at the container. Pointers from
    // shared_from_this share the inner ownership instead, so they keep the memory but do not delay
    // disposal.
    return std::shared_ptr<Container>(owner, owner->container.get());
}

Container::~Container()
{
    Dispose();
}

void Container::Register(std::shared_ptr<Provider> provider,
                         std::vector<std::pair<const std::type_info*, Entry>> served)
{
    ThrowIfDisposed();
    // Every type is checked before one is added, so a clash leaves the container unchanged.
    // Parents are not checked: a binding here hides theirs.
    for (const auto& [type, entry] : served)
        if (_entries.count(*type) != 0)
            throw InjectionError("'" + TypeName(*type) + "' is already bound in this container");
    for (auto& [type, entry] : served)
        _entries.emplace(*type, std::move(entry));
    // A component binding has no provider; its entry holds the Ref itself.
    if (provider)
        _providers.push_back(std::move(provider));
}

std::pair<const Container::Entry*, Container*> Container::Find(const std::type_info& type)
{
    ThrowIfDisposed();
    for (Container* container = this; container; container = container->_parent.get())
    {
        auto it = container->_entries.find(type);
        if (it != container->_entries.end())
            return {&it->second, container};
    }
    return {nullptr, nullptr};
}

void Container::ThrowMissing(const std::type_info& type)
{
    std::string message = "No binding for '" + TypeName(type) + "'";
    if (const std::type_info* building = detail::BuildScope::Current())
        message += ", needed to build '" + TypeName(*building) + "'";
    throw InjectionError(message + "; bind it in an installer of this container or of a parent container");
}

void Container::ThrowIfDisposed() const
{
    if (_disposed)
        throw InvalidOperationError("The container has been disposed");
}

void Container::Build()
{
    ThrowIfDisposed();
    // Copied so that a binding made while building cannot invalidate the walk.
    const auto eager = _eager;
    for (const auto& provider : eager)
        provider->Get(*this);
}

void Container::RunInitializables()
{
    ThrowIfDisposed();
    std::exception_ptr unreported;
    // The size is read again on each pass, since an Initialize may add bindings with hooks or
    // dispose of the container.
    for (std::size_t i = 0; i < _hooks.size() && !_disposed; ++i)
    {
        if (_hooks[i].done)
            continue;
        // Set before the call, so a nested run skips this hook and a failed one is not retried.
        _hooks[i].done = true;
        // Copied because the calls below may grow or clear _hooks, which would leave a reference
        // dangling.
        const auto provider = _hooks[i].provider;
        const auto initialize = _hooks[i].initialize;
        const std::type_info& type = *_hooks[i].type;
        try
        {
            const std::shared_ptr<void> object = provider->Get(*this);
            initialize(object.get());
        }
        catch (...)
        {
            if (Runtime* runtime = Runtime::TryCurrent())
                runtime->ReportUnhandled(std::current_exception(), "Initialize of " + TypeName(type));
            else if (!unreported)
                unreported = std::current_exception();
        }
    }
    if (unreported)
        std::rethrow_exception(unreported);
}

void Container::Dispose()
{
    if (_disposed)
        return;
    // Set first, so that a Dispose reached again from an object's destructor returns at once.
    _disposed = true;
    // Moved out first: an object's destructor must not find the container half cleared.
    auto providers = std::move(_providers);
    auto entries = std::move(_entries);
    // Hooks, entries and the eager list share the providers; releasing them first lets the loop
    // below decide the order of destruction.
    _eager.clear();
    _hooks.clear();
    entries.clear();
    while (!providers.empty())
        providers.pop_back();
    // The parent is let go last, after the providers built on its bindings.
    _parent.reset();
}

} // namespace Engine::Di
