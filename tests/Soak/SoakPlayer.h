#pragma once

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Data/SaveDto.h"
#include "EndToEnd/GameHarness.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Soak
{

// What a run did.
struct SoakFigures
{
    int wins = 0;
    std::int64_t taps = 0;
    std::int64_t frames = 0;
    int restarts = 0;
    int exits = 0;
    int purchases = 0;
    int boostersUsed = 0;
    int shuffles = 0;
    int toggles = 0;
    int blockedTaps = 0;
    // Taps at random points, and those of them that reached a control.
    int randomTaps = 0;
    int randomTapsOnControls = 0;
    int adverts = 0;
    // The scene's object count at the menu between levels: the highest over the warm-up levels,
    // and the lowest and highest after them.
    std::size_t warmUpObjects = 0;
    std::size_t lowestObjects = 0;
    std::size_t highestObjects = 0;
    // Resident memory at the menu when the warm-up levels end, and at the last level's end.
    std::size_t warmUpResidentKb = 0;
    std::size_t residentKb = 0;
};

// A seeded player of the whole game through the end-to-end harness. It mixes solver moves with random
// taps on containers, booster uses and purchases, restarts, exits, settings switches, taps while a
// popup or an advert covers the screen, and idle frames. It keeps its own model of what the game must
// do (the board's rules, the boosters, the save record, the screens) and checks after every step that
// the game did exactly that:
//   - each colour's piece count is conserved and the board is the one the rules give;
//   - at most one container holds a selection, and it is the whole top run of one colour;
//   - the save file on disk is a valid record equal to the expected one;
//   - the level rises exactly once per win, and gold = starting gold + reward x wins - prices paid;
//   - the object count at the menu stays flat once the warm-up levels have grown the pools;
//   - nothing was logged as a warning or an error, and no failure went unhandled.
class SoakPlayer
{
public:
    // Called after each step that changed the save record, with the record now on disk.
    using SaveListener = std::function<void(const Game::Data::SaveDto&)>;

    static constexpr int WARM_UP_LEVELS = 10;

    // How the steps are mixed: evenly, or with the settings popup opened often and switched again and
    // again, so that saves follow each other closely.
    enum class Mix
    {
        Balanced,
        Saving,
    };

    SoakPlayer(std::string dataFolder, std::uint32_t seed, Mix mix = Mix::Balanced);

    void OnSave(SaveListener listener) { _onSave = std::move(listener); }

    // Boots on the folder and waits for the menu. "" or what went wrong.
    std::string Boot();
    // Plays until `wins` more levels are won. "" or the first broken check, with the steps before it.
    std::string Play(int wins);

    const SoakFigures& Figures() const noexcept { return _figures; }
    // The record the game must hold now.
    const Game::Data::SaveDto& Record() const noexcept { return _expected.dto; }
    EndToEnd::GameHarness& Harness() { return *_game; }

private:
    using Board = std::vector<std::vector<std::int32_t>>;
    using BoosterType = Game::Data::Enums::BoosterType;

    enum class Screen
    {
        Menu,
        Level,
        Win,
    };

    // What the game must show and hold.
    struct Expected
    {
        Game::Data::SaveDto dto;
        Screen screen = Screen::Menu;
        bool settingsOpen = false;
        Board board;
        std::set<std::size_t> locked;
        std::optional<std::size_t> source; // the container holding the selection
        std::size_t selected = 0;          // the selection's size
        std::vector<Board> steps;          // the undo stack
        bool shuffleArmed = false;
        bool hintShown = false;
        int wins = 0;
        std::int64_t paid = 0;
    };

    // What a tap reaches.
    struct Control
    {
        enum Kind
        {
            None,
            Container,
            Booster,
            Restart,
            Exit,
            LevelSettings,
            Cancel,
            PlayButton,
            MenuSettings,
            Continue,
            Toggle,
            Close,
            Advert,
        };
        Kind kind = None;
        std::size_t index = 0; // of a container
        BoosterType booster = BoosterType::Invalid;
        Game::Data::Enums::ToggleType toggle = Game::Data::Enums::ToggleType::Invalid;
    };

    // The steps of one level screen's play.
    void PlayLevel();
    void MenuStep();
    void LevelStep();
    void WinStep();
    void SettingsStep();
    void AdvertStep();
    void SolverMove();
    // A solver move's two taps and one more tap, all before one frame, as a quick player taps.
    void Burst();
    // Plans the solver's moves when the board left the plan; false for a board it cannot sort.
    bool Plan();

    // One tap, then the model's prediction of it, then the checks.
    void TapContainer(std::size_t index);
    void TapBooster(BoosterType type);
    void TapButton(Engine::GameObject& object, const std::string& what);
    void TapRestart();
    void TapExit();
    void TapSettings();
    void TapPlay();
    void TapContinue();
    void TapToggle(std::size_t index);
    void TapClose();
    void TapCancel();
    // A tap on something that a popup or an advert covers; nothing changes but a covering advert
    // closes. Skipped when the tap would reach a control of the popup itself.
    void TapCovered();
    void Idle(int frames);
    // Idles until the popup last opened has come to rest.
    void SettlePopup();
    // A tap at a random point of the screen, on whatever is there.
    void TapAnywhere();

    // What the game must do for a tap that reached the control, the screen permitting.
    void Expect(const Control& control);
    Control ControlOf(const Engine::GameObject* handler);
    // Whether the screen, as expected now, lets a tap reach the control.
    bool IsReachable(const Control& control) const;

    void PredictContainerTap(std::size_t index);
    void PredictBooster(BoosterType type);
    // Takes the board just dealt, after checking that it is a new deal.
    void TakeDeal(const std::string& why);
    void CheckMenuCount();

    void Check(const std::string& action);
    void CheckSave();
    void CheckBoard();
    void CheckScreen();
    // Once every move has ended: each piece rests in its slot under its container.
    void CheckPlaces();

    void Trail(std::string action);
    [[noreturn]] void Fail(const std::string& what) const;

    bool AdvertShown() const;
    Engine::GameObject* Advert() const;
    bool IsFinished(const std::vector<std::int32_t>& ids) const;
    bool IsWon(const Board& board) const;
    const Game::Data::Settings::BoosterSetting* SettingOf(BoosterType type) const;
    static std::int32_t& Stock(Game::Data::SaveDto& dto, BoosterType type);
    int Pick(int count);
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string _dataFolder;
    std::uint32_t _seed;
    Mix _mix;
    std::mt19937 _random;
    std::unique_ptr<EndToEnd::GameHarness> _game;
    SaveListener _onSave;
    Expected _expected;
    Game::Data::SaveDto _startRecord;
    Game::Data::SaveDto _lastSaved;
    SoakFigures _figures;
    std::deque<std::string> _trail;
    std::int32_t _capacity = 0;
    std::int32_t _colours = 0;
    std::int32_t _reward = 0;
    // The solver's plan and the board it starts from.
    std::vector<std::pair<std::size_t, std::size_t>> _plan;
    Board _planFrom;
    int _levelsAtMenu = 0;
    std::int64_t _popupSince = 0; // the frame count when the popup last opened
};

} // namespace Soak
