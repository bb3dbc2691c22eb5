#pragma once

#include "CodeBase/Core/Infrastructure/ICoroutineRunner.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Core::Infrastructure
{

// Runs routines on a hidden host object "Coroutines" that survives scene loads, created on first use
// and again only if something destroyed it.
class Coroutines final : public ICoroutineRunner
{
public:
    // Only hosts routines.
    class CoroutineRunner : public Engine::Component
    {
    };

    Coroutines() = default;

    // The host component, created when needed.
    Engine::Ref<CoroutineRunner> Runner();

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    // Stops the routine and clears the caller's handle; an empty handle is ignored (no host is made).
    void StopCoroutine(Engine::RoutineHandle& handle);

private:
    Engine::Ref<CoroutineRunner> _runner;
};

} // namespace Core::Infrastructure
