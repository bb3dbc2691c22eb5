#pragma once

#include "CodeBase/Core/Infrastructure/ICoroutineRunner.h"
#include "Engine/Core/Routine.h"
#include "Engine/Di/Inject.h"

#include <functional>
#include <memory>
#include <string>

namespace Core::Infrastructure
{

// Loads a scene by name through the routine runner and calls back once it is there.
class SceneLoader
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<ICoroutineRunner>>;

    // The runner is stored unchecked.
    explicit SceneLoader(std::shared_ptr<ICoroutineRunner> coroutineRunner);

    // Starts the loading routine; a load cannot be stopped. When `name` is already the active scene,
    // `onLoaded` runs before Load returns; otherwise in the first frame in which the load reports done.
    void Load(const std::string& name, std::function<void()> onLoaded = {});

    // The loading routine (single mode: the new scene replaces every loaded scene).
    Engine::Routine LoadScene(std::string nextScene, std::function<void()> onLoaded = {});

private:
    const std::shared_ptr<ICoroutineRunner> _coroutineRunner;
};

} // namespace Core::Infrastructure
