/*
 * Fills the container with one binding for each long-lived service. Where a binding has several
 * template arguments, the first is the class that is made and the rest are the interfaces it
 * answers to.
 */
#include "CodeBase/Game/Infrastructure/Installers/RootInstaller.h"

#include "CodeBase/Core/Infrastructure/Composition/SceneInitializer.h"
#include "CodeBase/Core/Infrastructure/Coroutines.h"
#include "CodeBase/Core/Infrastructure/SceneLoader.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/Infrastructure/GameFsm/GameStateMachine.h"
#include "CodeBase/Game/Infrastructure/GameFsm/StateFactory.h"
#include "Engine/Di/Container.h"

namespace Game::Infrastructure::Installers
{

void RootInstaller::InstallBindings(Engine::Di::Container& container)
{
    using namespace Core::Infrastructure;
    container.BindSingle<GameFsm::StateFactory, Core::Infrastructure::GameFsm::States::IStatesFactory>();
    container.BindSingle<GameFsm::GameStateMachine, Core::Infrastructure::GameFsm::IGameStateMachine>();
    container.BindSingle<Coroutines, ICoroutineRunner>();
    container.BindSingle<SceneLoader>();
    container.BindSingle<Composition::SceneInitializer>();
    // Both interfaces belong in one call so that they lead to the same object: the main state
    // registers its windows through IWindowResolve, and users of IWindowFsm must work on those
    // same windows.
    container.BindSingle<WindowsFsm::WindowFsm, WindowsFsm::IWindowFsm, WindowsFsm::IWindowResolve>();
}

} // namespace Game::Infrastructure::Installers
