// Plays 100 levels of the game in one process and reports its resident memory: the game as the
// executable runs it (SDL sound on its dummy driver, SDL haptics, every frame drawn by the software
// renderer at 540 x 960), on the deterministic headless clock and with a player who taps the
// solver's moves. Figures, in MiB: the floor (the process with its libraries, sound device and
// renderer up, before the boot), the peak, the resident memory after level 10 and after level 100,
// and the growth between them; with the allocator's growth and the log lines kept, its only growing
// store. Exits with 1 when the peak passes 60 MiB or the memory grows by more than 1 MiB from level 10
// to level 100.

#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "Engine/Ads/TestAdNetwork.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/SdlHaptics.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Text.h"
#include "tests/EndToEnd/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace
{

constexpr int LEVELS = 100;
constexpr double PEAK_TARGET_MIB = 60.0;
constexpr double GROWTH_TOLERANCE_MIB = 1.0;

// A field of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0; // the kernel reports kB
    return -1.0;
}

// The bytes the allocator has handed out and not had back, in MiB.
double HeapMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

class Player
{
public:
    Player(Engine::Runtime& runtime, Engine::HeadlessHost& host, Engine::Ui::HeadlessDisplay& display)
        : _runtime(runtime), _host(host), _display(display)
    {
    }

    bool WaitForText(const std::string& text, int maxFrames = 600)
    {
        return _host.StepUntil([&] { return _display.IsTextVisible(text); }, maxFrames);
    }

    bool TapText(const std::string& text)
    {
        for (Engine::GameObject* object : _runtime.Objects())
        {
            const auto* label = object->GetComponent<Engine::Ui::Text>();
            if (label && label->GetText() == text && _display.IsShown(*object))
            {
                _display.TapOn(*object);
                _host.StepFrame();
                return true;
            }
        }
        return false;
    }

    std::vector<Game::Pools::GridElementView*> Containers() const
    {
        auto containers = _runtime.FindObjectsOfType<Game::Pools::GridElementView>();
        std::sort(containers.begin(), containers.end(), [](auto* a, auto* b) { return a->ID() < b->ID(); });
        return containers;
    }

    // Plays level `number` from the menu to the menu again; false when it could not.
    bool PlayLevel(int number, std::int32_t capacity)
    {
        if (!TapText("Play") || !WaitForText("Level " + std::to_string(number), 120))
            return false;
        _host.StepFrames(45);
        const std::string won = "Level " + std::to_string(number) + "\ncomplete!";
        bool isWon = false;
        for (int attempt = 0; attempt < 20 && !isWon; ++attempt)
        {
            EndToEnd::Solver::Board board;
            std::set<std::size_t> locked;
            const auto containers = Containers();
            for (std::size_t i = 0; i < containers.size(); ++i)
            {
                auto& ids = board.emplace_back();
                for (const auto& piece : containers[i]->Elements())
                    ids.push_back(piece->ID());
                if (containers[i]->IsLocked())
                    locked.insert(i);
            }
            const auto moves = EndToEnd::Solver(capacity, locked).Solve(board);
            if (moves.empty())
            {
                TapText("\u21bb"); // a new deal
                _host.StepFrames(45);
                continue;
            }
            for (const auto& [from, to] : moves)
                for (std::size_t index : {from, to})
                {
                    _display.TapOn(Containers().at(index)->GetGameObject());
                    _host.StepFrame();
                }
            isWon = WaitForText(won, 240);
        }
        if (!isWon || !TapText("Continue"))
            return false;
        // Back on the menu, where an interstitial advert may open on its own; a tap closes it.
        if (!WaitForText("Play", 600))
            return false;
        for (int frame = 0; frame < 90; ++frame)
        {
            if (_display.IsTextVisible(Engine::Ads::TestAdNetwork::ADVERT_TEXT))
                _display.TapAt({540.0f, 960.0f});
            _host.StepFrame();
        }
        return _display.IsTextVisible("Play") &&
               !_display.IsTextVisible(Engine::Ads::TestAdNetwork::ADVERT_TEXT);
    }

private:
    Engine::Runtime& _runtime;
    Engine::HeadlessHost& _host;
    Engine::Ui::HeadlessDisplay& _display;
};

} // namespace

int main()
{
    try
    {
        Engine::Runtime runtime;
        runtime.GetLogger().SetEcho(false);
        try
        {
            runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::SdlAudioBackend>();
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "No sound device (%s); measuring without one\n", error.what());
            runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
        }
        runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<Engine::Haptics::SdlHaptics>();
        Engine::HeadlessHost host(runtime, 1.0f / 60.0f);
        Engine::Ui::HeadlessDisplay display(runtime);
        Engine::Sdl::FrameCapture capture(540, 960);
        host.SetPresenter(
            [&](Engine::Runtime&)
            {
                display.Present();
                capture.Render(display.Frame());
            });
        const double floor = StatusMiB("VmRSS");

        const Engine::Files::TemporaryFolder saves("huestack-memory");
        Game::Infrastructure::BootOptions options;
        options.dataFolder = saves.Path();
        options.seed = 1;
        Game::Infrastructure::GameBoot boot(runtime, options);
        boot.Start();
        Player player(runtime, host, display);
        if (!player.WaitForText("Play"))
            throw std::runtime_error("the menu did not show");
        host.StepFrames(30);

        const std::int32_t capacity = boot.Settings()->LevelSettings().GridElementCapacity();
        double atLevel10 = 0;
        double heapAt10 = 0;
        std::size_t logAt10 = 0;
        for (int level = 1; level <= LEVELS; ++level)
        {
            if (!player.PlayLevel(level, capacity))
            {
                std::string shown;
                for (const std::string& text : display.VisibleTexts())
                    shown += " [" + text + "]";
                throw std::runtime_error("level " + std::to_string(level) + " was not won; shown:" + shown);
            }
            if (level == 10)
            {
                atLevel10 = StatusMiB("VmRSS");
                heapAt10 = HeapMiB();
                logAt10 = runtime.GetLogger().Entries().size();
            }
        }
        const double atLevel100 = StatusMiB("VmRSS");
        const double peak = StatusMiB("VmHWM");
        const double growth = atLevel100 - atLevel10;
        std::printf(
            "levels %d\nfloor_mib %.1f\npeak_mib %.1f\nrss_level10_mib %.1f\nrss_level100_mib %.1f\n"
            "growth_10_to_100_mib %.2f\nheap_growth_10_to_100_kib %.1f\nlog_lines_kept_10_100 %zu %zu\n"
            "peak_x_floor %.2f\npeak_of_target %.2f\n",
            LEVELS, floor, peak, atLevel10, atLevel100, growth, (HeapMiB() - heapAt10) * 1024.0, logAt10,
            runtime.GetLogger().Entries().size(), peak / floor, peak / PEAK_TARGET_MIB);
        if (runtime.HasFatalError() || !runtime.UnhandledErrors().empty())
            throw std::runtime_error(
                "the game reported an error: " +
                (runtime.HasFatalError() ? runtime.FatalError() : runtime.UnhandledErrors().front()));
        return peak <= PEAK_TARGET_MIB && growth <= GROWTH_TOLERANCE_MIB ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "The memory probe failed: %s\n", error.what());
        return 2;
    }
}
