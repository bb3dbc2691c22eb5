#include "CodeBase/Core/Infrastructure/GameFsm/Links/EventLink.h"

#include <stdexcept>

namespace Core::Infrastructure::GameFsm
{

EventLink::EventLink(std::weak_ptr<States::ILinkState> nextState,
                     std::shared_ptr<EventSystem::AbstractGameEvent> gameEvent)
    : m_NextState(std::move(nextState)), m_GameEvent(std::move(gameEvent))
{
}

bool EventLink::Validate(std::shared_ptr<States::ILinkState>& nextState)
{
    nextState = nullptr;
    if (m_EventRaised)
        nextState = m_NextState.lock();
    return m_EventRaised;
}

void EventLink::Enable()
{
    if (m_GameEvent)
    {
        const std::shared_ptr<EventLink> self = weak_from_this().lock();
        if (!self)
            throw std::logic_error(
                "An EventLink can listen to its event only while owned by a std::shared_ptr "
                "(create it with std::make_shared)");
        m_GameEvent->AddListener(self);
    }
    m_EventRaised = false;
}

void EventLink::Disable()
{
    if (m_GameEvent)
        m_GameEvent->RemoveListener(this);
    m_EventRaised = false;
}

void EventLink::OnEventRaised()
{
    m_EventRaised = true;
}

} // namespace Core::Infrastructure::GameFsm
