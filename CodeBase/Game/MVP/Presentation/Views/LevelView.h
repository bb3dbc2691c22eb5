#pragma once

#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"

#include <utility>
#include <vector>

namespace Game::MVP::Presentation::Views
{

// The level's head-up display over the board. Its widgets are authored by the scene builder through
// the setters when it makes the view; code only reads them afterwards.
class LevelView final : public Core::MVP::Views::CanvasGroupView
{
public:
    using BoosterButtonList = std::vector<Engine::Ref<Elements::UiElements::BoosterElement>>;
    using ObjectList = std::vector<Engine::Ref<Engine::GameObject>>;

    // Leaves the level for the menu.
    Engine::Ref<Engine::Ui::Button> ExitButton() const { return _exitButton; }
    // Opens the settings popup over the level.
    Engine::Ref<Engine::Ui::Button> SettingsButton() const { return _settingsButton; }
    // Deals a new board for the same level.
    Engine::Ref<Engine::Ui::Button> RestartButton() const { return _restartButton; }
    // Leaves shuffle mode without shuffling.
    Engine::Ref<Engine::Ui::Button> CancelButton() const { return _cancelButton; }
    Engine::Ref<Engine::Ui::Text> LevelText() const { return _levelText; }
    // In the order in which they are subscribed and refreshed.
    const BoosterButtonList& BoosterButtons() const { return _boosterButtons; }
    Engine::Ref<Engine::Ui::Text> GoldText() const { return _goldText; }
    // Active only while shuffle mode is armed from this display.
    const ObjectList& ShuffleObjects() const { return _shuffleObjects; }

    void SetExitButton(Engine::Ref<Engine::Ui::Button> button) { _exitButton = button; }
    void SetSettingsButton(Engine::Ref<Engine::Ui::Button> button) { _settingsButton = button; }
    void SetRestartButton(Engine::Ref<Engine::Ui::Button> button) { _restartButton = button; }
    void SetCancelButton(Engine::Ref<Engine::Ui::Button> button) { _cancelButton = button; }
    void SetLevelText(Engine::Ref<Engine::Ui::Text> text) { _levelText = text; }
    void SetBoosterButtons(BoosterButtonList buttons) { _boosterButtons = std::move(buttons); }
    void SetGoldText(Engine::Ref<Engine::Ui::Text> text) { _goldText = text; }
    void SetShuffleObjects(ObjectList objects) { _shuffleObjects = std::move(objects); }

private:
    Engine::Ref<Engine::Ui::Button> _exitButton;
    Engine::Ref<Engine::Ui::Button> _settingsButton;
    Engine::Ref<Engine::Ui::Button> _restartButton;
    Engine::Ref<Engine::Ui::Button> _cancelButton;
    Engine::Ref<Engine::Ui::Text> _levelText;
    BoosterButtonList _boosterButtons;
    Engine::Ref<Engine::Ui::Text> _goldText;
    ObjectList _shuffleObjects;
};

} // namespace Game::MVP::Presentation::Views
