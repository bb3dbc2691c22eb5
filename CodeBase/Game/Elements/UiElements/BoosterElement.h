#pragma once

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Inject.h"
#include "Engine/Events/Event.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game::MVP::Presentation::Services
{
class LevelService;
class SaveLoadService;
} // namespace Game::MVP::Presentation::Services

namespace Game::Elements::UiElements
{

// One booster button of the level's head-up display. It shows whether its booster is unlocked at the
// player's level, a hint, the price and the stock, and turns a tap into a use request (stock above 0)
// or a buy request (stock 0); a locked button, or one with a stock below 0, ignores taps. It refreshes
// its stock on every booster-count event of its own type once a refresh found it unlocked.
//
// The widgets are authored by the scene builder through the setters; the button may be set before or
// after the component's first activation, from which on its clicks are listened to.
class BoosterElement final : public Engine::Component
{
public:
    using InjectConstruct = Engine::Di::Inject<std::shared_ptr<const Data::Settings::GameSettings>,
                                               std::shared_ptr<MVP::Presentation::Services::SaveLoadService>,
                                               std::shared_ptr<MVP::Presentation::Services::LevelService>>;

    BoosterElement();

    // Keeps the level settings and the services and listens to the level service's booster-count
    // event. Checks nothing: missing settings or level service fail as a null reference would.
    void Construct(std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                   std::shared_ptr<MVP::Presentation::Services::SaveLoadService> saveLoadService,
                   std::shared_ptr<MVP::Presentation::Services::LevelService> levelService);

    // Lock state, hint, lock image, icon, price and, when unlocked, the stock, from the first setting
    // of this type and the save record. Without a setting of this type nothing changes.
    void UpdateTexts();

    // Raised with the button's type on a tap: use one (stock above 0), buy a pack (stock 0).
    Engine::Event<Data::Enums::BoosterType>& UseBooster() noexcept { return _useBooster; }
    Engine::Event<Data::Enums::BoosterType>& BuyBooster() noexcept { return _buyBooster; }

    // Authored values.
    Data::Enums::BoosterType Type() const noexcept { return _type; }
    void SetType(Data::Enums::BoosterType type) noexcept { _type = type; }
    void SetHintText(Engine::Ref<Engine::Ui::Text> text) { _hintText = text; }
    // Its object is active while the booster is locked.
    void SetLockSprite(Engine::Ref<Engine::Ui::Image> image) { _lockSprite = image; }
    void SetIcon(Engine::Ref<Engine::GameObject> icon) { _icon = icon; }
    void SetButton(Engine::Ref<Engine::Ui::Button> button);
    void SetPriceObject(Engine::Ref<Engine::GameObject> object) { _priceObject = object; }
    void SetCountObject(Engine::Ref<Engine::GameObject> object) { _countObject = object; }
    void SetPriceText(Engine::Ref<Engine::Ui::Text> text) { _priceText = text; }
    void SetCountText(Engine::Ref<Engine::Ui::Text> text) { _countText = text; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InvokeClick();
    void UpdateState(Data::Enums::BoosterType type);
    void UpdateCount();

    const std::string _unlockText;
    const std::string _separator;
    Data::Enums::BoosterType _type = Data::Enums::BoosterType::Invalid;
    Engine::Ref<Engine::Ui::Text> _hintText;
    Engine::Ref<Engine::Ui::Image> _lockSprite;
    Engine::Ref<Engine::GameObject> _icon;
    Engine::Ref<Engine::Ui::Button> _button;
    Engine::Ref<Engine::GameObject> _priceObject;
    Engine::Ref<Engine::GameObject> _countObject;
    Engine::Ref<Engine::Ui::Text> _priceText;
    Engine::Ref<Engine::Ui::Text> _countText;
    std::shared_ptr<const Data::Settings::LevelSettings> _levelSettings;
    std::shared_ptr<MVP::Presentation::Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<MVP::Presentation::Services::LevelService> _levelService;
    bool _isUnlock = false;
    std::int32_t _count = 0;
    bool _awoken = false;
    Engine::Event<Data::Enums::BoosterType> _useBooster;
    Engine::Event<Data::Enums::BoosterType> _buyBooster;
};

} // namespace Game::Elements::UiElements
