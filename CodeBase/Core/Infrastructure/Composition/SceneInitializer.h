#pragma once

#include "Engine/Core/Task.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Core::Infrastructure::Composition
{

// Finds the loaded scenes' single composition root and hands it the container.
class SceneInitializer
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Engine::Di::Container>>;

    // Refuses a missing container with ArgumentNullException("container").
    explicit SceneInitializer(std::shared_ptr<Engine::Di::Container> container);

    // Calls the single root's Initialize and returns its task. Two or more roots, or none, fail here,
    // synchronously, before any root is initialised.
    Engine::Task<> Initialize();

private:
    const std::shared_ptr<Engine::Di::Container> _container;
};

} // namespace Core::Infrastructure::Composition
