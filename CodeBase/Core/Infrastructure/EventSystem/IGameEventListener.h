#pragma once

namespace Core::Infrastructure::EventSystem
{

// Notified when a game event it listens to is raised.
class IGameEventListener
{
public:
    virtual ~IGameEventListener() = default;

    virtual void OnEventRaised() = 0;
};

} // namespace Core::Infrastructure::EventSystem
