// The whole game on the headless back end: the boot to the menu in this process, a level-screen
// frame with every piece moving (with and without its software render) and a pair of taps on the
// level through the pointer input. Each figure comes with a floor measured in the same
// run, interleaved with it iteration by iteration so that both see the same machine state, and with
// its ratio to the floor ("x_floor") and, where there is one, to its target ("of_target").

#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Content/Content.h"
#include "Engine/Files/Json.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/PointerEventData.h"
#include "Engine/Ui/PointerInput.h"
#include "Engine/Ui/Screen.h"
#include "bench/BareSdlFloor.h"
#include "tests/BadInput/ContentCopy.h"
#include "tests/EndToEnd/GameHarness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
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

// Each iteration runs `subject`, then `floor`, timing the subject as the iteration's time; returns
// the totals of both in seconds.
template <class Subject, class Floor>
std::pair<double, double> Interleaved(benchmark::State& state, Subject&& subject, Floor&& floor)
{
    double subjectTotal = 0;
    double floorTotal = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        subject();
        const Clock::time_point floorStart = Clock::now();
        floor();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(start, floorStart));
        subjectTotal += Seconds(start, floorStart);
        floorTotal += Seconds(floorStart, end);
    }
    return {subjectTotal, floorTotal};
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

// Inside this process, headless, after a first boot: from a new runtime to the menu shown for a
// returning player (a save file exists): the boot with every check of the authored files, both
// scenes, the save read off the main thread, the settings applied (three save writes) and the frames
// until the menu is up. No process start, libraries, window, renderer, fonts or drawing: the cold
// start of the real program is ColdStartToMenuFromExec.
void HeadlessBootToMenuInProcess(benchmark::State& state)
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
    Report(state, boot, floor, "floor_s");
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(HeadlessBootToMenuInProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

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
// routines, tasks, every piece's tween) and the draw list the headless display builds after it, as
// the window's host builds it; not rendered (LevelFrameWithEveryPieceMovingRendered540x960 is).
// Target: 1 % of a 120 Hz frame.
void LevelFrameWithEveryPieceMoving(benchmark::State& state)
{
    MovingLevel level;
    EndToEnd::GameHarness& game = level.Game();
    MovingItemsFloor floorFrame(game.display.Frame());
    const auto [frames, floor] = Interleaved(
        state, [&] { game.host.StepFrame(); }, [&] { benchmark::DoNotOptimize(floorFrame.Frame().Size()); });
    if (level.MovingPieces() != level.Pieces() || level.Pieces() == 0)
        state.SkipWithError("the pieces were not all moving");
    Report(state, frames, floor, "floor_s", 0.01 / 120.0);
    state.counters["pieces"] = level.Pieces();
    state.counters["items"] = static_cast<double>(game.display.Frame().Size());
}
BENCHMARK(LevelFrameWithEveryPieceMoving)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole of that frame as the window shows it: the runtime's frame, the draw list rebuilt and
// drawn by the game's software renderer at 540 x 960. Floor: the eased list items and bare SDL2
// copying the frame's textured quads.
void LevelFrameWithEveryPieceMovingRendered540x960(benchmark::State& state)
{
    MovingLevel level;
    EndToEnd::GameHarness& game = level.Game();
    Engine::Sdl::RenderOptions options;
    options.background = game.boot->MainScene().Background();
    Engine::Sdl::FrameCapture capture(Bench::BareSdlFloor::WIDTH, Bench::BareSdlFloor::HEIGHT, options);
    MovingItemsFloor floorList(game.display.Frame());
    Bench::BareSdlFloor floorRender(game.display.Frame());
    const auto [frames, floor] = Interleaved(
        state,
        [&]
        {
            game.host.StepFrame();
            benchmark::DoNotOptimize(capture.Render(game.display.Frame()).pixels);
        },
        [&]
        {
            benchmark::DoNotOptimize(floorList.Frame().Size());
            benchmark::DoNotOptimize(floorRender.Frame().pixels);
        });
    if (level.MovingPieces() != level.Pieces() || level.Pieces() == 0)
        state.SkipWithError("the pieces were not all moving");
    Report(state, frames, floor, "floor_s");
    state.counters["items"] = static_cast<double>(game.display.Frame().Size());
}
BENCHMARK(LevelFrameWithEveryPieceMovingRendered540x960)->UseManualTime()->Unit(benchmark::kMillisecond);

// A select-and-move pair of taps on the level screen, each a press and release queued at a
// container's place on the screen and dispatched by the pointer input as a frame's input stage does:
// the raycast through the whole screen, the click handlers, the presenter's rules, the undo record
// and the start of the piece's move. The pair goes back and forth between two empty containers; a
// frame follows it outside the timing. Floor: the pair back, straight to the containers' click
// handlers (no pointer, no hit testing), then a frame. (A player's two taps come in two frames; both
// go through the same dispatch.)
void LevelTapPairThroughPointerInput(benchmark::State& state)
{
    const BenchContent content;
    const Engine::Files::TemporaryFolder saves("huestack-bench");
    EndToEnd::GameHarness game(saves.Path());
    if (!game.StepUntil([&] { return MenuShown(game); }, 600) || !game.TapText("Play"))
    {
        state.SkipWithError("the menu did not show");
        return;
    }
    game.host.StepFrames(60);
    auto& pointer = game.runtime.System<Engine::Ui::PointerInput>();
    auto& screen = game.runtime.System<Engine::Ui::Screen>();
    const std::vector<Game::Pools::GridElementView*> containers = game.Containers();
    // The last three containers start empty (the very last locked until a booster opens it); one
    // piece goes to the first of them.
    Game::Pools::GridElementView& from = *containers.at(containers.size() - 3);
    Game::Pools::GridElementView& to = *containers.at(containers.size() - 2);
    game.TapContainer(0);
    game.TapContainer(containers.size() - 3);
    const Engine::Vec2 fromPlace = screen.RectOf(from.GetGameObject()).Center();
    const Engine::Vec2 toPlace = screen.RectOf(to.GetGameObject()).Center();
    double taps = 0;
    double floor = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        pointer.QueueTap(fromPlace);
        pointer.QueueTap(toPlace);
        pointer.Input();
        const Clock::time_point end = Clock::now();
        game.host.StepFrame();
        const bool moved = to.Elements().size() == 1;
        const Clock::time_point floorStart = Clock::now();
        to.OnPointerClick({});
        from.OnPointerClick({});
        const Clock::time_point floorEnd = Clock::now();
        game.host.StepFrame();
        if (!moved || from.Elements().size() != 1)
        {
            state.SkipWithError("the taps did not move the piece back and forth");
            break;
        }
        state.SetIterationTime(Seconds(start, end));
        taps += Seconds(start, end);
        floor += Seconds(floorStart, floorEnd);
    }
    Report(state, taps, floor, "floor_s");
}
BENCHMARK(LevelTapPairThroughPointerInput)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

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
    const auto [renders, floor] = Interleaved(
        state, [&] { benchmark::DoNotOptimize(capture.Render(list).pixels); },
        [&] { benchmark::DoNotOptimize(floorFrame.Frame().pixels); });
    Report(state, renders, floor, "floor_s");
    state.counters["items"] = static_cast<double>(list.Size());
    state.counters["quads"] = static_cast<double>(floorFrame.QuadCount());
}
BENCHMARK(LevelFrameSoftwareRender540x960)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
