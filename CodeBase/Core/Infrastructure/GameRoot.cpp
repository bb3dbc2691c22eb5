/*
 * Marks the object as persistent before initialising the injected state machine, so a scene load
 * begun during Initialize cannot destroy the root.
 */
#include "CodeBase/Core/Infrastructure/GameRoot.h"

#include "Engine/Core/GameObject.h"

#include <utility>

namespace Core::Infrastructure
{

void GameRoot::Construct(std::shared_ptr<GameFsm::IGameStateMachine> gameStateMachine)
{
    GetGameObject().DontDestroyOnLoad();
    _gameStateMachine = std::move(gameStateMachine);
    _gameStateMachine->Initialize();
}

} // namespace Core::Infrastructure
