#pragma once

#include "CodeBase/Core/Infrastructure/EventSystem/AbstractGameEvent.h"
#include "CodeBase/Core/Infrastructure/EventSystem/IGameEventListener.h"
#include "CodeBase/Core/Infrastructure/GameFsm/Links/ILink.h"

#include <memory>

namespace Core::Infrastructure::GameFsm
{

// A link that holds once its game event has been raised while the link was enabled, until it is next
// enabled or disabled. It listens as a shared object, so it must be owned by a std::shared_ptr.
class EventLink : public ILink,
                  public EventSystem::IGameEventListener,
                  public std::enable_shared_from_this<EventLink>
{
public:
    // Both are stored unchecked; without an event, Enable and Disable only clear the flag.
    EventLink(std::weak_ptr<States::ILinkState> nextState,
              std::shared_ptr<EventSystem::AbstractGameEvent> gameEvent);

    bool Validate(std::shared_ptr<States::ILinkState>& nextState) override;
    void Enable() override;
    void Disable() override;
    void OnEventRaised() override;

private:
    std::weak_ptr<States::ILinkState> m_NextState;
    std::shared_ptr<EventSystem::AbstractGameEvent> m_GameEvent;
    bool m_EventRaised = false;
};

} // namespace Core::Infrastructure::GameFsm
