/*
 * Waits for two independent reports, the minimum loading time and the save file's load, before
 * leaving the loading screen. Whichever report arrives checks whether the other side has finished:
 * the first finds it unfinished and does nothing, the second moves on. The order of arrival
 * therefore doesn't matter, and a flag keeps the move from happening twice.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/GamePlayManager.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "CodeBase/Game/MVP/Presentation/Services/TimerService.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"

namespace Game::MVP::Presentation::Presenters
{

using Core::Extensions::ArgumentNullException;
using Data::Enums::CallbackType;

GamePlayManager::GamePlayManager(std::shared_ptr<Services::SaveLoadService> saveLoadService,
                                 std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                                 std::shared_ptr<Services::TimerService> timerService,
                                 std::shared_ptr<Services::SettingsService> settingsService,
                                 std::shared_ptr<Ads::AdService> adService)
    : _saveLoadService(std::move(saveLoadService)), _timerService(std::move(timerService)),
      _settingsService(std::move(settingsService)), _adService(std::move(adService)),
      _windowFsm(std::move(windowFsm))
{
    // The fields are tested, not the parameters, which were emptied by the moves above.
    ArgumentNullException::ThrowIfNull(_saveLoadService, "saveLoadService");
    ArgumentNullException::ThrowIfNull(_timerService, "timerService");
    ArgumentNullException::ThrowIfNull(_windowFsm, "windowFsm");
    ArgumentNullException::ThrowIfNull(_settingsService, "settingsService");
    ArgumentNullException::ThrowIfNull(_adService, "adService");
}

void GamePlayManager::Initialize()
{
    _windowFsm->OpenWindow(typeid(Shared::Windows::Loading), true);
    // The timer starts first, so a load that ends inside its call finds the timer still running.
    const auto report = [weak = weak_from_this()](CallbackType type)
    {
        if (const std::shared_ptr<GamePlayManager> manager = weak.lock())
            manager->OnHandleCallback(type);
    };
    // The weak handle works only if a shared_ptr already owns this manager when Initialize runs;
    // otherwise it is empty and both reports are dropped. Both tasks are started without being
    // awaited, so they overlap.
    _timerService->StartTimerAsync(report).Forget();
    _saveLoadService->TryLoadDataAsync(report).Forget();
}

void GamePlayManager::OnHandleCallback(CallbackType callbackType)
{
    switch (callbackType)
    {
    case CallbackType::Timer:
        // If the timer ends while the load is still running, nothing happens here and the Loading
        // case below makes the move later.
        if (_saveLoadService->IsLoadingFinish())
            GoOn();
        break;
    case CallbackType::Loading:
        if (_timerService->IsTimerFinish())
            GoOn();
        break;
    default:
        break;
    }
}

void GamePlayManager::GoOn()
{
    // When both sides count as finished before either report is handled, both reports pass their
    // test, and the second one stops here.
    if (_isDone)
        return;
    // Set before the calls below, so a report that arrives inside one of them cannot start the
    // move again.
    _isDone = true;
    _windowFsm->CloseWindow(typeid(Shared::Windows::Loading));
    _windowFsm->OpenWindow(typeid(Shared::Windows::Menu), true);
    _settingsService->ApplySettings();
    _adService->CheckAdShowing(false);
}

} // namespace Game::MVP::Presentation::Presenters
