#pragma once

#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"

namespace Game::MVP::Presentation::Views
{

// The menu between levels: the play and settings buttons, the player's gold and the parent of the
// level map's nodes. The widgets are authored by the scene builder; code only reads them.
class MenuView final : public Core::MVP::Views::CanvasGroupView
{
public:
    Engine::Ref<Engine::Ui::Button> PlayButton() const { return _playButton; }
    Engine::Ref<Engine::Ui::Button> SettingsButton() const { return _settingsButton; }
    Engine::Ref<Engine::Ui::Text> GoldText() const { return _goldText; }
    // Node positions are in its space.
    Engine::Ref<Engine::Transform> MapParent() const { return _mapParent; }

    // Authored by the scene builder when it makes the view.
    void SetPlayButton(Engine::Ref<Engine::Ui::Button> button) { _playButton = button; }
    void SetSettingsButton(Engine::Ref<Engine::Ui::Button> button) { _settingsButton = button; }
    void SetGoldText(Engine::Ref<Engine::Ui::Text> text) { _goldText = text; }
    void SetMapParent(Engine::Ref<Engine::Transform> mapParent) { _mapParent = mapParent; }

private:
    Engine::Ref<Engine::Ui::Button> _playButton;
    Engine::Ref<Engine::Ui::Button> _settingsButton;
    Engine::Ref<Engine::Ui::Text> _goldText;
    Engine::Ref<Engine::Transform> _mapParent;
};

} // namespace Game::MVP::Presentation::Views
