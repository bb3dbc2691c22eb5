/*
 * Measures the engine's per-frame work and its event dispatch. Two benchmarks step a headless
 * host, one over a scene of idle objects and running tweens, the other over a single suspended
 * task; the third raises an event directly, with no runtime.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Events/Event.h"
#include "Engine/Tweens/Tween.h"

#include <benchmark/benchmark.h>

namespace
{

class Idle : public Engine::Component
{
};

// One headless frame with 1,000 idle objects and 100 tweens that keep running.
void BM_HeadlessFrame1000Objects100Tweens(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    Engine::HeadlessHost host(runtime, 1.0f / 120.0f);
    for (int i = 0; i < 1000; ++i)
        Engine::GameObject::Create("idle").AddComponent<Idle>();
    std::vector<Engine::Ref<Engine::Transform>> movers;
    for (int i = 0; i < 100; ++i)
        movers.emplace_back(&Engine::GameObject::Create("mover").GetTransform());
    // At 1/120 s a frame, a move of 1.0e6 s needs about 120 million frames, so one start is enough
    // to keep the tweens running.
    auto restart = [&] {
        for (auto& mover : movers)
            Engine::Tweens::DoLocalMove(*mover, {100.0f, 200.0f}, 1.0e6f);
    };
    restart();
    for (auto _ : state)
        host.StepFrame();
    // Read after the loop: 100 here shows that no tween ended while frames were being timed.
    state.counters["tweens"] = static_cast<double>(runtime.System<Engine::TweenSystem>().ActiveCount());
}
BENCHMARK(BM_HeadlessFrame1000Objects100Tweens)->Unit(benchmark::kMicrosecond);

struct Listener
{
    int sum = 0;
    void OnValue(int value) { sum += value; }
};

void BM_EventRaiseFiveListeners(benchmark::State& state)
{
    Engine::Event<int> event;
    Listener listeners[5];
    for (Listener& listener : listeners)
        event.Add(&listener, &Listener::OnValue);
    for (auto _ : state)
        event.Raise(1);
    benchmark::DoNotOptimize(listeners[0].sum);
}
BENCHMARK(BM_EventRaiseFiveListeners);

// A task suspended on the next frame and resumed by the scheduler, once per frame.
void BM_TaskResumePerFrame(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    Engine::HeadlessHost host(runtime);
    bool running = true;
    long resumes = 0;
    // The coroutine reads its captures through this closure, so the closure needs a name that
    // outlives the task.
    auto loop = [&]() -> Engine::Task<> {
        while (running)
        {
            co_await Engine::NextFrame();
            ++resumes;
        }
    };
    Engine::Task<> task = loop();
    for (auto _ : state)
        host.StepFrame();
    // The task is still waiting for a frame. One more step resumes it, adds a last resume and lets
    // it see the cleared flag and finish while the locals it refers to are alive.
    running = false;
    host.StepFrame();
    state.counters["resumes"] = static_cast<double>(resumes);
}
BENCHMARK(BM_TaskResumePerFrame);

} // namespace
