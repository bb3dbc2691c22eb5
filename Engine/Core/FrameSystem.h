#pragma once

#include "Engine/Core/DueTime.h"

namespace Engine
{

class Runtime;

// A per-runtime service driven by the frame loop (tweens, pointer input, audio, adverts).
// Created on first use through Runtime::System<T>(); its stages run in creation order.
class FrameSystem
{
public:
    virtual ~FrameSystem() = default;

    // The input stage, first in the frame.
    virtual void Input() {}
    // The update stage, after routines and waiting tasks.
    virtual void Update(float /*deltaTime*/) {}
    // Shutdown: end every wait the system holds before the runtime goes.
    virtual void Shutdown() {}
    // When the system next has work for a frame without new input (see DueTime.h): DUE_NOW while
    // a frame would change something (a tween playing, input queued), DUE_NEVER by default.
    virtual double NextDueTime() const { return DUE_NEVER; }
};

} // namespace Engine
