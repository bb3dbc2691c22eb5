/*
 * Runs the settings popup: it slides the panel in on opening, puts it back on closing and links
 * the toggles with the settings service. A player's change goes out through ToggleHandler; values
 * come in with the UpdateSettings event, which UpdateView writes to the toggles. Two fields carry
 * state between calls: _popupPosition, the panel's resting place read at enable, and _cts, the
 * source of the latest slide-in.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/SettingsPresenter.h"

#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/PopupSlide.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "Engine/Core/Log.h"

#include <exception>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{

using Core::Extensions::ArgumentNullException;
using Data::Enums::ToggleType;
using Elements::UiElements::SettingToggle;

namespace
{

// A widget of the view; an unauthored one is broken wiring.
template <class T>
T& Widget(const Views::SettingsView& view, const Engine::Ref<T>& widget, const std::string& property)
{
    return Core::MVP::Views::RequireWidget(widget, "The settings view", view, property);
}

} // namespace

SettingsPresenter::SettingsPresenter(Engine::Ref<Views::SettingsView> view,
                                     std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                                     std::shared_ptr<Services::SettingsService> settingsService)
    : ScreenPresenter(typeid(Shared::Windows::Settings))
{
    TakeViewAndWindowFsm(view, std::move(windowFsm));
    _settingsService = std::move(settingsService);
    ArgumentNullException::ThrowIfNull(_settingsService, "settingsService");
}

void SettingsPresenter::EnableOwn()
{
    _settingsService->UpdateSettings.Add(this, &SettingsPresenter::UpdateView);
    const Views::SettingsView& view = *_view;
    Widget(view, view.CloseButton(), "CloseButton").OnClick().Add(this, &SettingsPresenter::OnClose);
    for (std::size_t i = 0; i < view.Toggles().size(); ++i)
        Widget(view, view.Toggles()[i], Core::MVP::Views::EntryOf("Toggles", i))
            .ToggleChanged()
            .Add(this, &SettingsPresenter::ToggleHandler);
    // Must be read before the first opening: the slide ends at (0, 0), and a position taken then
    // would leave later openings no distance to travel.
    const Engine::Vec3 rest = Widget(view, view.Popup(), "Popup").LocalPosition();
    _popupPosition = {rest.x, rest.y};
}

// Also runs while the view's object is being destroyed: widgets already gone are skipped.
void SettingsPresenter::DisableOwn()
{
    _settingsService->UpdateSettings.Remove(this, &SettingsPresenter::UpdateView);
    if (const Views::SettingsView* view = _view.Get())
    {
        if (Engine::Ui::Button* button = view->CloseButton().Get())
            button->OnClick().Remove(this, &SettingsPresenter::OnClose);
        for (const Engine::Ref<SettingToggle>& toggle : view->Toggles())
            if (SettingToggle* alive = toggle.Get())
                alive->ToggleChanged().Remove(this, &SettingsPresenter::ToggleHandler);
    }
    // Released, never cancelled: a running slide-in goes on.
    if (_cts)
    {
        // The running slide has its own shared pointer to the source, so dropping this one doesn't
        // destroy it under the slide.
        _cts->Dispose();
        _cts.reset();
    }
}

void SettingsPresenter::OnOpenWindow()
{
    _view->Show();
    ShowPopupAsync().Forget();
}

void SettingsPresenter::OnCloseWindow()
{
    _view->Hide();
    // A slide-in starts from wherever the panel stands, hence the return to the resting place for
    // the next opening.
    if (Engine::Transform* popup = _view->Popup().Get())
        popup->SetLocalPosition({_popupPosition.x, _popupPosition.y, 0.0f});
}

// Only asks the window machine. Hiding follows from its closed event through OnCloseWindow, so a
// close requested elsewhere takes the same path.
void SettingsPresenter::OnClose()
{
    _windowFsm->CloseWindow(typeid(Shared::Windows::Settings));
}

void SettingsPresenter::UpdateView(const Data::SaveDto& dto)
{
    if (!_view)
        return;
    const Views::SettingsView::ToggleList& toggles = _view->Toggles();
    for (std::size_t i = 0; i < toggles.size(); ++i)
    {
        SettingToggle& toggle = Widget(*_view, toggles[i], Core::MVP::Views::EntryOf("Toggles", i));
        // Toggles are matched by type, not by place in the list, so their order in the view is
        // free.
        switch (toggle.Type())
        {
        case ToggleType::Sound:
            toggle.SetValue(dto.IsSoundOn);
            break;
        case ToggleType::Music:
            toggle.SetValue(dto.IsMusicOn);
            break;
        case ToggleType::Vibration:
            toggle.SetValue(dto.IsVibrationOn);
            break;
        // Leaves the method, not just the switch: toggles before this one are already written,
        // those after it keep their values.
        default:
            Engine::Log::Info("Wrong Toggle Type!");
            return;
        }
    }
}

void SettingsPresenter::ToggleHandler(ToggleType type, bool isOn)
{
    _settingsService->ChangeSetting(type, isOn);
}

Engine::Task<> SettingsPresenter::ShowPopupAsync()
{
    // Called for its check alone; a missing animation is caught before _cts is replaced.
    Widget(*_view, _view->Animation(), "Animation");
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    // An earlier source is let go without a cancel; its own slide disposes of it on ending.
    _cts = source;
    // A later opening may have replaced the source; that one stays.
    return SlidePopupIn(
        _view->Popup(), _view->Animation(), std::move(source),
        [self = weak_from_this()](const std::shared_ptr<Engine::CancellationTokenSource>& ended)
        {
            // If opening B replaces the source of A while A still slides, A's end finds B's source
            // here and leaves it, and B's end clears it. The weak pointer keeps a running slide
            // from prolonging the presenter's life.
            if (const auto presenter = self.lock(); presenter && presenter->_cts == ended)
                presenter->_cts.reset();
        });
}

} // namespace Game::MVP::Presentation::Presenters
