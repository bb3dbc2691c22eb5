#pragma once

#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"
#include "CodeBase/Game/Pools/GameElementView.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "CodeBase/Game/Pools/MapElementView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/IInstaller.h"

#include <cstdint>

namespace Game::MVP::Infrastructure
{

// Binds the main scene's objects in the order the start-up relies on: the three pools, the services,
// the models, the presenters (a new one per request), the six views, and the game-play manager last,
// so that the initialisation hooks run as AdService, SaveLoadService, SettingsService, MenuModel,
// GridModel, GamePlayManager.
class MainInstallerMVP final : public Engine::Component, public Engine::Di::IInstaller
{
public:
    struct Authored
    {
        std::int32_t GridElementsPoolCount = 0;
        Engine::Di::PoolTemplate<Pools::GridElementView> GridElementPrefab;
        std::int32_t GameElementsPoolCount = 0;
        Engine::Di::PoolTemplate<Pools::GameElementView> GameElementPrefab;
        std::int32_t MapElementsPoolCount = 0;
        Engine::Di::PoolTemplate<Pools::MapElementView> MapElementView;
        Engine::Ref<Presentation::Views::LoadingView> LoadingView;
        Engine::Ref<Presentation::Views::MenuView> MenuView;
        Engine::Ref<Presentation::Views::SettingsView> SettingsView;
        Engine::Ref<Presentation::Views::LevelView> LevelView;
        Engine::Ref<Presentation::Views::GridView> GridView;
        Engine::Ref<Presentation::Views::WinView> WinView;
    };

    // Authored by the scene's builder.
    void Setup(Authored authored) { _authored = std::move(authored); }

    void InstallBindings(Engine::Di::Container& container) override;

private:
    void BindPools(Engine::Di::Container& container);
    void BindServices(Engine::Di::Container& container);
    void BindModels(Engine::Di::Container& container);
    void BindPresenter(Engine::Di::Container& container);
    void BindView(Engine::Di::Container& container);

    Authored _authored;
};

} // namespace Game::MVP::Infrastructure
