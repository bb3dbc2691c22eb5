#pragma once

#include <memory>

namespace Core::Infrastructure::GameFsm
{

namespace States
{
class ILinkState;
}

// A condition with a target state: when it holds, it names the state to go to.
class ILink
{
public:
    virtual ~ILink() = default;

    // True when the link holds; `nextState` is then its target, otherwise none.
    virtual bool Validate(std::shared_ptr<States::ILinkState>& nextState) = 0;
    // Start / stop watching.
    virtual void Enable() {}
    virtual void Disable() {}
};

} // namespace Core::Infrastructure::GameFsm
