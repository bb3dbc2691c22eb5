#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IState.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::Infrastructure::GameFsm::States
{

// The first state: enters the main state at once. It holds the machine that owns it weakly, so the
// two form no ownership cycle.
class BootstrapState final : public Core::Infrastructure::GameFsm::States::IState
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Core::Infrastructure::GameFsm::IGameStateMachine>>;

    explicit BootstrapState(
        const std::shared_ptr<Core::Infrastructure::GameFsm::IGameStateMachine>& gameStateMachine)
        : _gameStateMachine(gameStateMachine)
    {
    }

    void OnEnter() override;
    void OnExit() override {}

private:
    std::weak_ptr<Core::Infrastructure::GameFsm::IGameStateMachine> _gameStateMachine;
};

} // namespace Game::Infrastructure::GameFsm::States
