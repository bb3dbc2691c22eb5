/*
 * Binds the shared screen presenter to the Loading window type and its view; opening and closing
 * are left to the base's default show and hide.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/LoadingPresenter.h"

#include "CodeBase/Game/Shared/Windows/Loading.h"

namespace Game::MVP::Presentation::Presenters
{

LoadingPresenter::LoadingPresenter(Engine::Ref<Views::LoadingView> view,
                                   std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm)
    : ScreenPresenter(typeid(Shared::Windows::Loading))
{
    TakeViewAndWindowFsm(view, std::move(windowFsm));
}

} // namespace Game::MVP::Presentation::Presenters
