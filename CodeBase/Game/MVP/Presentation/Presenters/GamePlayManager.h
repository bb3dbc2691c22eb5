#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowFsm.h"
#include "CodeBase/Game/Data/Enums/CallbackType.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::Ads
{
class AdService;
}

namespace Game::MVP::Presentation::Services
{
class SaveLoadService;
class SettingsService;
class TimerService;
} // namespace Game::MVP::Presentation::Services

namespace Game::MVP::Presentation::Presenters
{

// Runs the start-up inside the main scene: opens the loading window, starts the minimum loading time
// and then the save file's load, and on the later of the two reports, exactly once, leaves the
// loading screen for the menu, applies the stored switches and lets the advert service decide on the
// banner. The reports reach it through weak handles: a manager released meanwhile is not touched.
class GamePlayManager final : public Engine::IInitializable,
                              public std::enable_shared_from_this<GamePlayManager>
{
public:
    using Inject =
        Engine::Di::Inject<std::shared_ptr<Services::SaveLoadService>,
                           std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
                           std::shared_ptr<Services::TimerService>,
                           std::shared_ptr<Services::SettingsService>, std::shared_ptr<Ads::AdService>>;

    // Tests in the order saveLoadService, timerService, windowFsm, settingsService, adService.
    GamePlayManager(std::shared_ptr<Services::SaveLoadService> saveLoadService,
                    std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                    std::shared_ptr<Services::TimerService> timerService,
                    std::shared_ptr<Services::SettingsService> settingsService,
                    std::shared_ptr<Ads::AdService> adService);

    void Initialize() override;

private:
    void OnHandleCallback(Data::Enums::CallbackType callbackType);
    void GoOn();

    std::shared_ptr<Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Services::TimerService> _timerService;
    std::shared_ptr<Services::SettingsService> _settingsService;
    std::shared_ptr<Ads::AdService> _adService;
    std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> _windowFsm;
    bool _isDone = false;
};

} // namespace Game::MVP::Presentation::Presenters
