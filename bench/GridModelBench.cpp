#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"

#include <benchmark/benchmark.h>

namespace
{

using Game::Data::Settings::GameSettings;
using Game::Data::Settings::LevelSettings;
using Game::MVP::Presentation::Models::GridModel;

void DealBoard(benchmark::State& state)
{
    LevelSettings::Values level;
    level.GridElementsCount = static_cast<std::int32_t>(state.range(0));
    level.GridElementCapacity = static_cast<std::int32_t>(state.range(1));
    level.GameElementsIdCount = level.GridElementsCount - 3;
    GameSettings::Values values;
    values.LevelSettings = LevelSettings(level);
    const auto settings = std::make_shared<const GameSettings>(values);
    GridModel model(settings, 42);
    for (auto _ : state)
    {
        model.CreateElements();
        benchmark::DoNotOptimize(model.Elements().data());
    }
}

} // namespace

// The default board (8 containers of 4, 5 colours) and a large one (50 of 10, 47 colours).
BENCHMARK(DealBoard)->Args({8, 4})->Args({50, 10})->ArgNames({"containers", "capacity"});
