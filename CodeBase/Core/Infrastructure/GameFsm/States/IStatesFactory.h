#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"
#include "Engine/Di/Container.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Core::Infrastructure::GameFsm::States
{

// Makes the game state machine's states, a new object of exactly the requested type each time.
class IStatesFactory
{
public:
    virtual ~IStatesFactory() = default;

    template <class TState>
    requires std::derived_from<TState, IExitableState> std::unique_ptr<TState> Create()
    {
        std::unique_ptr<IExitableState> made = CreateState(typeid(TState), &ConstructState<TState>);
        auto* state = dynamic_cast<TState*>(made.get());
        if (!state)
            return nullptr;
        made.release();
        return std::unique_ptr<TState>(state);
    }

protected:
    // Builds one state class from a container's bindings (its constructor's stated parameters).
    using StateConstructor = std::unique_ptr<IExitableState> (*)(Engine::Di::Container& container);

    // The slot behind Create<TState>(): `construct` builds a `type` from whichever container the factory
    // supplies.
    virtual std::unique_ptr<IExitableState> CreateState(std::type_index type, StateConstructor construct) = 0;

private:
    template <class TState>
    static std::unique_ptr<IExitableState> ConstructState(Engine::Di::Container& container)
    {
        return container.Instantiate<TState>();
    }
};

} // namespace Core::Infrastructure::GameFsm::States
