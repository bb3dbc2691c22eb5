#pragma once

#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Data/SaveDto.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/ScreenPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "Engine/Core/Cancellation.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Inject.h"

#include <memory>

namespace Game::MVP::Presentation::Services
{
class SettingsService;
}

namespace Game::MVP::Presentation::Presenters
{

// The settings popup: shown when the Settings window opens, its panel sliding in from wherever it
// stands to (0, 0); hidden with the panel put back at its rest position (as recorded at Enable) when
// the window closes. A slide still running then carries on moving the hidden panel. The switch widgets
// are set from the save record when the settings service applies the settings, not on opening, and
// every change of a widget goes to the settings service.
//
// The slide-in is a fire-and-forget task that follows neither the presenter's nor the view's lifetime:
// it touches the panel only while the panel exists and the presenter only while it is still owned.
class SettingsPresenter final : public ScreenPresenter<Views::SettingsView>,
                                public std::enable_shared_from_this<SettingsPresenter>
{
public:
    using Inject = Engine::Di::Inject<Engine::Ref<Views::SettingsView>,
                                      std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
                                      std::shared_ptr<Services::SettingsService>>;

    SettingsPresenter(Engine::Ref<Views::SettingsView> view,
                      std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                      std::shared_ptr<Services::SettingsService> settingsService);

private:
    void EnableOwn() override;
    void DisableOwn() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

    void OnClose();
    // Sets the widgets in order; a widget of no known switch logs "Wrong Toggle Type!" and ends the walk.
    void UpdateView(const Data::SaveDto& dto);
    void ToggleHandler(Data::Enums::ToggleType type, bool isOn);
    Engine::Task<> ShowPopupAsync();

    std::shared_ptr<Services::SettingsService> _settingsService;
    Engine::Vec2 _popupPosition;
    // The latest slide-in's source, shared with that run; empty when none runs.
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
};

} // namespace Game::MVP::Presentation::Presenters
