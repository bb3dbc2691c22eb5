#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"
#include "Engine/Core/Task.h"

namespace Core::Infrastructure::GameFsm::States
{

// A state whose entry is asynchronous; the task ends when the entry is done.
class IAsyncState : public virtual IExitableState
{
public:
    virtual Engine::Task<> OnEnterAsync() = 0;
};

} // namespace Core::Infrastructure::GameFsm::States
