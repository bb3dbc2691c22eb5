/*
 * Connects the state machine's factory interface to the dependency container: the caller passes in
 * a construct function, and the factory runs it on the container it holds.
 */
#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IStatesFactory.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::Infrastructure::GameFsm
{

// Has the container that made it instantiate each state, a new object every time.
class StateFactory final : public Core::Infrastructure::GameFsm::States::IStatesFactory
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Engine::Di::Container>>;

    explicit StateFactory(std::shared_ptr<Engine::Di::Container> container) : _container(std::move(container))
    {
    }

protected:
    // The type index is not needed here, since the construct function alone decides which state is
    // made; ownership of the new state passes to the caller.
    std::unique_ptr<Core::Infrastructure::GameFsm::States::IExitableState>
    CreateState(std::type_index, StateConstructor construct) override
    {
        return construct(*_container);
    }

private:
    std::shared_ptr<Engine::Di::Container> _container;
};

} // namespace Game::Infrastructure::GameFsm
