#include "CodeBase/Game/Infrastructure/GameFsm/States/MainState.h"

#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Engine/Core/Runtime.h"

namespace Game::Infrastructure::GameFsm::States
{

MainState::MainState(std::shared_ptr<Core::Infrastructure::SceneLoader> sceneLoader,
                     std::shared_ptr<Core::Infrastructure::Composition::SceneInitializer> sceneInitializer,
                     std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowResolve> windowResolve)
    : _sceneLoader(std::move(sceneLoader)), _sceneInitializer(std::move(sceneInitializer)),
      _windowResolve(std::move(windowResolve))
{
}

void MainState::OnEnter()
{
    PreparedWindows();
    _sceneLoader->Load(ToString(Scene), [this] { OnLoaded(); });
}

void MainState::PreparedWindows()
{
    _windowResolve->CleanUp();
    _windowResolve->Set<Shared::Windows::Loading>();
    _windowResolve->Set<Shared::Windows::Menu>();
    _windowResolve->Set<Shared::Windows::Settings>();
    _windowResolve->Set<Shared::Windows::Level>();
    _windowResolve->Set<Shared::Windows::Win>();
}

// The composition's task is not awaited. A scene that cannot be composed ends the start-up: the
// error becomes the runtime's fatal error, on which the host ends the program with its message.
void MainState::OnLoaded()
{
    try
    {
        _sceneInitializer->Initialize().Forget();
    }
    catch (...)
    {
        Engine::Runtime::Current().ReportFatal(std::current_exception(), "Composing \"" + ToString(Scene) + "\"");
    }
}

} // namespace Game::Infrastructure::GameFsm::States
