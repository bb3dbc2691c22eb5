#pragma once

namespace Core::Infrastructure::GameFsm::States
{

// What every state of the game state machine shares: it can be left.
class IExitableState
{
public:
    virtual ~IExitableState() = default;

    virtual void OnExit() = 0;
};

} // namespace Core::Infrastructure::GameFsm::States
