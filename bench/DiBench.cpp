/*
 * Measures what the dependency container costs in use: finding a single by its interface, finding
 * it through a child container, and taking an item from a memory pool and giving it back.
 * Containers are set up before the timed loop, so binding is left out of the figures.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/MonoMemoryPool.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using Engine::Di::Container;

class IBenchService
{
public:
    virtual ~IBenchService() = default;
};

class BenchService final : public IBenchService
{
};

class BenchItem final : public Engine::Component
{
public:
    int value = 0;
};

class BenchPool final : public Engine::Di::MonoMemoryPool<int, BenchItem>
{
protected:
    // A single assignment, so that the item's own reset adds next to nothing to the pool's cost.
    void Reinitialize(int value, BenchItem& item) override { item.value = value; }
};

void BM_DiResolveSingleByInterface(benchmark::State& state)
{
    auto container = Container::Create();
    container->BindSingle<BenchService, IBenchService>();
    for (auto _ : state)
        benchmark::DoNotOptimize(container->Resolve<IBenchService>());
}
BENCHMARK(BM_DiResolveSingleByInterface);

// A scene container asking for an application-wide single.
void BM_DiResolveSingleFromParent(benchmark::State& state)
{
    auto project = Container::Create();
    project->BindSingle<BenchService, IBenchService>();
    // The binding is in the parent alone, so the request to the child can only be met through it.
    auto scene = Container::Create(project);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene->Resolve<IBenchService>());
}
BENCHMARK(BM_DiResolveSingleFromParent);

void BM_DiPoolSpawnDespawn(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    auto container = Container::Create();
    container->BindMemoryPool<BenchItem, BenchPool>(
        1, [](Engine::GameObject& object) -> BenchItem& { return object.AddComponent<BenchItem>(); },
        "Bench Pool");
    container->Build();
    auto pool = container->Resolve<BenchPool>();
    for (auto _ : state)
    {
        BenchItem& item = pool->Spawn(1);
        // Returned before the next spawn, so at most one item is out however many iterations run.
        pool->Despawn(item);
    }
}
BENCHMARK(BM_DiPoolSpawnDespawn);

} // namespace
