#pragma once

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/ScreenPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::MVP::Presentation::Services
{
class LevelService;
class SaveLoadService;
} // namespace Game::MVP::Presentation::Services

namespace Game::MVP::Presentation::Presenters
{

// The level's head-up display: fills it from the save record each time the Level window opens, and
// turns its buttons into window moves and board commands through the level service. A restart does
// not reopen the window, so it leaves the texts as they were.
class LevelPresenter final : public ScreenPresenter<Views::LevelView>
{
public:
    using Inject = Engine::Di::Inject<
        Engine::Ref<Views::LevelView>, std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
        std::shared_ptr<Services::SaveLoadService>, std::shared_ptr<Services::LevelService>>;

    LevelPresenter(Engine::Ref<Views::LevelView> view,
                   std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                   std::shared_ptr<Services::SaveLoadService> saveLoadService,
                   std::shared_ptr<Services::LevelService> levelService);

private:
    void EnableOwn() override;
    void DisableOwn() override;
    void OnOpenWindow() override;

    // Gold text, and the shuffle objects hidden; runs on every booster-count event whatever its type.
    void UpdateGoldAndShuffle(Data::Enums::BoosterType type);
    void SettingsButtonHandler();
    void ExitButtonHandler();
    void RestartButtonHandler();
    void CancelButtonHandler();
    void BoosterUsingHandler(Data::Enums::BoosterType type);
    void BoosterBuyingHandler(Data::Enums::BoosterType type);

    void SubscribeBoostersButtons();
    void UnsubscribeBoostersButtons();
    void UpdateLevelText();
    void UpdateBoostersHints();
    void UpdateShuffleObjects(bool isActive);

    std::shared_ptr<Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Services::LevelService> _levelService;
};

} // namespace Game::MVP::Presentation::Presenters
