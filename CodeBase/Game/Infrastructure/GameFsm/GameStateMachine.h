#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/GameStateMachineBase.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::Infrastructure::GameFsm
{

// The game's state machine: registers the bootstrap and main states and enters the bootstrap state,
// which enters the main state at once. The main state is never left.
class GameStateMachine final : public Core::Infrastructure::GameFsm::GameStateMachineBase
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Core::Infrastructure::GameFsm::States::IStatesFactory>>;

    explicit GameStateMachine(
        std::shared_ptr<Core::Infrastructure::GameFsm::States::IStatesFactory> statesFactory)
        : GameStateMachineBase(std::move(statesFactory))
    {
    }

    void Initialize() override;

private:
    void StateResolve();
};

} // namespace Game::Infrastructure::GameFsm
