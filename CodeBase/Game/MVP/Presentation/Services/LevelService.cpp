/*
 * Translates calls from the screens into window moves, stock changes in the save service and
 * events for the listeners. A stock change is made before its event is raised, so handlers that
 * run inside the raise read the new count.
 */
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"

#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Win.h"

#include <typeindex>

namespace Game::MVP::Presentation::Services
{

using Data::Enums::BoosterType;

LevelService::LevelService(std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                           std::shared_ptr<SaveLoadService> saveLoadService)
    : _windowFsm(std::move(windowFsm)), _saveLoadService(std::move(saveLoadService))
{
}

void LevelService::PrepareLevelInvoke()
{
    _windowFsm->CloseWindow(typeid(Shared::Windows::Menu));
    // Handlers finish inside this call, so their work for the new level is done before the Level
    // window opens.
    _prepareLevel.Raise();
    _windowFsm->OpenWindow(typeid(Shared::Windows::Level), true);
}

void LevelService::BackToMenu()
{
    _windowFsm->CloseWindow();
    _windowFsm->OpenWindow(typeid(Shared::Windows::Menu), true);
}

void LevelService::WinLevel()
{
    _windowFsm->OpenWindow(typeid(Shared::Windows::Win), false);
}

void LevelService::InvokeUpdateBoosterCount(BoosterType type)
{
    _saveLoadService->SaveBoosters(type);
    _updateBoosterCount.Raise(type);
}

void LevelService::BuyBooster(BoosterType type)
{
    if (_saveLoadService->TryBuyBooster(type))
        _updateBoosterCount.Raise(type);
}

void LevelService::InvokeFinishShuffle(bool isShuffled)
{
    if (isShuffled)
        _saveLoadService->SaveBoosters(BoosterType::Shuffle);
    // Raised even when nothing was shuffled: the stock is unchanged then, but listeners leave
    // shuffle mode on this event.
    _updateBoosterCount.Raise(BoosterType::Shuffle);
}

void LevelService::PrepareForShuffle(bool isPrepare)
{
    _prepareShuffle.Raise(isPrepare);
}

void LevelService::InvokeUnlockContainer()
{
    _unlockContainer.Raise();
}

void LevelService::InvokeBackStep()
{
    _backLastStep.Raise();
}

} // namespace Game::MVP::Presentation::Services
