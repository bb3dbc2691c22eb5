#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IStatesFactory.h"
#include "Engine/Core/Task.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Core::Infrastructure::GameFsm
{

// A state machine whose states are registered once by type, made by a states factory and reused for
// every entry. An entry exits the current state, then looks the new one up, makes it current and only
// then runs its entry, so a state may enter another from inside its own entry.
class GameStateMachineBase : public IGameStateMachine
{
public:
    // The factory is stored unchecked.
    explicit GameStateMachineBase(std::shared_ptr<States::IStatesFactory> statesFactory);
    GameStateMachineBase(const GameStateMachineBase&) = delete;
    GameStateMachineBase& operator=(const GameStateMachineBase&) = delete;

    void Initialize() override = 0;

    using IGameStateMachine::Enter;
    void Enter(std::type_index type) override;

    // Has the factory make a T and registers it under T; a second registration of T fails with
    // DuplicateKeyException after the factory has made the second state, and keeps the first one.
    template <class T>
    requires std::derived_from<T, States::IExitableState>
    void AddState()
    {
        std::shared_ptr<States::IExitableState> state = _statesFactory->Create<T>();
        AddState(typeid(T), std::move(state));
    }

protected:
    // Exit the current state, make TState's state current, return it.
    template <class TState> std::shared_ptr<TState> ChangeState()
    {
        return std::dynamic_pointer_cast<TState>(ChangeState(typeid(TState)));
    }

    // The state registered under TState; KeyNotFoundException for a type never added.
    template <class TState> std::shared_ptr<TState> GetState()
    {
        return std::dynamic_pointer_cast<TState>(GetState(typeid(TState)));
    }

    // The overridable slots behind Enter<TState>(), ChangeState<TState>() and GetState<TState>().
    void EnterState(std::type_index type) override;
    virtual std::shared_ptr<States::IExitableState> ChangeState(std::type_index type);
    virtual std::shared_ptr<States::IExitableState> GetState(std::type_index type);

    void EnterWithPayload(std::type_index type, const PayloadEntry& enter) final;
    void EnterStateAsync(std::type_index type) final;

private:
    void AddState(std::type_index key, std::shared_ptr<States::IExitableState> state);
    const std::shared_ptr<States::IExitableState>& Registered(std::type_index type) const;
    Engine::Task<> EnterAsyncTask(std::type_index type);

    std::unordered_map<std::type_index, std::shared_ptr<States::IExitableState>> _states;
    std::shared_ptr<States::IStatesFactory> _statesFactory;
    std::shared_ptr<States::IExitableState> _currentState;
};

} // namespace Core::Infrastructure::GameFsm
