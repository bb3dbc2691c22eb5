#include "CodeBase/Core/Infrastructure/GameFsm/GameStateMachineBase.h"

#include "CodeBase/Core/Extensions/DuplicateKeyException.h"
#include "CodeBase/Core/Extensions/KeyNotFoundException.h"
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "Engine/Core/Errors.h"

namespace Core::Infrastructure::GameFsm
{

GameStateMachineBase::GameStateMachineBase(std::shared_ptr<States::IStatesFactory> statesFactory)
    : _statesFactory(std::move(statesFactory))
{
}

void GameStateMachineBase::AddState(std::type_index key, std::shared_ptr<States::IExitableState> state)
{
    if (!state)
        throw Extensions::NullReferenceException("The states factory made no state of '" +
                                                 Engine::TypeName(key) + "'");
    if (!_states.try_emplace(key, std::move(state)).second)
        throw Extensions::DuplicateKeyException("A state is already registered under '" +
                                                Engine::TypeName(key) + "'");
}

const std::shared_ptr<States::IExitableState>& GameStateMachineBase::Registered(std::type_index type) const
{
    const auto it = _states.find(type);
    if (it == _states.end())
        throw Extensions::KeyNotFoundException("No state is registered under '" + Engine::TypeName(type) +
                                               "'; add it with AddState first");
    return it->second;
}

std::shared_ptr<States::IExitableState> GameStateMachineBase::GetState(std::type_index type)
{
    return Registered(type);
}

std::shared_ptr<States::IExitableState> GameStateMachineBase::ChangeState(std::type_index type)
{
    if (const std::shared_ptr<States::IExitableState> current = _currentState)
        current->OnExit();
    std::shared_ptr<States::IExitableState> state = GetState(type);
    _currentState = state;
    return state;
}

void GameStateMachineBase::EnterState(std::type_index type)
{
    if (const auto state = std::dynamic_pointer_cast<States::IState>(ChangeState(type)))
        state->OnEnter();
}

void GameStateMachineBase::Enter(std::type_index type)
{
    if (const auto state = std::dynamic_pointer_cast<States::IState>(Registered(type)))
        state->OnEnter();
}

void GameStateMachineBase::EnterWithPayload(std::type_index type, const PayloadEntry& enter)
{
    if (const std::shared_ptr<States::IExitableState> state = ChangeState(type))
        enter(*state);
}

void GameStateMachineBase::EnterStateAsync(std::type_index type)
{
    EnterAsyncTask(type).Forget();
}

Engine::Task<> GameStateMachineBase::EnterAsyncTask(std::type_index type)
{
    // Runs synchronously up to the state's first suspension; nothing touches the machine after the await.
    const auto state = std::dynamic_pointer_cast<States::IAsyncState>(ChangeState(type));
    if (!state)
        throw Extensions::NullReferenceException("No asynchronous state is registered under '" +
                                                 Engine::TypeName(type) + "'");
    co_await state->OnEnterAsync();
}

} // namespace Core::Infrastructure::GameFsm
