#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"

namespace Core::Infrastructure::GameFsm::States
{

// A state entered with a payload.
template <class TPayload> class IPayloadedState : public virtual IExitableState
{
public:
    virtual void OnEnter(TPayload payload) = 0;
};

} // namespace Core::Infrastructure::GameFsm::States
