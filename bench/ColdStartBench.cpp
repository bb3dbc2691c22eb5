// The cold start of the real game: from exec of the optimised `huestack` to the present of the
// first frame that shows the menu, against a bare program on the same libraries that opens the same
// window and presents one frame (ColdStart/StartFloor.cpp). Both run on SDL's dummy drivers (the
// software renderer), from a folder that holds the executable beside a copy of the content with the
// minimum loading time at 0, each run with a fresh save folder on the same disk. Neither program
// says when it is up: a preloaded probe (ColdStart/PresentProbe.cpp) notes the clock when the frame
// that first draws the menu's "Play" label (the floor's first frame) is presented, and ends it.

#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "Engine/Files/Json.h"
#include "tests/BadInput/ContentCopy.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The label that only the menu shows, rasterised when the menu is first drawn.
constexpr const char* MENU_LABEL = "Play";
constexpr double RUN_BOUND_SECONDS = 30.0;
constexpr double TARGET_RATIO = 1.5;

double Monotonic()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The game's executable beside a copy of the content, which it reads first ("Content" next to the
// executable), with LoadDuration 0.
class Installation
{
public:
    Installation()
    {
        std::error_code linked;
        fs::create_hard_link(HUESTACK_EXECUTABLE, Game(), linked);
        if (linked)
            fs::copy_file(HUESTACK_EXECUTABLE, Game());
        const std::string file = Game::Infrastructure::GameBoot::SETTINGS_FILE;
        Json settings = Engine::Files::ParseJson(_content.ShippedText(file), file);
        settings["JsonsSettings"]["LoadDuration"] = 0;
        _content.Write(file, settings.dump(2));
    }

    std::string Game() const { return _content.Folder() + "/huestack"; }

    // Seconds from exec of `program` to the probe's mark, or why there is none. A fresh save folder
    // each run; `label` empty marks the first present.
    std::optional<double> Run(const std::string& program, const std::string& label, std::string& error)
    {
        const std::string run = _content.Folder() + "/run" + std::to_string(_runs++);
        fs::create_directories(run + "/data");
        const std::string mark = run + "/mark";
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        for (std::string own : {std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy"),
                                "XDG_DATA_HOME=" + run + "/data", "HOME=" + run,
                                std::string("LD_PRELOAD=") + HUESTACK_PRESENT_PROBE, "HUESTACK_PROBE_FILE=" + mark})
            variables.push_back(own);
        if (!label.empty())
            variables.push_back("HUESTACK_PROBE_TEXT=" + label);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string path = program;
        char* arguments[] = {path.data(), nullptr};
        const std::string errors = run + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t child = 0;
        const double start = Monotonic();
        const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
        {
            error = "cannot start " + program;
            return std::nullopt;
        }
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0)
        {
            if (Monotonic() - start > RUN_BOUND_SECONDS)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                error = program + " showed nothing within " + std::to_string(RUN_BOUND_SECONDS) + " s";
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        long long nanoseconds = 0;
        if (!(std::ifstream(mark) >> nanoseconds))
        {
            std::ifstream said(errors);
            error = program + " ended without the probe's mark" +
                    (label.empty() ? std::string() : " (no \"" + label + "\" label drawn)") + ": " +
                    std::string(std::istreambuf_iterator<char>(said), {});
            return std::nullopt;
        }
        return static_cast<double>(nanoseconds) * 1e-9 - start;
    }

private:
    BadInput::ContentCopy _content;
    int _runs = 0;
};

// Each iteration runs the game, then the floor; the ratio is of their medians. Target: at most 1.5.
void ColdStartToMenuFromExec(benchmark::State& state)
{
#ifdef HUESTACK_BENCH_CROSSCOMPILED
    state.SkipWithError("skipped in a cross-compiled build: under an emulator a start time means nothing");
    return;
#endif
    Installation installed;
    std::string error;
    // A first run of each warms the page cache, as every later start finds it.
    if (!installed.Run(installed.Game(), MENU_LABEL, error) || !installed.Run(HUESTACK_START_FLOOR, "", error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> game;
    std::vector<double> floor;
    for (auto _ : state)
    {
        const std::optional<double> shown = installed.Run(installed.Game(), MENU_LABEL, error);
        const std::optional<double> presented = shown ? installed.Run(HUESTACK_START_FLOOR, "", error) : shown;
        if (!shown || !presented)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*shown);
        game.push_back(*shown);
        floor.push_back(*presented);
    }
    if (game.empty())
        return;
    // Medians: a start now and then slowed by the rest of a shared machine moves neither.
    state.counters["median_ms"] = Median(game) * 1e3;
    state.counters["floor_median_ms"] = Median(floor) * 1e3;
    state.counters["x_floor"] = Median(game) / Median(floor);
    state.counters["of_target"] = Median(game) / Median(floor) / TARGET_RATIO;
}
BENCHMARK(ColdStartToMenuFromExec)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

} // namespace
