/*
 * Combines the level settings, the save record and the booster-count event into one button's look
 * and its tap requests. UpdateTexts decides the lock state and fills the widgets, then calls
 * UpdateState, which the event calls too; UpdateState has UpdateCount copy the stock into _count.
 * InvokeClick judges a tap by that stored lock state and stock and doesn't read the save record
 * again. Construct must come before UpdateTexts.
 */
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"

#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/Data/SaturatingMath.h"
#include "CodeBase/Game/Elements/UiElements/TextTemplate.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"

#include <utility>

namespace Game::Elements::UiElements
{

using Data::Enums::BoosterType;

namespace
{

// A widget of the button; an unauthored one is broken wiring.
template <class T>
T& Widget(const BoosterElement& booster, const Engine::Ref<T>& widget, const char* property)
{
    return Core::MVP::Views::RequireWidget(widget, "The booster button", booster, property);
}

} // namespace

BoosterElement::BoosterElement() : _unlockText("Unlock at\n_n level"), _separator("_n") {}

void BoosterElement::Construct(std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                               std::shared_ptr<MVP::Presentation::Services::SaveLoadService> saveLoadService,
                               std::shared_ptr<MVP::Presentation::Services::LevelService> levelService)
{
    if (!gameSettings || !levelService)
        throw Core::Extensions::NullReferenceException(
            "The booster button '" + GetGameObject().Name() +
            "' was injected without the game settings or the level service; bind both in the scene's "
            "installers");
    // Points at the level settings but shares ownership of the whole GameSettings object, so the
    // part can't outlive what contains it.
    _levelSettings =
        std::shared_ptr<const Data::Settings::LevelSettings>(gameSettings, &gameSettings->LevelSettings());
    _saveLoadService = std::move(saveLoadService);
    _levelService = std::move(levelService);
    _levelService->UpdateBoosterCount().Add(this, &BoosterElement::UpdateState);
}

void BoosterElement::SetButton(Engine::Ref<Engine::Ui::Button> button)
{
    // Before Awake only the reference is stored and Awake subscribes; subscribing here as well
    // would make one tap raise two requests. Afterwards the old button is released first, so it no
    // longer triggers this one.
    if (_awoken)
        if (Engine::Ui::Button* old = _button.Get())
            old->OnClick().Remove(this, &BoosterElement::InvokeClick);
    _button = button;
    if (_awoken)
        if (Engine::Ui::Button* added = _button.Get())
            added->OnClick().Add(this, &BoosterElement::InvokeClick);
}

void BoosterElement::Awake()
{
    _awoken = true;
    if (Engine::Ui::Button* button = _button.Get())
        button->OnClick().Add(this, &BoosterElement::InvokeClick);
}

void BoosterElement::OnDestroy()
{
    if (_levelService)
        _levelService->UpdateBoosterCount().Remove(this, &BoosterElement::UpdateState);
    if (Engine::Ui::Button* button = _button.Get())
        button->OnClick().Remove(this, &BoosterElement::InvokeClick);
}

void BoosterElement::UpdateTexts()
{
    if (!_levelSettings)
        throw Core::Extensions::NullReferenceException("The booster button '" + GetGameObject().Name() +
                                                       "' was refreshed before it was injected");
    const Data::Settings::BoosterSetting* setting = nullptr;
    // The first setting of this type wins; later duplicates are ignored.
    for (const Data::Settings::BoosterSetting& candidate : _levelSettings->BoosterSettings())
        if (candidate.Type() == _type)
        {
            setting = &candidate;
            break;
        }
    if (!setting)
        return;

    // The level shown to the player is Level + 1: UnlockLevel N unlocks on the level shown as N.
    _isUnlock = Data::SaturatingAdd(_saveLoadService->Dto().Level, 1) >= setting->UnlockLevel();
    // With an unlock level of 5, a locked button's hint reads "Unlock at", a line break, then "5
    // level"; an unlocked one shows its type's name.
    Widget(*this, _hintText, "HintText")
        .SetText(_isUnlock
                     ? Data::Enums::ToString(_type)
                     : TextTemplate::Fill(_unlockText, _separator, std::to_string(setting->UnlockLevel())));
    Widget(*this, _lockSprite, "LockSprite").GetGameObject().SetActive(!_isUnlock);
    Widget(*this, _icon, "Icon").SetActive(_isUnlock);
    // While locked, the count and price objects keep the state they had, as UpdateState would
    // return at once anyway.
    if (_isUnlock)
        UpdateState(_type);
    Widget(*this, _priceText, "PriceText").SetText(std::to_string(setting->Price()));
}

void BoosterElement::UpdateState(BoosterType type)
{
    // The event reaches the buttons of other booster types too, so each one picks out its own.
    if (type != _type || !_isUnlock)
        return;
    UpdateCount();
    // A stock of 3 shows the count and hides the price, 0 does the reverse, and -1 hides both.
    Widget(*this, _countObject, "CountObject").SetActive(_count > 0);
    Widget(*this, _priceObject, "PriceObject").SetActive(_count == 0);
}

void BoosterElement::UpdateCount()
{
    const Data::SaveDto& dto = _saveLoadService->Dto();
    switch (_type)
    {
    case BoosterType::Shuffle:
        _count = dto.ShuffleCount;
        break;
    case BoosterType::AddContainer:
        _count = dto.AddContainerCount;
        break;
    case BoosterType::BackStep:
        _count = dto.BackStepCount;
        break;
    // A type without a counter leaves _count as it was, which is 0 from the start.
    default:
        break;
    }
    Widget(*this, _countText, "CountText").SetText(std::to_string(_count));
}

void BoosterElement::InvokeClick()
{
    // _isUnlock starts false, so taps before the first UpdateTexts do nothing.
    if (!_isUnlock)
        return;
    if (_count > 0)
        _useBooster.Raise(_type);
    else if (_count == 0)
        _buyBooster.Raise(_type);
}

} // namespace Game::Elements::UiElements
