#include "Engine/Di/Context.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

#include <string>

namespace Engine::Di
{

void Context::AddInstaller(std::shared_ptr<IInstaller> installer)
{
    if (!installer)
        throw ArgumentError("AddInstaller: the installer is null");
    ThrowIfRun("an installer");
    _installers.push_back([installer = std::move(installer)](Container& container)
                          { installer->InstallBindings(container); });
}

void Context::ThrowIfRun(const char* given) const
{
    if (_container)
        throw InvalidOperationError(std::string("The context has already run; ") + given +
                                    " given now would never be used");
}

void Context::RunUnder(std::shared_ptr<Container> parent)
{
    if (_container)
        throw InvalidOperationError("The context has already been run");
    _container = Container::Create(std::move(parent));
    try
    {
        for (const auto& install : _installers)
            install(*_container);
        _container->Build();
        for (const auto& inject : _injections)
            inject(*_container);
    }
    catch (...)
    {
        _container.reset();
        throw;
    }
    // The hooks must run after the code that ran the context has returned: at the end of this frame,
    // or, for a context run by a scene builder or between frames, before the next frame's input.
    Runtime::Current().PostEndOfFrame(
        [container = std::weak_ptr<Container>(_container)]
        {
            if (auto alive = container.lock())
                alive->RunInitializables();
        });
}

} // namespace Engine::Di
