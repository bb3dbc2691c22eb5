#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/Data/Settings/MapSettings.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/ScreenPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/Pools/MapElementView.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Game::MVP::Presentation::Services
{
class LevelService;
class SaveLoadService;
} // namespace Game::MVP::Presentation::Services

namespace Game::MVP::Presentation::Presenters
{

// The menu between levels. When the Menu window opens it writes the gold, builds the level map the
// first time (the node of the saved level at MapSettings.StartPosition, one node below it and the
// following ones above, Offset apart) and, right after a win, advances the map by one level: every
// node slides down by Offset, and when the lowest node stands two or more levels below the level to
// play it is first given back to the pool and a node is added above the top. The play button starts
// a level; the settings button opens the settings popup over the menu.
class MenuPresenter final : public ScreenPresenter<Views::MenuView>
{
public:
    using Inject = Engine::Di::Inject<
        Engine::Ref<Views::MenuView>, std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm>,
        std::shared_ptr<Services::SaveLoadService>, std::shared_ptr<Services::LevelService>,
        std::shared_ptr<Pools::MapElementView::Pool>, std::shared_ptr<const Data::Settings::GameSettings>>;

    // Refuses the first missing collaborator in parameter order with ArgumentNullException; settings is
    // not tested.
    MenuPresenter(Engine::Ref<Views::MenuView> view,
                  std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                  std::shared_ptr<Services::SaveLoadService> saveLoadService,
                  std::shared_ptr<Services::LevelService> levelService,
                  std::shared_ptr<Pools::MapElementView::Pool> mapsPool,
                  std::shared_ptr<const Data::Settings::GameSettings> settings);

private:
    void EnableOwn() override;
    void DisableOwn() override;
    void OnOpenWindow() override;

    void SettingsButtonHandler();
    void LevelButtonHandler();

    // Writes the gold; builds the map when it has never been built. Needs the loaded save record.
    void UpdateView();
    void CreateMapElements();
    void AddNewElement(int index, Engine::Vec2 position);
    // The menu opened right after a win: the saved level has already been raised, unless it stood at
    // its cap, where the map stays as it is.
    void UpdateMapElements();
    // Starts every node's slide down by Offset, from where it stands, and forgets the tasks.
    void MoveAnimation();

    std::shared_ptr<Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Services::LevelService> _levelService;
    std::shared_ptr<Pools::MapElementView::Pool> _mapsPool;
    Data::Settings::MapSettings _settings;
    // The map's nodes, lowest level first; none until the map is first built.
    std::optional<std::vector<Engine::Ref<Pools::MapElementView>>> _elements;
    // The level to play whose node the map stands at the start position.
    std::int32_t _mapLevel = 0;
};

} // namespace Game::MVP::Presentation::Presenters
