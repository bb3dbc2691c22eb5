#pragma once

#include "CodeBase/Core/Infrastructure/EventSystem/IGameEventListener.h"

#include <memory>
#include <vector>

namespace Core::Infrastructure::EventSystem
{

// A game event asset: a list of listeners, each at most once, notified newest first when raised.
// The list observes its listeners; one destroyed without removing itself is skipped.
class AbstractGameEvent
{
public:
    virtual ~AbstractGameEvent() = default;
    AbstractGameEvent(const AbstractGameEvent&) = delete;
    AbstractGameEvent& operator=(const AbstractGameEvent&) = delete;

    // Notifies the listeners present at the start, from the last added to the first, then resets the event.
    // A listener removed during the raise (by itself or another) is not notified after its removal; one
    // added during the raise is not notified by it.
    void Raise();
    // Appends the listener unless it is already listed (the same object).
    void AddListener(const std::shared_ptr<IGameEventListener>& listener);
    // Removes the listener if it is listed.
    void RemoveListener(const IGameEventListener* listener);

    // What resetting means is each concrete event's own.
    virtual void Reset() = 0;

protected:
    AbstractGameEvent() = default;

private:
    std::vector<std::weak_ptr<IGameEventListener>>::iterator Find(const IGameEventListener* listener);

    std::vector<std::weak_ptr<IGameEventListener>> m_EventListeners;
};

} // namespace Core::Infrastructure::EventSystem
