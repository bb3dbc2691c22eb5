#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Container.h"

#include <memory>

namespace Core::Infrastructure::Composition
{

// The one component of a scene that knows how to wire it.
class SceneCompositionRoot : public Engine::Component
{
public:
    // Wires the scene; the task ends when the wiring is done.
    virtual Engine::Task<> Initialize(std::shared_ptr<Engine::Di::Container> container) = 0;

protected:
    SceneCompositionRoot() = default;
};

} // namespace Core::Infrastructure::Composition
