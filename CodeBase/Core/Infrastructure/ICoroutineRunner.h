#pragma once

#include "Engine/Core/Routine.h"

namespace Core::Infrastructure
{

// Lets plain objects run routines that pause and resume across frames.
class ICoroutineRunner
{
public:
    virtual ~ICoroutineRunner() = default;

    // Runs the routine's first step at once and later steps in later frames.
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
};

} // namespace Core::Infrastructure
