#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/IInstaller.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine::Di
{

// Installers and components waiting for a container, and the container once the context has run.
class Context
{
public:
    virtual ~Context() = default;

    // Installers run in the order added. Refused once the context has run.
    void AddInstaller(std::shared_ptr<IInstaller> installer);

    // An installer that is a scene component.
    template <class T> void AddInstaller(Ref<T> installer)
    {
        static_assert(std::is_base_of_v<IInstaller, T>, "installers implement Engine::Di::IInstaller");
        ThrowIfRun("an installer");
        _installers.push_back([installer](Container& container) { installer->InstallBindings(container); });
    }

    // A scene component whose Construct the context calls when it runs, after the container is built.
    // Refused once the context has run: inject later components with GetContainer()->Inject.
    template <class T> void QueueForInject(T& component)
    {
        static_assert(IsComponent<T>, "queue scene components; plain objects are built by the container");
        ThrowIfRun("a component to inject");
        _injections.push_back(
            [component = Ref<T>(component)](Container& container)
            {
                if (T* alive = component.Get())
                    container.Inject(*alive);
            });
    }

    bool HasRun() const noexcept { return static_cast<bool>(_container); }
    // The context's container; empty until it has run.
    const std::shared_ptr<Container>& GetContainer() const noexcept { return _container; }

protected:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Installs every installer into a new container under `parent`, builds it and injects the queued
    // components. A failure leaves the context not run.
    void RunUnder(std::shared_ptr<Container> parent);
    void ReleaseContainer() noexcept { _container.reset(); }

private:
    // What is given after the run would never be used.
    void ThrowIfRun(const char* given) const;

    std::vector<std::function<void(Container&)>> _installers;
    std::vector<std::function<void(Container&)>> _injections;
    std::shared_ptr<Container> _container;
};

} // namespace Engine::Di
