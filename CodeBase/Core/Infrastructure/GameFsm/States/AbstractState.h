#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"

#include <memory>

namespace Core::Infrastructure::GameFsm::States
{

// A base for states that know the machine they belong to.
class AbstractState : public virtual IExitableState
{
public:
    void OnExit() override = 0;

protected:
    // The machine is observed, not shared: it owns its states, so sharing it back would make a cycle.
    explicit AbstractState(const std::shared_ptr<IGameStateMachine>& gameStateMachine)
        : _gameStateMachine(gameStateMachine)
    {
    }

    // The machine, or none once it is gone.
    std::shared_ptr<IGameStateMachine> GameStateMachine() const { return _gameStateMachine.lock(); }

private:
    const std::weak_ptr<IGameStateMachine> _gameStateMachine;
};

} // namespace Core::Infrastructure::GameFsm::States
