#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "Engine/Core/Component.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Core::Infrastructure
{

// The persistent root: survives scene loads and starts the game state machine once.
class GameRoot : public Engine::Component
{
public:
    using InjectConstruct = Engine::Di::Inject<std::shared_ptr<GameFsm::IGameStateMachine>>;

    // Keeps the root's object across scene loads, stores the machine and initialises it.
    void Construct(std::shared_ptr<GameFsm::IGameStateMachine> gameStateMachine);

private:
    std::shared_ptr<GameFsm::IGameStateMachine> _gameStateMachine;
};

} // namespace Core::Infrastructure
