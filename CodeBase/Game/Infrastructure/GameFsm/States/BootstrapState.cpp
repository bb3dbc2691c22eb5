/*
 * Passes control straight on to the main state, through a weak pointer to the machine that is
 * locked on entry.
 */
#include "CodeBase/Game/Infrastructure/GameFsm/States/BootstrapState.h"

#include "CodeBase/Game/Infrastructure/GameFsm/States/MainState.h"
#include "Engine/Core/Errors.h"

namespace Game::Infrastructure::GameFsm::States
{

void BootstrapState::OnEnter()
{
    const std::shared_ptr<Core::Infrastructure::GameFsm::IGameStateMachine> machine =
        _gameStateMachine.lock();
    if (!machine)
        throw Engine::InvalidOperationError(
            "The bootstrap state was entered after its state machine was released");
    // The local shared pointer keeps the machine alive until this nested Enter returns.
    machine->Enter<MainState>();
}

} // namespace Game::Infrastructure::GameFsm::States
