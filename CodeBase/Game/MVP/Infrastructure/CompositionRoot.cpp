/*
 * Starts the main scene by running its dependency-injection context and then pairing six views
 * with their presenters through one shared container. The context has to run first, because the
 * container used for the pairing is fetched from it afterwards. Nothing here waits, so the
 * returned task is only there to satisfy the base class signature.
 */
#include "CodeBase/Game/MVP/Infrastructure/CompositionRoot.h"

#include "CodeBase/Core/Extensions/ContainerExtensions.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/GridPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LoadingPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/MenuPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/SettingsPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/WinPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"

namespace Game::MVP::Infrastructure
{

using Core::Extensionst::ContainerExtensions;
using namespace Presentation;

Engine::Task<> CompositionRoot::Initialize(std::shared_ptr<Engine::Di::Container>)
{
    _sceneContext->Run();
    // The shared pointer is kept in a field, so the container lives at least as long as this root
    // and the reference taken below stays valid through the six calls.
    _sceneContainer = _sceneContext->GetContainer();
    Engine::Di::Container& container = *_sceneContainer;
    // The container is passed to each call, so the bindings for these view and presenter types
    // must exist by now.
    ContainerExtensions::ConstructView<Views::LoadingView, Presenters::LoadingPresenter>(container);
    ContainerExtensions::ConstructView<Views::MenuView, Presenters::MenuPresenter>(container);
    ContainerExtensions::ConstructView<Views::SettingsView, Presenters::SettingsPresenter>(container);
    ContainerExtensions::ConstructView<Views::LevelView, Presenters::LevelPresenter>(container);
    ContainerExtensions::ConstructView<Views::GridView, Presenters::GridPresenter>(container);
    ContainerExtensions::ConstructView<Views::WinView, Presenters::WinPresenter>(container);
    return Engine::CompletedTask();
}

} // namespace Game::MVP::Infrastructure
