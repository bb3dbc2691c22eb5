#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// One won level on a loaded save service: the record changes and the whole save file is replaced.
void BM_SaveLevelUp(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    const Engine::Files::TemporaryFolder folder("huestack-bench");
    Engine::Files::SetPersistentDataPath(folder.Path());

    Game::Data::Settings::GameSettings::Values values;
    values.JsonsSettings = Game::Data::Settings::JsonsSettings({1.0f, "save.json"});
    values.LevelSettings = Game::Data::Settings::LevelSettings({8, 4, 5, 25, {}});
    auto service = std::make_shared<Game::MVP::Presentation::Services::SaveLoadService>(
        std::make_shared<const Game::Data::Settings::GameSettings>(values));
    service->Initialize();
    service->TryLoadDataAsync().Forget(); // without a save file the load ends inside the call

    for (auto _ : state)
        service->LevelUp();
    benchmark::DoNotOptimize(service->Dto().Level);
    Engine::Files::ResetPersistentDataPath();
}
BENCHMARK(BM_SaveLevelUp)->Unit(benchmark::kMicrosecond);

} // namespace
