#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowFsm.h"
#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "Engine/Di/Inject.h"
#include "Engine/Events/Event.h"

#include <memory>

namespace Game::MVP::Presentation::Services
{

class SaveLoadService;

// The hub between the screens and the board: the window moves of a level, the head-up display's
// booster commands passed to the board as events, boosters taken from the stock or bought, and the
// just-won mark the menu reads once when it reopens after a win. Events are raised synchronously.
class LevelService final
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
                                      std::shared_ptr<SaveLoadService>>;

    LevelService(std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                 std::shared_ptr<SaveLoadService> saveLoadService);

    // Closes the menu, has the board deal a new board (PrepareLevel), then opens the level in history.
    void PrepareLevelInvoke();
    // Goes back one window, then opens the menu in history (a no-op when it is already current).
    void BackToMenu();
    // Opens the win popup outside history.
    void WinLevel();

    void SetWinLevelInfo(bool isWin) noexcept { _isWinLastLevel = isWin; }
    bool IsWinLastLevel() const noexcept { return _isWinLastLevel; }

    // Takes one booster of `type` from the stock, then announces it.
    void InvokeUpdateBoosterCount(Data::Enums::BoosterType type);
    // Buys a pack of `type`; announces it only when the purchase happened.
    void BuyBooster(Data::Enums::BoosterType type);
    // Ends a shuffle attempt: takes one shuffle only when the container was shuffled; always announces.
    void InvokeFinishShuffle(bool isShuffled);
    void PrepareForShuffle(bool isPrepare);
    void InvokeUnlockContainer();
    void InvokeBackStep();

    Engine::Event<>& PrepareLevel() noexcept { return _prepareLevel; }
    Engine::Event<bool>& PrepareShuffle() noexcept { return _prepareShuffle; }
    Engine::Event<>& UnlockContainer() noexcept { return _unlockContainer; }
    Engine::Event<>& BackLastStep() noexcept { return _backLastStep; }
    // The stock of the kind, or the gold, may have changed; also ends the display of shuffle mode.
    Engine::Event<Data::Enums::BoosterType>& UpdateBoosterCount() noexcept { return _updateBoosterCount; }

private:
    std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> _windowFsm;
    std::shared_ptr<SaveLoadService> _saveLoadService;
    bool _isWinLastLevel = false;
    Engine::Event<> _prepareLevel;
    Engine::Event<bool> _prepareShuffle;
    Engine::Event<> _unlockContainer;
    Engine::Event<> _backLastStep;
    Engine::Event<Data::Enums::BoosterType> _updateBoosterCount;
};

} // namespace Game::MVP::Presentation::Services
