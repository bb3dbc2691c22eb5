/*
 * Registers both states before entering the first, because the bootstrap state's OnEnter asks for
 * the main state while Initialize is still inside its own Enter call.
 */
#include "CodeBase/Game/Infrastructure/GameFsm/GameStateMachine.h"

#include "CodeBase/Game/Infrastructure/GameFsm/States/BootstrapState.h"
#include "CodeBase/Game/Infrastructure/GameFsm/States/MainState.h"

namespace Game::Infrastructure::GameFsm
{

void GameStateMachine::Initialize()
{
    StateResolve();
    Enter<States::BootstrapState>();
}

void GameStateMachine::StateResolve()
{
    AddState<States::BootstrapState>();
    AddState<States::MainState>();
}

} // namespace Game::Infrastructure::GameFsm
