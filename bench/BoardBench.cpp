#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"
#include "tests/Game/Board/BoardScene.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace
{

using GameTests::BoardLook;
using GameTests::BoardScene;

// This thread's processor time: what other processes on a shared machine take is left out.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Boards of every size in these benchmarks are built from pools warmed to their size.
BoardLook WarmLook(std::int32_t containers, std::int32_t capacity)
{
    BoardLook look;
    look.PiecePoolSize = (containers - 3) * capacity;
    look.ContainerPoolSize = containers;
    return look;
}

struct Headless
{
    Headless() { runtime.GetLogger().SetEcho(false); }
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 120.0f};
};

// The board alone (no level screen around it; the level's own figures are in GameBench.cpp): a
// select-and-move pair of taps on the default board (8 containers of 4), straight to the containers'
// click handlers, the presenter's rules, the undo record and the start of every piece's move; no
// rendering. A run goes back and forth between the two empty containers, each move ending the one
// before while it is still under way. Outside the timing, a frame follows every pair (as frames
// follow a player's taps: ended tweens leave the tween system there), and now and then the board is
// dealt again so the undo stack stays small.
void BoardAloneTapPairToClickHandlers(benchmark::State& state)
{
    Headless headless;
    BoardScene board(GameTests::BoardSettings(8, 4), WarmLook(8, 4));
    std::size_t from = 5;
    std::size_t to = 6;
    const auto deal = [&]
    {
        board.PrepareLevel();
        headless.host.StepUntil([&] { return board.IsSettled(); });
        board.Tap(0);
        board.Tap(5);
        from = 5;
        to = 6;
    };
    deal();
    int sinceDeal = 0;
    for (auto _ : state)
    {
        board.Tap(from);
        board.Tap(to);
        std::swap(from, to);
        state.PauseTiming();
        headless.host.StepFrame();
        if (++sinceDeal == 1000)
        {
            deal();
            sinceDeal = 0;
        }
        state.ResumeTiming();
    }
}

// The same pair of taps from the pointer's press and release: the raycast to the container's
// collider and the click dispatch included.
void BoardAloneTapPairThroughPointerInput(benchmark::State& state)
{
    Headless headless;
    BoardScene board(GameTests::BoardSettings(8, 4), WarmLook(8, 4));
    auto& pointer = headless.runtime.System<Engine::Ui::PointerInput>();
    auto& screen = headless.runtime.System<Engine::Ui::Screen>();
    Engine::Vec2 from{};
    Engine::Vec2 to{};
    const auto deal = [&]
    {
        board.PrepareLevel();
        headless.host.StepUntil([&] { return board.IsSettled(); });
        board.Tap(0);
        board.Tap(5);
        from = screen.RectOf(board.At(5).GetGameObject()).Center();
        to = screen.RectOf(board.At(6).GetGameObject()).Center();
    };
    deal();
    int sinceDeal = 0;
    for (auto _ : state)
    {
        pointer.QueueTap(from);
        pointer.QueueTap(to);
        pointer.Input();
        std::swap(from, to);
        state.PauseTiming();
        headless.host.StepFrame();
        if (++sinceDeal == 1000)
        {
            deal();
            sinceDeal = 0;
        }
        state.ResumeTiming();
    }
    if (board.presenter->StepCount() == 0)
        state.SkipWithError("the taps moved nothing");
}

// One runtime frame of the board alone with every piece moving (two legs through the entry point,
// long enough never to end during the run): no level screen, no draw list, no render.
void BoardAloneFrameWithEveryPieceMovingNoDrawListNoRender(benchmark::State& state)
{
    Headless headless;
    BoardLook look = WarmLook(8, 4);
    look.MoveDuration = 1.0e6f;
    BoardScene board(GameTests::BoardSettings(8, 4), look);
    board.PrepareLevel();
    int moving = 0;
    for (const auto& element : board.Containers())
        for (std::size_t slot = 0; slot < element->Elements().size(); ++slot)
        {
            element->Elements()[slot]
                ->DoTwoMovesAsync(element->EnterPlace(), element->GetTransform(),
                                  *element->PlaceOf(static_cast<std::int32_t>(slot)))
                .Forget();
            ++moving;
        }
    for (auto _ : state)
        headless.host.StepFrame();
    if (!(moving == 20 && !board.IsSettled()))
        state.SkipWithError("the pieces were not all moving");
}

// Deal and build of a board from warm pools: the old board goes back, a new one is dealt and built.
void DealAndBuildBoard(benchmark::State& state)
{
    Headless headless;
    const auto containers = static_cast<std::int32_t>(state.range(0));
    const auto capacity = static_cast<std::int32_t>(state.range(1));
    BoardScene board(GameTests::BoardSettings(containers, capacity), WarmLook(containers, capacity));
    board.PrepareLevel();
    for (auto _ : state)
        board.levelService->PrepareLevel().Raise();
    if (board.piecePool->TotalCount() != (containers - 3) * capacity)
        state.SkipWithError("the pools were not warm");
    const auto pieces = static_cast<benchmark::IterationCount>(containers - 3) * capacity;
    state.SetComplexityN(pieces);
    // Time per piece: flat when the cost grows linearly.
    state.counters["per_piece"] =
        benchmark::Counter(static_cast<double>(pieces),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The boards of the loader's range, 12 to 50 containers of 12 (its largest capacity).
constexpr std::int32_t DEAL_CAPACITY = 12;
constexpr std::int32_t DEAL_SIZES[] = {12, 20, 30, 40, 50};

// The cost per piece of a deal and build at every size of DEAL_SIZES, in this thread's processor
// time, measured in rounds that visit each size in turn (so that all see the same machine state),
// each deal timed alone: per size the least time per piece over all deals (what the deal itself
// costs, without what other processes on a shared machine take), and "spread", the largest of those
// over the smallest. Target: at most 1.10.
void DealAndBuildCostPerPieceAcrossSizes(benchmark::State& state)
{
    constexpr int DEALS_PER_ROUND = 20;
    std::vector<double> least(std::size(DEAL_SIZES), 1.0);
    for (auto _ : state)
        for (std::size_t size = 0; size < std::size(DEAL_SIZES); ++size)
        {
            const std::int32_t containers = DEAL_SIZES[size];
            const std::int32_t pieces = (containers - 3) * DEAL_CAPACITY;
            Headless headless;
            BoardScene board(GameTests::BoardSettings(containers, DEAL_CAPACITY),
                             WarmLook(containers, DEAL_CAPACITY));
            board.PrepareLevel();
            for (int warm = 0; warm < 3; ++warm)
                board.levelService->PrepareLevel().Raise();
            for (int deal = 0; deal < DEALS_PER_ROUND; ++deal)
            {
                const double start = ThreadSeconds();
                board.levelService->PrepareLevel().Raise();
                least[size] = std::min(least[size], (ThreadSeconds() - start) / pieces);
            }
            if (board.piecePool->TotalCount() != pieces)
                state.SkipWithError("the pools were not warm");
        }
    for (std::size_t size = 0; size < least.size(); ++size)
        state.counters["ns_" + std::to_string(DEAL_SIZES[size]) + "x" + std::to_string(DEAL_CAPACITY)] =
            least[size] * 1e9;
    const double spread = *std::max_element(least.begin(), least.end()) /
                          *std::min_element(least.begin(), least.end());
    state.counters["spread"] = spread;
    state.counters["of_target"] = (spread - 1.0) / 0.10;
}

} // namespace

BENCHMARK(BoardAloneTapPairToClickHandlers);
BENCHMARK(BoardAloneTapPairThroughPointerInput);
BENCHMARK(BoardAloneFrameWithEveryPieceMovingNoDrawListNoRender);
// The loader's range of board sizes at its largest capacity; the fit says how the cost grows.
void DealSizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"containers", "capacity"});
    for (const std::int32_t containers : DEAL_SIZES)
        bench->Args({containers, DEAL_CAPACITY});
}
BENCHMARK(DealAndBuildBoard)->Apply(DealSizes)->Complexity(benchmark::oN);
BENCHMARK(DealAndBuildCostPerPieceAcrossSizes)->Iterations(10)->Unit(benchmark::kMillisecond);
