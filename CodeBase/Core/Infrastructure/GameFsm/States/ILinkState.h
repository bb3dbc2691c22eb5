#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/Links/ILink.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IExitableState.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Core::Infrastructure::GameFsm::States
{

// A state that moves on through its outgoing links.
class ILinkState : public virtual IExitableState
{
public:
    virtual void Enter() = 0;
    // The state's work, as a routine that runs across frames.
    virtual Engine::Routine Execute() = 0;
    virtual void AddLink(std::shared_ptr<ILink> link) = 0;
    virtual void RemoveLink(const std::shared_ptr<ILink>& link) = 0;
    virtual void RemoveAllLinks() = 0;
    // True when one of the links holds; `nextState` is then its target.
    virtual bool ValidateLinks(std::shared_ptr<ILinkState>& nextState) = 0;
    virtual void EnableLinks() = 0;
    virtual void DisableLinks() = 0;
};

} // namespace Core::Infrastructure::GameFsm::States
