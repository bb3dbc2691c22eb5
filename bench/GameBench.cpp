// The whole game on the headless back end: the cold start to the menu, a level-screen frame with every
// piece moving, and that frame's software render. Each figure comes with a floor measured in the same
// run, interleaved with it iteration by iteration so that both see the same machine state, and with
// its ratio to the floor ("x_floor") and, where there is one, to its target ("of_target").

#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Content/Content.h"
#include "Engine/Files/Json.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/Screen.h"
#include "bench/BareSdlFloor.h"
#include "tests/BadInput/ContentCopy.h"
#include "tests/EndToEnd/GameHarness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;
using Game::Infrastructure::GameBoot;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The shipped content with the minimum loading time at 0: that wait only keeps the loading screen up
// and is excluded from every figure. `edit` changes the main scene's layout further.
class BenchContent
{
public:
    explicit BenchContent(const std::function<void(Json&)>& editMainScene = {})
    {
        Edit(GameBoot::SETTINGS_FILE, [](Json& json) { json["JsonsSettings"]["LoadDuration"] = 0; });
        if (editMainScene)
            Edit(GameBoot::MAIN_SCENE_FILE, editMainScene);
    }

private:
    void Edit(const std::string& file, const std::function<void(Json&)>& edit)
    {
        Json json = Engine::Files::ParseJson(_copy.ShippedText(file), file);
        edit(json);
        _copy.Write(file, json.dump(2));
    }

    BadInput::ContentCopy _copy;
};

bool MenuShown(const EndToEnd::GameHarness& game)
{
    const auto* menu = game.runtime.FindObjectOfType<Game::MVP::Presentation::Views::MenuView>(true);
    return menu && menu->CanvasGroup() && menu->CanvasGroup()->Alpha() == 1.0f &&
           game.display.IsShown(menu->GetGameObject());
}

void Report(benchmark::State& state, double subject, double floor, const char* floorName, double target = 0)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters[floorName] = floor / iterations;
    state.counters["x_floor"] = subject / floor;
    if (target > 0)
        state.counters["of_target"] = subject / iterations / target;
}

// The least any boot does: an engine runtime with its headless display, the four content files read
// and parsed, one frame.
void BootFloor()
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    Engine::HeadlessHost host(runtime);
    Engine::Ui::HeadlessDisplay display(runtime);
    display.AttachTo(host);
    for (const char* file : {GameBoot::SETTINGS_FILE, Engine::Audio::AudioRegistry::DEFAULT_FILE,
                             GameBoot::START_SCENE_FILE, GameBoot::MAIN_SCENE_FILE})
        benchmark::DoNotOptimize(Engine::Content::LoadJson(file).size());
    host.StepFrame();
}

// From nothing to the menu shown for a returning player (a save file exists): the runtime, the boot
// with every check of the authored files, both scenes, the save read off the main thread, the
// settings applied (three save writes) and the frames until the menu is up. Target: 100 ms.
void ColdStartToMenu(benchmark::State& state)
{
    const BenchContent content;
    const Engine::Files::TemporaryFolder saves("huestack-bench");
    {
        EndToEnd::GameHarness first(saves.Path());
        if (!first.StepUntil([&] { return MenuShown(first); }, 600))
            state.SkipWithError("the first boot did not reach the menu");
    }
    double boot = 0;
    double floor = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        Clock::time_point shown;
        {
            EndToEnd::GameHarness game(saves.Path());
            if (!game.StepUntil([&] { return MenuShown(game); }, 600))
            {
                state.SkipWithError("the boot did not reach the menu");
                break;
            }
            shown = Clock::now();
            frames = game.runtime.GetTime().FrameCount();
        }
        const Clock::time_point floorStart = Clock::now();
        BootFloor();
        const double floorTime = Seconds(floorStart, Clock::now());
        state.SetIterationTime(Seconds(start, shown));
        boot += Seconds(start, shown);
        floor += floorTime;
    }
    Report(state, boot, floor, "floor_s", 0.100);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(ColdStartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first level, every piece in the middle of a move that never ends: piece moves last 10^6 s.
class MovingLevel
{
public:
    MovingLevel()
        : _content([](Json& json) { json["Templates"]["Piece"]["Move"]["Duration"] = 1.0e6; }),
          _game(_saves.Path())
    {
        if (!_game.StepUntil([&] { return MenuShown(_game); }, 600) || !_game.TapText("Play"))
            throw std::runtime_error("the menu did not show");
        _game.host.StepFrames(60);
        // Every piece leaves for its container's entry and comes back, as a move does.
        for (auto* container : _game.Containers())
            for (std::size_t slot = 0; slot < container->Elements().size(); ++slot)
                container->Elements()[slot]
                    ->DoTwoMovesAsync(container->EnterPlace(), container->GetTransform(),
                                      *container->PlaceOf(static_cast<std::int32_t>(slot)))
                    .Forget();
        _game.host.StepFrame();
    }

    EndToEnd::GameHarness& Game() noexcept { return _game; }

    int MovingPieces() const
    {
        int moving = 0;
        for (const auto* container : _game.Containers())
            for (const auto& piece : container->Elements())
                moving += piece->IsMoving() ? 1 : 0;
        return moving;
    }
    int Pieces() const
    {
        int pieces = 0;
        for (const auto* container : _game.Containers())
            pieces += static_cast<int>(container->Elements().size());
        return pieces;
    }

private:
    BenchContent _content;
    Engine::Files::TemporaryFolder _saves{"huestack-bench"};
    EndToEnd::GameHarness _game;
};

// The floor under a frame: as many positions as the frame draws items, each eased along a move
// (ease-out cubic) at the frame's time, and the frame's items written anew into a list at them.
class MovingItemsFloor
{
public:
    explicit MovingItemsFloor(const Engine::Render::DrawList& frame) : _template(frame.Items())
    {
        for (std::size_t i = 0; i < _template.size(); ++i)
            _moves.push_back({_template[i].rect.x, _template[i].rect.y, _template[i].rect.x + 100.0f,
                              _template[i].rect.y - 300.0f});
    }

    const Engine::Render::DrawList& Frame()
    {
        _time += 1.0f / 60.0f;
        const float t = std::fmod(_time, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        _list.Clear();
        for (std::size_t i = 0; i < _template.size(); ++i)
        {
            Engine::Render::DrawItem& item = _list.Add(_template[i]);
            item.rect.x = _moves[i].fromX + (_moves[i].toX - _moves[i].fromX) * eased;
            item.rect.y = _moves[i].fromY + (_moves[i].toY - _moves[i].fromY) * eased;
        }
        return _list;
    }

private:
    struct Move
    {
        float fromX, fromY, toX, toY;
    };

    std::vector<Engine::Render::DrawItem> _template;
    std::vector<Move> _moves;
    Engine::Render::DrawList _list;
    float _time = 0.0f;
};

// One frame of the level screen with every piece moving: the runtime's frame (input, updates,
// routines, tasks, every piece's tween) and the draw list the headless display builds after it.
// Target: 1 % of a 120 Hz frame.
void LevelFrameWithEveryPieceMoving(benchmark::State& state)
{
    MovingLevel level;
    EndToEnd::GameHarness& game = level.Game();
    MovingItemsFloor floorFrame(game.display.Frame());
    double frames = 0;
    double floor = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        game.host.StepFrame();
        const Clock::time_point floorStart = Clock::now();
        benchmark::DoNotOptimize(floorFrame.Frame().Size());
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(start, floorStart));
        frames += Seconds(start, floorStart);
        floor += Seconds(floorStart, end);
    }
    if (level.MovingPieces() != level.Pieces() || level.Pieces() == 0)
        state.SkipWithError("the pieces were not all moving");
    Report(state, frames, floor, "floor_s", 0.01 / 120.0);
    state.counters["pieces"] = level.Pieces();
    state.counters["items"] = static_cast<double>(game.display.Frame().Size());
}
BENCHMARK(LevelFrameWithEveryPieceMoving)->UseManualTime()->Unit(benchmark::kMicrosecond);

// That frame drawn by the game's software renderer at 540 x 960, against bare SDL2 copying the same
// textured quads (its shapes and texts prepared beforehand).
void LevelFrameSoftwareRender540x960(benchmark::State& state)
{
    MovingLevel level;
    EndToEnd::GameHarness& game = level.Game();
    const Engine::Render::DrawList list = game.display.Frame();
    Engine::Sdl::RenderOptions options;
    options.background = game.boot->MainScene().Background();
    Engine::Sdl::FrameCapture capture(Bench::BareSdlFloor::WIDTH, Bench::BareSdlFloor::HEIGHT, options);
    Bench::BareSdlFloor floorFrame(list);
    double renders = 0;
    double floor = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(capture.Render(list).pixels);
        const Clock::time_point floorStart = Clock::now();
        benchmark::DoNotOptimize(floorFrame.Frame().pixels);
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(start, floorStart));
        renders += Seconds(start, floorStart);
        floor += Seconds(floorStart, end);
    }
    Report(state, renders, floor, "floor_s");
    state.counters["items"] = static_cast<double>(list.Size());
    state.counters["quads"] = static_cast<double>(floorFrame.QuadCount());
}
BENCHMARK(LevelFrameSoftwareRender540x960)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
