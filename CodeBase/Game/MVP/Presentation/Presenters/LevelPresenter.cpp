/*
 * Drives the in-level screen: it copies gold and level from the save record into text widgets and
 * passes clicks and booster events on to the level service or the window machine. The base class
 * calls in through three hooks: EnableOwn wires the events, DisableOwn unwires them, OnOpenWindow
 * refills the texts. The Shuffle booster brings the shuffle objects out; the cancel button and
 * every booster-count event put them away. Each Add has its Remove with the same object and
 * method, so a new subscription needs a line in both hooks.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"

#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/Data/SaturatingMath.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"

#include <string>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{
namespace
{

using Core::Extensions::ArgumentNullException;
using Data::Enums::BoosterType;

// A widget of the view; an unauthored one is broken wiring.
template <class T>
T& Widget(const Views::LevelView& view, const Engine::Ref<T>& widget, const std::string& property)
{
    // The property name goes along so that the widget can be named; it is a string because list
    // entries pass a name built by EntryOf.
    return Core::MVP::Views::RequireWidget(widget, "The level view", view, property);
}

// Removes `method` from the click of `button` unless the button is already gone.
template <class T>
void RemoveClick(const Engine::Ref<Engine::Ui::Button>& button, T* owner, void (T::*method)())
{
    if (Engine::Ui::Button* alive = button.Get())
        alive->OnClick().Remove(owner, method);
}

} // namespace

// The window type goes to the base before anything else. Each service is moved into its member and
// the member is tested, since the parameter is empty after the move.
LevelPresenter::LevelPresenter(Engine::Ref<Views::LevelView> view,
                               std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                               std::shared_ptr<Services::SaveLoadService> saveLoadService,
                               std::shared_ptr<Services::LevelService> levelService)
    : ScreenPresenter(typeid(Shared::Windows::Level))
{
    TakeViewAndWindowFsm(view, std::move(windowFsm));
    _saveLoadService = std::move(saveLoadService);
    ArgumentNullException::ThrowIfNull(_saveLoadService, "saveLoadService");
    _levelService = std::move(levelService);
    ArgumentNullException::ThrowIfNull(_levelService, "levelService");
}

void LevelPresenter::EnableOwn()
{
    // The event hands over a booster type, which is why the handler takes one it doesn't read.
    _levelService->UpdateBoosterCount().Add(this, &LevelPresenter::UpdateGoldAndShuffle);
    const Views::LevelView& view = *_view;
    Widget(view, view.SettingsButton(), "SettingsButton")
        .OnClick()
        .Add(this, &LevelPresenter::SettingsButtonHandler);
    Widget(view, view.ExitButton(), "ExitButton").OnClick().Add(this, &LevelPresenter::ExitButtonHandler);
    Widget(view, view.RestartButton(), "RestartButton")
        .OnClick()
        .Add(this, &LevelPresenter::RestartButtonHandler);
    Widget(view, view.CancelButton(), "CancelButton")
        .OnClick()
        .Add(this, &LevelPresenter::CancelButtonHandler);
    SubscribeBoostersButtons();
}

// Also runs while the view's object is being destroyed: widgets already gone are skipped.
void LevelPresenter::DisableOwn()
{
    // Removed outside the view test: the service is shared and may outlive the view, and would
    // otherwise go on calling this presenter.
    _levelService->UpdateBoosterCount().Remove(this, &LevelPresenter::UpdateGoldAndShuffle);
    if (const Views::LevelView* view = _view.Get())
    {
        RemoveClick(view->SettingsButton(), this, &LevelPresenter::SettingsButtonHandler);
        RemoveClick(view->ExitButton(), this, &LevelPresenter::ExitButtonHandler);
        RemoveClick(view->RestartButton(), this, &LevelPresenter::RestartButtonHandler);
        RemoveClick(view->CancelButton(), this, &LevelPresenter::CancelButtonHandler);
        UnsubscribeBoostersButtons();
    }
}

// The texts are written before Show, so the view doesn't appear with the values of an earlier
// opening.
void LevelPresenter::OnOpenWindow()
{
    UpdateLevelText();
    UpdateBoostersHints();
    // The handler ignores its argument; Invalid merely fills the signature.
    UpdateGoldAndShuffle(BoosterType::Invalid);
    _view->Show();
}

void LevelPresenter::UpdateGoldAndShuffle(BoosterType /*type*/)
{
    // The event comes from the service, not from the view, so it can arrive when the view no
    // longer exists.
    if (!_view)
        return;
    Widget(*_view, _view->GoldText(), "GoldText").SetText(std::to_string(_saveLoadService->Dto().Gold));
    UpdateShuffleObjects(false);
}

void LevelPresenter::SettingsButtonHandler()
{
    _windowFsm->OpenWindow(typeid(Shared::Windows::Settings), false);
}

void LevelPresenter::ExitButtonHandler()
{
    _levelService->BackToMenu();
}

void LevelPresenter::RestartButtonHandler()
{
    // The same call as the menu's play button makes, so a first start and a restart take one path
    // through the level service.
    _levelService->PrepareLevelInvoke();
}

// Undoes both halves of the Shuffle case in BoosterUsingHandler: the objects are hidden and the
// service is told that no shuffle is pending.
void LevelPresenter::CancelButtonHandler()
{
    UpdateShuffleObjects(false);
    _levelService->PrepareForShuffle(false);
}

// Shuffle only opens a waiting state here, which CancelButtonHandler can leave again; the other
// two boosters are handed over in a single call. Any other type, Invalid included, does nothing.
void LevelPresenter::BoosterUsingHandler(BoosterType type)
{
    switch (type)
    {
    case BoosterType::Shuffle:
        UpdateShuffleObjects(true);
        _levelService->PrepareForShuffle(true);
        break;
    case BoosterType::AddContainer:
        _levelService->InvokeUnlockContainer();
        break;
    case BoosterType::BackStep:
        _levelService->InvokeBackStep();
        break;
    default:
        break;
    }
}

void LevelPresenter::BoosterBuyingHandler(BoosterType type)
{
    _levelService->BuyBooster(type);
}

void LevelPresenter::SubscribeBoostersButtons()
{
    const Views::LevelView::BoosterButtonList& buttons = _view->BoosterButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        Elements::UiElements::BoosterElement& button =
            Widget(*_view, buttons[i], Core::MVP::Views::EntryOf("BoosterButtons", i));
        // Both events carry the booster type, so one pair of handlers serves all the buttons.
        button.UseBooster().Add(this, &LevelPresenter::BoosterUsingHandler);
        button.BuyBooster().Add(this, &LevelPresenter::BoosterBuyingHandler);
    }
}

// Reads the view without a test, so it must be called where the view is known to exist, as
// DisableOwn does.
void LevelPresenter::UnsubscribeBoostersButtons()
{
    for (const Engine::Ref<Elements::UiElements::BoosterElement>& button : _view->BoosterButtons())
        if (Elements::UiElements::BoosterElement* alive = button.Get())
        {
            alive->UseBooster().Remove(this, &LevelPresenter::BoosterUsingHandler);
            alive->BuyBooster().Remove(this, &LevelPresenter::BoosterBuyingHandler);
        }
}

void LevelPresenter::UpdateLevelText()
{
    // The saved level counts from 0, so a saved 0 reads "Level 1". The saturating add keeps a
    // level at the top of its range from overflowing.
    Widget(*_view, _view->LevelText(), "LevelText")
        .SetText("Level " + std::to_string(Data::SaturatingAdd(_saveLoadService->Dto().Level, 1)));
}

void LevelPresenter::UpdateBoostersHints()
{
    const Views::LevelView::BoosterButtonList& buttons = _view->BoosterButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        Widget(*_view, buttons[i], Core::MVP::Views::EntryOf("BoosterButtons", i)).UpdateTexts();
}

// Called with true only for the Shuffle booster.
void LevelPresenter::UpdateShuffleObjects(bool isActive)
{
    const Views::LevelView::ObjectList& objects = _view->ShuffleObjects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        Widget(*_view, objects[i], Core::MVP::Views::EntryOf("ShuffleObjects", i)).SetActive(isActive);
}

} // namespace Game::MVP::Presentation::Presenters
