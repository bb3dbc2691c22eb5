/*
 * Joins three services into the last step of the start-up. Entering the state refills the window
 * registry and then asks the scene loader for the main scene; the loader's callback starts the
 * scene initializer. The windows are registered before the load is requested, so they are in place
 * whenever the callback runs.
 */
#pragma once

#include "CodeBase/Core/Infrastructure/Composition/SceneInitializer.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/IState.h"
#include "CodeBase/Core/Infrastructure/SceneLoader.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowResolve.h"
#include "CodeBase/Game/Infrastructure/GameFsm/ScenesEnum.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::Infrastructure::GameFsm::States
{

// Registers the five windows, loads the main scene and, once it is loaded, runs its composition root.
class MainState final : public Core::Infrastructure::GameFsm::States::IState
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Core::Infrastructure::SceneLoader>,
                                      std::shared_ptr<Core::Infrastructure::Composition::SceneInitializer>,
                                      std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowResolve>>;

    static constexpr ScenesEnum Scene = ScenesEnum::MainScene;

    MainState(std::shared_ptr<Core::Infrastructure::SceneLoader> sceneLoader,
              std::shared_ptr<Core::Infrastructure::Composition::SceneInitializer> sceneInitializer,
              std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowResolve> windowResolve);

    // The callback given to the loader captures `this`, so the state must stay alive until the
    // load has finished.
    void OnEnter() override;
    void OnExit() override {}

private:
    void PreparedWindows();
    // Catches what the initializer throws and hands it to the runtime, so that no exception
    // escapes into the loader's callback.
    void OnLoaded();

    std::shared_ptr<Core::Infrastructure::SceneLoader> _sceneLoader;
    std::shared_ptr<Core::Infrastructure::Composition::SceneInitializer> _sceneInitializer;
    std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowResolve> _windowResolve;
};

} // namespace Game::Infrastructure::GameFsm::States
