#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IAsyncState.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IPayloadedState.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IState.h"

#include <concepts>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Core::Infrastructure::GameFsm
{

// The game's global state machine. The generic entries are templates over type-indexed virtual slots,
// so a derived machine that overrides a slot changes what every caller of the template gets.
class IGameStateMachine
{
public:
    virtual ~IGameStateMachine() = default;

    // Registers the states and enters the first one.
    virtual void Initialize() = 0;

    // Exits the current state, makes TState's state current and enters it.
    template <class TState>
    requires std::derived_from<TState, States::IState>
    void Enter() { EnterState(typeid(TState)); }

    // Runs the entry of the plain state registered under `type` without changing the current state.
    virtual void Enter(std::type_index type) = 0;

    // Changes to TState's state and enters it with `payload`.
    template <class TState, class TPayload>
    requires std::derived_from<TState, States::IPayloadedState<TPayload>>
    void Enter(TPayload payload)
    {
        EnterWithPayload(typeid(TState),
                         [&payload](States::IExitableState& state)
                         {
                             if (auto* entered = dynamic_cast<TState*>(&state))
                                 static_cast<States::IPayloadedState<TPayload>&>(*entered).OnEnter(
                                     std::forward<TPayload>(payload));
                         });
    }

    // Changes to TState's state and starts its asynchronous entry without waiting for it; failures go to
    // the runtime's sink for unobserved failures, never to the caller.
    template <class TState>
    requires std::derived_from<TState, States::IAsyncState>
    void EnterAsync() { EnterStateAsync(typeid(TState)); }

protected:
    using PayloadEntry = std::function<void(States::IExitableState&)>;

    virtual void EnterState(std::type_index type) = 0;
    // `enter` receives the state that became current and runs its payload entry.
    virtual void EnterWithPayload(std::type_index type, const PayloadEntry& enter) = 0;
    virtual void EnterStateAsync(std::type_index type) = 0;
};

} // namespace Core::Infrastructure::GameFsm
