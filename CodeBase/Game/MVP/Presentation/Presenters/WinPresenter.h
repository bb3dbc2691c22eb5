#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/ScreenPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game::Ads
{
class AdService;
}

namespace Game::MVP::Presentation::Services
{
class LevelService;
class SaveLoadService;
} // namespace Game::MVP::Presentation::Services

namespace Game::MVP::Presentation::Presenters
{

// The popup over a won level. When the Win window opens it writes the level just won into the header
// template (every "_n"), the configured reward into the reward label, shows the view and slides the
// panel in from wherever it stands to (0, 0); when it closes, the view hides and the panel is put back
// at its rest position (as recorded at Enable), a running slide carrying on on the hidden panel.
// Continue closes Win, sets the just-won mark, goes back to the menu and then has the advert service
// count a finished level.
//
// The slide-in is a fire-and-forget task that follows neither the presenter's nor the view's lifetime:
// it touches the panel only while the panel exists and the presenter only while it is still owned.
class WinPresenter final : public ScreenPresenter<Views::WinView>,
                           public std::enable_shared_from_this<WinPresenter>
{
public:
    using Inject = Engine::Di::Inject<
        Engine::Ref<Views::WinView>, std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
        std::shared_ptr<const Data::Settings::GameSettings>, std::shared_ptr<Services::SaveLoadService>,
        std::shared_ptr<Services::LevelService>, std::shared_ptr<Ads::AdService>>;

    // The game settings are not tested with the collaborators; they are read last, for the reward.
    WinPresenter(Engine::Ref<Views::WinView> view,
                 std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                 std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                 std::shared_ptr<Services::SaveLoadService> saveLoadService,
                 std::shared_ptr<Services::LevelService> levelService,
                 std::shared_ptr<Ads::AdService> adService);

private:
    void EnableOwn() override;
    void DisableOwn() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

    void ContinueButtonHandler();
    void UpdateTexts();
    Engine::Task<> ShowAnimationAsync();

    std::shared_ptr<Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Services::LevelService> _levelService;
    std::shared_ptr<Ads::AdService> _adService;
    const std::string _separator;
    std::string _headerText;
    std::int32_t _goldCount = 0;
    Engine::Vec2 _popupPosition;
    // The latest slide-in's source, shared with that run; empty when none runs.
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
};

} // namespace Game::MVP::Presentation::Presenters
