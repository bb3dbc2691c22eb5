/*
 * Times three ways of handling one fixed scene of sprites and labels: building its draw list,
 * rendering that list into a 540 x 960 capture, and drawing it through the bare SDL floor. The
 * first rebuilds the list in every iteration; the other two build it once beforehand, so only
 * drawing is timed. Each benchmark creates its own Runtime before BuildScene, which takes no
 * runtime argument and adds its objects through the static GameObject::Create. The counters put
 * the amount of work beside each time.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/SpriteRenderer.h"
#include "Engine/Ui/Text.h"
#include "bench/BareSdlFloor.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{
using Engine::GameObject;

constexpr int CONTAINERS = 12;
constexpr int PIECES_PER_CONTAINER = 24; // 12 containers + 288 pieces = 300 sprites
constexpr int TEXTS = 30;

// A board of 300 world sprites under a screen of 30 text labels.
void BuildScene()
{
    for (int c = 0; c < CONTAINERS; ++c)
    {
        GameObject& container = GameObject::Create("Container " + std::to_string(c));
        // Four columns by three rows: container 5 has column 1 and row 1, so it stands at (-1.5,
        // -1).
        container.GetTransform().SetLocalPosition(
            {-4.5f + 3.0f * static_cast<float>(c % 4), -6.0f + 5.0f * static_cast<float>(c / 4), 0});
        auto& tube = container.AddComponent<Engine::Ui::SpriteRenderer>();
        tube.SetShape(Engine::Render::Shape::RoundedRectangle);
        tube.SetCornerRadius(0.3f);
        tube.SetSize({1.2f, 4.6f});
        for (int p = 0; p < PIECES_PER_CONTAINER; ++p)
        {
            GameObject& piece = GameObject::Create("Piece");
            piece.GetTransform().SetParent(&container.GetTransform());
            // Relative to the container, set after parenting: pieces climb from -2.0 to 2.6 in
            // steps of 0.2.
            piece.GetTransform().SetLocalPosition({0, -2.0f + 0.2f * static_cast<float>(p), 0});
            auto& body = piece.AddComponent<Engine::Ui::SpriteRenderer>();
            body.SetShape(Engine::Render::Shape::Circle);
            // Red runs from 0.2 to 0.89, so no two pieces in a container share a colour.
            body.SetColor({0.2f + 0.03f * static_cast<float>(p), 0.5f, 0.8f, 1.0f});
            body.SetSortingOrder(1);
        }
    }
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Ui::Canvas>();
    for (int t = 0; t < TEXTS; ++t)
    {
        GameObject& label = GameObject::Create("Label " + std::to_string(t));
        label.GetTransform().SetParent(&canvas.GetTransform());
        // The 60-unit step equals the label height, so the rows meet without overlapping, from 900
        // down to -840.
        label.GetTransform().SetLocalPosition({0, 900.0f - 60.0f * static_cast<float>(t), 0});
        label.GetTransform().SetSize({1000, 60});
        label.AddComponent<Engine::Ui::Text>().SetText("Level " + std::to_string(t + 1));
    }
}

void BM_BuildDrawListHeadless(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    BuildScene();
    Engine::Ui::HeadlessDisplay display(runtime);
    for (auto _ : state)
    {
        display.Present();
        // Uses the result, so the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(display.Frame().Size());
    }
    state.counters["items"] = static_cast<double>(display.Frame().Size());
}
BENCHMARK(BM_BuildDrawListHeadless)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender540x960(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    BuildScene();
    // Built outside the timed loop, as is the capture below.
    const Engine::Render::DrawList list = runtime.System<Engine::Ui::Screen>().BuildDrawList();
    Engine::Sdl::FrameCapture capture(540, 960);
    for (auto _ : state)
        benchmark::DoNotOptimize(capture.Render(list).pixels);
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_SoftwareRender540x960)->Unit(benchmark::kMillisecond);

void BM_BareSdlFloor540x960(benchmark::State& state)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    BuildScene();
    const Engine::Render::DrawList list = runtime.System<Engine::Ui::Screen>().BuildDrawList();
    Bench::BareSdlFloor floor(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.Frame().pixels);
    // Counts the quads the floor draws, not the entries of the list as in the other two
    // benchmarks.
    state.counters["items"] = static_cast<double>(floor.QuadCount());
    state.counters["quad_pixels"] = static_cast<double>(floor.PixelCount());
}
BENCHMARK(BM_BareSdlFloor540x960)->Unit(benchmark::kMillisecond);

} // namespace
