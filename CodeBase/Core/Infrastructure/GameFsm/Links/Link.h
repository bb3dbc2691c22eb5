#pragma once

#include "CodeBase/Core/Infrastructure/GameFsm/Links/ILink.h"

#include <memory>
#include <utility>

namespace Core::Infrastructure::GameFsm
{

// A link that always holds. It observes its target: link states own links and links point back at
// states, so an owning pointer here would make cycles.
class Link : public ILink
{
public:
    explicit Link(std::weak_ptr<States::ILinkState> nextState) : m_NextState(std::move(nextState)) {}

    bool Validate(std::shared_ptr<States::ILinkState>& nextState) override
    {
        nextState = m_NextState.lock();
        return true;
    }

private:
    const std::weak_ptr<States::ILinkState> m_NextState;
};

} // namespace Core::Infrastructure::GameFsm
