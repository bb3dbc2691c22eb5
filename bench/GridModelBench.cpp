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

// The default board (8 containers of 4, 5 colours) and a large one (50 of 10, 47 colours); then boards
// beyond what the settings allow, 10,000 and 40,000 pieces, whose times show that a deal is linear.
BENCHMARK(DealBoard)
    ->Args({8, 4})
    ->Args({50, 10})
    ->Args({103, 100})
    ->Args({403, 100})
    ->ArgNames({"containers", "capacity"});
