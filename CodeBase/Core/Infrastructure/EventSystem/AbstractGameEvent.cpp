#include "CodeBase/Core/Infrastructure/EventSystem/AbstractGameEvent.h"

#include <algorithm>

namespace Core::Infrastructure::EventSystem
{

std::vector<std::weak_ptr<IGameEventListener>>::iterator
AbstractGameEvent::Find(const IGameEventListener* listener)
{
    return std::find_if(m_EventListeners.begin(), m_EventListeners.end(),
                        [listener](const std::weak_ptr<IGameEventListener>& entry)
                        {
                            const std::shared_ptr<IGameEventListener> alive = entry.lock();
                            return alive && alive.get() == listener;
                        });
}

void AbstractGameEvent::AddListener(const std::shared_ptr<IGameEventListener>& listener)
{
    if (!listener || Find(listener.get()) != m_EventListeners.end())
        return;
    m_EventListeners.push_back(listener);
}

void AbstractGameEvent::RemoveListener(const IGameEventListener* listener)
{
    const auto it = Find(listener);
    if (it != m_EventListeners.end())
        m_EventListeners.erase(it);
}

void AbstractGameEvent::Raise()
{
    // Walk the listeners present now, newest first; one removed meanwhile (by itself or another) is skipped,
    // one added meanwhile waits for the next raise.
    const std::vector<std::weak_ptr<IGameEventListener>> snapshot = m_EventListeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        const std::shared_ptr<IGameEventListener> listener = it->lock();
        if (listener && Find(listener.get()) != m_EventListeners.end())
            listener->OnEventRaised();
    }
    Reset();
}

} // namespace Core::Infrastructure::EventSystem
