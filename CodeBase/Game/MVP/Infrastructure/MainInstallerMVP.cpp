/*
 * Registers what the main scene resolves from its container, working from the counts, prefabs and
 * view references held in the authored data. Pools, services and models are shared, presenters are
 * made per request, and the views are bound as objects that already exist. The authored data is
 * read at the moment of binding, so Setup has to come before InstallBindings; a later Setup would
 * not be picked up here.
 */
#include "CodeBase/Game/MVP/Infrastructure/MainInstallerMVP.h"

#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"
#include "CodeBase/Game/MVP/Presentation/Models/MenuModel.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/GamePlayManager.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/GridPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/LoadingPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/MenuPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/SettingsPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/WinPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "CodeBase/Game/MVP/Presentation/Services/TimerService.h"
#include "Engine/Ads/IAdNetwork.h"
#include "Engine/Audio/AudioRegistry.h"

namespace Game::MVP::Infrastructure
{

using namespace Presentation;

void MainInstallerMVP::InstallBindings(Engine::Di::Container& container)
{
    BindPools(container);
    BindServices(container);
    BindModels(container);
    BindPresenter(container);
    BindView(container);
    // Its constructor takes the save, timer, settings and advert services, which are bound as
    // singles above, so it works on the same objects as their other users.
    container.BindSingle<Presenters::GamePlayManager>();
}

void MainInstallerMVP::BindPools(Engine::Di::Container& container)
{
    // Each pool is given its authored count, its template and the group name that its own pool
    // type declares. A count that was never authored is 0 and is passed on as it stands.
    container.BindMemoryPool<Pools::GridElementView, Pools::GridElementView::Pool>(
        _authored.GridElementsPoolCount, _authored.GridElementPrefab,
        Pools::GridElementView::Pool::GROUP_NAME);
    container.BindMemoryPool<Pools::GameElementView, Pools::GameElementView::Pool>(
        _authored.GameElementsPoolCount, _authored.GameElementPrefab,
        Pools::GameElementView::Pool::GROUP_NAME);
    container.BindMemoryPool<Pools::MapElementView, Pools::MapElementView::Pool>(
        _authored.MapElementsPoolCount, _authored.MapElementView, Pools::MapElementView::Pool::GROUP_NAME);
}

void MainInstallerMVP::BindServices(Engine::Di::Container& container)
{
    // Single bindings matter for services that carry events: the grid presenter both listens to
    // LevelService and reports back through it, so a second instance would cut it off from the
    // rest.
    container.BindSingle<Ads::AdService>();
    container.BindSingle<Services::SaveLoadService>();
    container.BindSingle<Services::TimerService>();
    container.BindSingle<Services::LevelService>();
    container.BindSingle<Services::SettingsService>();
}

void MainInstallerMVP::BindModels(Engine::Di::Container& container)
{
    container.BindSingle<Models::MenuModel>();
    // The board model holds the current deal, so everyone who reads it must get this one object.
    container.BindSingle<Models::GridModel>();
}

void MainInstallerMVP::BindPresenter(Engine::Di::Container& container)
{
    // A presenter holds state for the one view it serves, such as the grid presenter's selection
    // and undo steps, hence a new object per request.
    container.BindTransient<Presenters::LoadingPresenter>();
    container.BindTransient<Presenters::MenuPresenter>();
    container.BindTransient<Presenters::SettingsPresenter>();
    container.BindTransient<Presenters::LevelPresenter>();
    container.BindTransient<Presenters::GridPresenter>();
    container.BindTransient<Presenters::WinPresenter>();
}

void MainInstallerMVP::BindView(Engine::Di::Container& container)
{
    container.BindInstance(_authored.LoadingView);
    container.BindInstance(_authored.MenuView);
    container.BindInstance(_authored.SettingsView);
    container.BindInstance(_authored.LevelView);
    container.BindInstance(_authored.GridView);
    container.BindInstance(_authored.WinView);
}

} // namespace Game::MVP::Infrastructure
