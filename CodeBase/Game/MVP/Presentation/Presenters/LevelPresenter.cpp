#include "CodeBase/Game/MVP/Presentation/Presenters/LevelPresenter.h"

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

// Removes `method` from the click of `button` unless the button is already gone.
template <class T>
void RemoveClick(const Engine::Ref<Engine::Ui::Button>& button, T* owner, void (T::*method)())
{
    if (Engine::Ui::Button* alive = button.Get())
        alive->OnClick().Remove(owner, method);
}

} // namespace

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
    _levelService->UpdateBoosterCount().Add(this, &LevelPresenter::UpdateGoldAndShuffle);
    _view->SettingsButton()->OnClick().Add(this, &LevelPresenter::SettingsButtonHandler);
    _view->ExitButton()->OnClick().Add(this, &LevelPresenter::ExitButtonHandler);
    _view->RestartButton()->OnClick().Add(this, &LevelPresenter::RestartButtonHandler);
    _view->CancelButton()->OnClick().Add(this, &LevelPresenter::CancelButtonHandler);
    SubscribeBoostersButtons();
}

// Also runs while the view's object is being destroyed: widgets already gone are skipped.
void LevelPresenter::DisableOwn()
{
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

void LevelPresenter::OnOpenWindow()
{
    UpdateLevelText();
    UpdateBoostersHints();
    UpdateGoldAndShuffle(BoosterType::Invalid);
    _view->Show();
}

void LevelPresenter::UpdateGoldAndShuffle(BoosterType /*type*/)
{
    if (!_view)
        return;
    _view->GoldText()->SetText(std::to_string(_saveLoadService->Dto().Gold));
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
    _levelService->PrepareLevelInvoke();
}

void LevelPresenter::CancelButtonHandler()
{
    UpdateShuffleObjects(false);
    _levelService->PrepareForShuffle(false);
}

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
    for (const Engine::Ref<Elements::UiElements::BoosterElement>& button : _view->BoosterButtons())
    {
        button->UseBooster().Add(this, &LevelPresenter::BoosterUsingHandler);
        button->BuyBooster().Add(this, &LevelPresenter::BoosterBuyingHandler);
    }
}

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
    _view->LevelText()->SetText("Level " +
                                std::to_string(Data::SaturatingAdd(_saveLoadService->Dto().Level, 1)));
}

void LevelPresenter::UpdateBoostersHints()
{
    for (const Engine::Ref<Elements::UiElements::BoosterElement>& button : _view->BoosterButtons())
        button->UpdateTexts();
}

void LevelPresenter::UpdateShuffleObjects(bool isActive)
{
    for (const Engine::Ref<Engine::GameObject>& object : _view->ShuffleObjects())
        object->SetActive(isActive);
}

} // namespace Game::MVP::Presentation::Presenters
