#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"

namespace Core::Infrastructure::GameFsm::States
{

// A plain state, entered without arguments.
class IState : public virtual IExitableState
{
public:
    virtual void OnEnter() = 0;
};

} // namespace Core::Infrastructure::GameFsm::States
