/*
 * Runs the win popup through four hooks: enabling records the header template and the panel's rest
 * position, opening fills the labels and starts the slide, closing restores the panel, and
 * disabling unhooks the button. Enable has to come before the first open, because the texts and
 * the restored position come from what it recorded. The presenter and the running slide share one
 * cancellation source, and comparing that pointer tells a finished slide whether it is still the
 * latest one.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/WinPresenter.h"

#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/Ads/AdService.h"
#include "CodeBase/Game/Elements/UiElements/TextTemplate.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/PopupSlide.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/Shared/Windows/Win.h"

#include <exception>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{

using Core::Extensions::ArgumentNullException;

namespace
{

// A widget of the view; an unauthored one is broken wiring.
template <class T> T& Widget(const Views::WinView& view, const Engine::Ref<T>& widget, const char* property)
{
    return Core::MVP::Views::RequireWidget(widget, "The win view", view, property);
}

} // namespace

WinPresenter::WinPresenter(Engine::Ref<Views::WinView> view,
                           std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                           std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                           std::shared_ptr<Services::SaveLoadService> saveLoadService,
                           std::shared_ptr<Services::LevelService> levelService,
                           std::shared_ptr<Ads::AdService> adService)
    : ScreenPresenter(typeid(Shared::Windows::Win)), _separator("_n")
{
    TakeViewAndWindowFsm(view, std::move(windowFsm));
    _saveLoadService = std::move(saveLoadService);
    // The member is tested, not the parameter, since the move has just emptied the parameter.
    ArgumentNullException::ThrowIfNull(_saveLoadService, "saveLoadService");
    _levelService = std::move(levelService);
    ArgumentNullException::ThrowIfNull(_levelService, "levelService");
    _adService = std::move(adService);
    ArgumentNullException::ThrowIfNull(_adService, "adService");
    if (!gameSettings)
        throw Core::Extensions::NullReferenceException("The win screen needs the game settings for the "
                                                       "level's gold reward; bind them in the installers");
    _goldCount = gameSettings->LevelSettings().GoldReward();
}

void WinPresenter::EnableOwn()
{
    const Views::WinView& view = *_view;
    Widget(view, view.ContinueButton(), "ContinueButton")
        .OnClick()
        .Add(this, &WinPresenter::ContinueButtonHandler);
    // UpdateTexts overwrites the label, marks included, so the template is kept here and each fill
    // starts from it: "Level _n" gives "Level 5" on one opening and can still give "Level 6" on
    // the next.
    _headerText = Widget(view, view.HeaderText(), "HeaderText").GetText();
    const Engine::Vec3 rest = Widget(view, view.Popup(), "Popup").LocalPosition();
    _popupPosition = {rest.x, rest.y};
}

// Also runs while the view's object is being destroyed: widgets already gone are skipped.
void WinPresenter::DisableOwn()
{
    if (const Views::WinView* view = _view.Get())
        if (Engine::Ui::Button* button = view->ContinueButton().Get())
            button->OnClick().Remove(this, &WinPresenter::ContinueButtonHandler);
    // Released, never cancelled: a running slide-in goes on.
    if (_cts)
    {
        _cts->Dispose();
        _cts.reset();
    }
}

void WinPresenter::OnOpenWindow()
{
    // The texts are written before the view is shown, so the popup does not appear with the
    // numbers of an earlier win.
    UpdateTexts();
    _view->Show();
    ShowAnimationAsync().Forget();
}

void WinPresenter::OnCloseWindow()
{
    _view->Hide();
    if (Engine::Transform* popup = _view->Popup().Get())
        popup->SetLocalPosition({_popupPosition.x, _popupPosition.y, 0.0f});
}

void WinPresenter::ContinueButtonHandler()
{
    // The popup is closed by its type first, so the untyped CloseWindow inside BackToMenu does not
    // have to deal with it. The mark is set before BackToMenu because the menu reads it while
    // reopening; set afterwards, it would be missed.
    _windowFsm->CloseWindow(typeid(Shared::Windows::Win));
    _levelService->SetWinLevelInfo(true);
    _levelService->BackToMenu();
    _adService->CheckAdShowing(true);
}

void WinPresenter::UpdateTexts()
{
    // The win has already raised the level: the header shows the number the level screen showed.
    Widget(*_view, _view->HeaderText(), "HeaderText")
        .SetText(Elements::UiElements::TextTemplate::Fill(_headerText, _separator,
                                                          std::to_string(_saveLoadService->Dto().Level)));
    // This is the configured reward, not a difference between two balances.
    Widget(*_view, _view->GoldRewardText(), "GoldRewardText").SetText(std::to_string(_goldCount));
}

Engine::Task<> WinPresenter::ShowAnimationAsync()
{
    // Asked for before the source is made, so a failure here leaves _cts naming the earlier run.
    Widget(*_view, _view->Animation(), "Animation");
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    _cts = source;
    // A later opening may have replaced the source; that one stays.
    return SlidePopupIn(
        _view->Popup(), _view->Animation(), std::move(source),
        [self = weak_from_this()](const std::shared_ptr<Engine::CancellationTokenSource>& ended)
        {
            // If opening B replaces the source of a running slide A, the end of A finds B in _cts
            // and leaves it, and the end of B clears it. The weak pointer keeps the slide from
            // prolonging the presenter's life.
            if (const auto presenter = self.lock(); presenter && presenter->_cts == ended)
                presenter->_cts.reset();
        });
}

} // namespace Game::MVP::Presentation::Presenters
