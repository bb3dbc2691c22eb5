#pragma once

#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/SceneContext.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/IHaptics.h"
#include "Engine/Haptics/RecordingHaptics.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/IPointerClickHandler.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Text.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace EndToEnd
{

// Silent audio that keeps no record of the one-shot sounds it was asked for (the recording back end
// keeps every one), for runs so long that the record would grow without bound. Looping sounds are
// kept, so that the game sees its music play.
class UnrecordedAudioBackend final : public Engine::Audio::NullAudioBackend
{
public:
    Engine::Audio::VoiceId Play(const Engine::Audio::AudioClip& clip, bool loop, float gain) override
    {
        return loop ? NullAudioBackend::Play(clip, loop, gain) : Engine::Audio::NewVoiceId();
    }
};

// Haptics without a motor and without a record.
class UnrecordedHaptics final : public Engine::Haptics::IHaptics
{
public:
    void Initialize() override {}
    void Vibrate(std::int64_t) override {}
};

// What the harness's sound and vibration back ends keep: everything (for tests that read it), or no
// sounds and vibrations (for long runs).
enum class Recording
{
    Kept,
    Discarded,
};

// Finds moves (from, to) that sort the board by the game's rules: a container that is locked or
// finished (full and of one colour) takes no part; the whole top run moves onto an empty container
// or one with the same top colour and room for all of it. Empty when there is no solution.
class Solver
{
public:
    using Board = std::vector<std::vector<std::int32_t>>;
    using Move = std::pair<std::size_t, std::size_t>;

    Solver(std::int32_t capacity, std::set<std::size_t> locked)
        : _capacity(capacity), _locked(std::move(locked))
    {
    }

    std::vector<Move> Solve(Board board)
    {
        _seen.clear();
        std::vector<Move> moves;
        if (Search(board, moves))
            return moves;
        return {};
    }

    bool IsFinished(const std::vector<std::int32_t>& c) const
    {
        return static_cast<std::int32_t>(c.size()) == _capacity &&
               std::all_of(c.begin(), c.end(), [&](std::int32_t id) { return id == c.front(); });
    }

    bool IsWon(const Board& board) const
    {
        return std::all_of(board.begin(), board.end(),
                           [&](const auto& c) { return c.empty() || IsFinished(c); });
    }

private:
    bool Search(Board& board, std::vector<Move>& moves)
    {
        if (IsWon(board))
            return true;
        if (moves.size() > 400 || !_seen.insert(board).second)
            return false;
        for (std::size_t from = 0; from < board.size(); ++from)
        {
            if (_locked.count(from) || board[from].empty() || IsFinished(board[from]))
                continue;
            const std::int32_t colour = board[from].back();
            std::size_t run = 0;
            while (run < board[from].size() && board[from][board[from].size() - 1 - run] == colour)
                ++run;
            for (std::size_t to = 0; to < board.size(); ++to)
            {
                if (to == from || _locked.count(to) || IsFinished(board[to]))
                    continue;
                if (!board[to].empty() && board[to].back() != colour)
                    continue;
                if (static_cast<std::int32_t>(board[to].size() + run) > _capacity)
                    continue;
                if (board[to].empty() && run == board[from].size())
                    continue; // moving a whole container into an empty one changes nothing
                for (std::size_t k = 0; k < run; ++k)
                {
                    board[to].push_back(colour);
                    board[from].pop_back();
                }
                moves.emplace_back(from, to);
                if (Search(board, moves))
                    return true;
                moves.pop_back();
                for (std::size_t k = 0; k < run; ++k)
                {
                    board[from].push_back(colour);
                    board[to].pop_back();
                }
            }
        }
        return false;
    }

    std::int32_t _capacity;
    std::set<std::size_t> _locked;
    std::set<Board> _seen;
};

// The whole game booted through the shared boot function on the headless back end: a deterministic
// clock at 60 frames a second, silent audio, a recording haptics device (`haptics`, nullptr when the
// recording is discarded), a save folder of its own (given, so that a second boot can reuse it) and a
// seeded generator.
class GameHarness
{
public:
    explicit GameHarness(std::string dataFolder, std::uint32_t seed = 1,
                         Recording recording = Recording::Kept)
        : _dataFolder(std::move(dataFolder))
    {
        runtime.GetLogger().SetEcho(false);
        if (recording == Recording::Kept)
        {
            runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
            haptics = &runtime.System<Engine::Haptics::HapticsSystem>()
                           .UseDevice<Engine::Haptics::RecordingHaptics>();
        }
        else
        {
            runtime.System<Engine::Audio::AudioSystem>().UseBackend<UnrecordedAudioBackend>();
            runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<UnrecordedHaptics>();
        }
        display.AttachTo(host);
        Game::Infrastructure::BootOptions options;
        options.dataFolder = _dataFolder;
        options.seed = seed;
        boot = std::make_unique<Game::Infrastructure::GameBoot>(runtime, options);
        boot->Start();
    }

    ~GameHarness() { Engine::Files::ResetPersistentDataPath(); }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Steps frames until the condition holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 2000)
    {
        return host.StepUntil(condition, maxFrames);
    }
    bool WaitForText(const std::string& text, int maxFrames = 2000)
    {
        return StepUntil([&] { return display.IsTextVisible(text); }, maxFrames);
    }

    // Taps the shown label with that text, as a player taps the button it names. False when no such
    // label is shown.
    bool TapText(const std::string& text)
    {
        for (Engine::GameObject* object : runtime.Objects())
        {
            const auto* label = object->GetComponent<Engine::Ui::Text>();
            if (label && label->GetText() == text && display.IsShown(*object))
            {
                display.TapOn(*object);
                host.StepFrame();
                return true;
            }
        }
        return false;
    }

    // The board's containers in container order.
    std::vector<Game::Pools::GridElementView*> Containers() const
    {
        std::vector<Game::Pools::GridElementView*> containers =
            runtime.FindObjectsOfType<Game::Pools::GridElementView>();
        std::sort(containers.begin(), containers.end(), [](auto* a, auto* b) { return a->ID() < b->ID(); });
        return containers;
    }

    // Every container's piece ids, bottom first (a selection counted where it was taken from).
    std::vector<std::vector<std::int32_t>> Board() const
    {
        std::vector<std::vector<std::int32_t>> board;
        for (const auto* container : Containers())
        {
            auto& ids = board.emplace_back();
            for (const auto& piece : container->Elements())
                ids.push_back(piece->ID());
            const auto& prepared = container->PreparedElements();
            for (auto piece = prepared.rbegin(); piece != prepared.rend(); ++piece)
                ids.push_back((*piece)->ID());
        }
        return board;
    }

    // The indices of the locked containers.
    std::set<std::size_t> Locked() const
    {
        std::set<std::size_t> locked;
        const auto containers = Containers();
        for (std::size_t i = 0; i < containers.size(); ++i)
            if (containers[i]->IsLocked())
                locked.insert(i);
        return locked;
    }

    // Plays the dealt board of the level shown as `levelNumber` to its win with taps on the
    // containers. A deal the solver cannot sort without boosters is restarted, which deals a new board.
    // Returns whether the win popup showed.
    bool WinLevel(int levelNumber)
    {
        const std::string header = "Level " + std::to_string(levelNumber) + "\ncomplete!";
        const std::int32_t capacity = boot->Settings()->LevelSettings().GridElementCapacity();
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            const auto moves = Solver(capacity, Locked()).Solve(Board());
            if (moves.empty())
            {
                TapText("\u21bb"); // restart
                host.StepFrames(45);
                continue;
            }
            for (const auto& [from, to] : moves)
            {
                TapContainer(from);
                TapContainer(to);
            }
            return WaitForText(header, 120);
        }
        return false;
    }

    // A tap on the container at its place on the screen, then one frame.
    void TapContainer(std::size_t index)
    {
        display.TapOn(Containers().at(index)->GetGameObject());
        host.StepFrame();
    }

    // A tap at the centre of the object where it stands now, then one frame.
    void Tap(const Engine::GameObject& object)
    {
        display.TapOn(object);
        host.StepFrame();
    }

    // The object whose click handler a tap at the object's centre would reach now: the topmost object
    // that catches the pointer there, or its nearest parent with an active and enabled click handler;
    // nullptr for none.
    Engine::GameObject* TapTargetOf(const Engine::GameObject& object)
    {
        return TapTargetAt(runtime.System<Engine::Ui::Screen>().RectOf(object).Center());
    }
    // The same for a point of the reference area (origin top-left, y down).
    Engine::GameObject* TapTargetAt(Engine::Vec2 point)
    {
        Engine::GameObject* hit = runtime.System<Engine::Ui::Screen>().Raycast(point).Get();
        for (Engine::Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent())
            for (auto* handler : at->GetGameObject().GetComponents<Engine::Ui::IPointerClickHandler>())
                if (const auto* component = dynamic_cast<const Engine::Component*>(handler);
                    component && component->IsActiveAndEnabled())
                    return &at->GetGameObject();
        return nullptr;
    }

    // A single instance bound in the main scene's container (a service, a model); empty until the
    // scene has composed.
    template <class T> std::shared_ptr<T> SceneService() const
    {
        for (auto* context : runtime.FindObjectsOfType<Engine::Di::SceneContext>(true))
            if (context->HasRun())
                return context->GetContainer()->Resolve<T>();
        return nullptr;
    }

    const std::string& DataFolder() const noexcept { return _dataFolder; }
    std::string SavePath() const { return _dataFolder + "/save.json"; }
    std::string SaveText() const { return Engine::Files::ReadAllText(SavePath()); }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
    Engine::Ui::HeadlessDisplay display{runtime};
    Engine::Haptics::RecordingHaptics* haptics = nullptr;
    std::unique_ptr<Game::Infrastructure::GameBoot> boot;

private:
    std::string _dataFolder;
};

} // namespace EndToEnd
