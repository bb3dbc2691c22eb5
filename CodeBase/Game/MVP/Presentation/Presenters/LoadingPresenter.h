/*
 * Adds only a constructor to the shared screen presenter, whose default hooks do the showing and
 * hiding.
 */
#pragma once

#include "CodeBase/Game/MVP/Presentation/Presenters/ScreenPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "Engine/Di/Inject.h"

namespace Game::MVP::Presentation::Presenters
{

// Shows the loading view while the Loading window is open.
class LoadingPresenter final : public ScreenPresenter<Views::LoadingView>
{
public:
    using Inject = Engine::Di::Inject<Engine::Ref<Views::LoadingView>,
                                      std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>>;

    // Refuses a null view first, then a null window machine. The parameters match the Inject list
    // in type and order.
    LoadingPresenter(Engine::Ref<Views::LoadingView> view,
                     std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm);
};

} // namespace Game::MVP::Presentation::Presenters
