/*
 * Plays the game in a headless harness with seeded random taps and keeps a model of what the rules
 * should give, `_expected`, beside it. Boot must come first: it starts the game and takes the
 * model's record from it. Play then runs levels, picking each step by what the model says is on
 * top. A step acts on the game, brings the model up to date and has Check compare the save file,
 * the board and the screen with it. A mismatch goes through Fail as an exception, which Boot and
 * Play turn into the text they return; an empty text means success.
 */
#include "Soak/SoakPlayer.h"

#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/Elements/UiElements/SettingToggle.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/MVP/Presentation/Views/SettingsView.h"
#include "CodeBase/Game/MVP/Presentation/Views/WinView.h"
#include "Engine/Ads/TestAdNetwork.h"
#include "Engine/Files/FileError.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace Soak
{
namespace
{

using Game::Data::SaveDto;
using Game::Elements::UiElements::BoosterElement;
using Game::Elements::UiElements::SettingToggle;
using Game::MVP::Presentation::Views::LevelView;
using Game::MVP::Presentation::Views::MenuView;
using Game::MVP::Presentation::Views::SettingsView;
using Game::MVP::Presentation::Views::WinView;

// A check that failed; Play turns it into its answer.
class Broken : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Frames a popup needs to come to rest (0.35 s at 60 frames a second, and some).
constexpr int POPUP_FRAMES = 25;
// Frames after which every piece's move has ended (two legs of 0.22 s, and some).
constexpr int SETTLE_FRAMES = 30;
// A level that takes more steps than this is stuck.
constexpr int MAX_STEPS_PER_LEVEL = 3000;
// How many of the latest actions a failure lists. Older ones are dropped, so a run without end
// does not grow the list.
constexpr std::size_t TRAIL_LENGTH = 24;

// One pair of brackets for each container, bottom piece first: {{1, 1}, {}, {2}} gives
// "[1,1][][2]".
std::string Show(const std::vector<std::vector<std::int32_t>>& board)
{
    std::ostringstream out;
    for (const auto& ids : board)
    {
        out << '[';
        for (std::size_t i = 0; i < ids.size(); ++i)
            out << (i ? "," : "") << ids[i];
        out << ']';
    }
    return out.str();
}

std::string Show(const SaveDto& dto)
{
    return Game::Data::ToJsonText(dto);
}

// Callers use the reference without a check, because none or several objects of the type end the
// run here.
template <class T> T& Only(Engine::Runtime& runtime)
{
    auto found = runtime.FindObjectsOfType<T>(true);
    if (found.size() != 1)
        throw Broken("the scene holds " + std::to_string(found.size()) + " objects of a view type, not one");
    return *found.front();
}

// A view counts as shown when it has some opacity and also takes taps; one without a group counts
// as hidden.
bool IsShown(const Core::MVP::Views::CanvasGroupView& view)
{
    const Engine::Ui::CanvasGroup* group = view.CanvasGroup().Get();
    return group && group->Alpha() > 0.0f && group->BlocksRaycasts();
}

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes give 102400
// kB. The answer is 0 when the file cannot be opened or parsed.
std::size_t ResidentKb()
{
    std::size_t size = 0;
    std::size_t resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%zu %zu", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// Walks up the parents, starting at the object itself, so an object is inside itself.
bool IsInside(const Engine::GameObject& object, const Engine::GameObject& root)
{
    for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
        if (&at->GetGameObject() == &root)
            return true;
    return false;
}

} // namespace

SoakPlayer::SoakPlayer(std::string dataFolder, std::uint32_t seed, Mix mix)
    : _dataFolder(std::move(dataFolder)), _seed(seed), _mix(mix), _random(seed)
{
}

std::string SoakPlayer::Boot()
{
    // The old game must be gone before the new one is built, or both would have the data folder
    // open; the assignment alone would destroy the old one last.
    _game.reset();
    _game = std::make_unique<EndToEnd::GameHarness>(_dataFolder, _seed, EndToEnd::Recording::Discarded);
    if (!_game->WaitForText("Play"))
        return "the menu did not show after the boot: " + _game->runtime.FatalError();
    _game->host.StepFrames(POPUP_FRAMES);

    const auto& settings = _game->boot->Settings()->LevelSettings();
    _capacity = settings.GridElementCapacity();
    _colours = settings.GameElementsIdCount();
    _reward = settings.GoldReward();
    // The empty board makes CheckBoard return early until the first deal.
    _expected = {};
    _expected.dto = _game->SceneService<Game::MVP::Presentation::Services::SaveLoadService>()->Dto();
    // CheckSave works out level and gold afresh from this record, the wins and the payments since
    // the boot.
    _startRecord = _expected.dto;
    // The loaded record counts as reported already, so the save callback first runs when the
    // record changes.
    _lastSaved = _expected.dto;
    _plan.clear();
    try
    {
        Check("boot");
    }
    catch (const Broken& broken)
    {
        return broken.what();
    }
    return "";
}

std::string SoakPlayer::Play(int wins)
{
    if (!_game)
        return "Play before Boot";
    // Counted on top of earlier wins: after 5 wins, Play(3) goes on to 8. With a negative count
    // only a failure ends the loop.
    const int target = _figures.wins + wins;
    try
    {
        while (wins < 0 || _figures.wins < target)
            PlayLevel();
    }
    catch (const Broken& broken)
    {
        return broken.what();
    }
    return "";
}

void SoakPlayer::PlayLevel()
{
    const int winsBefore = _figures.wins;
    // Random play for a while, then the solver finishes the level.
    int randomSteps = 4 + Pick(40);
    // The level is over once it is won and the menu is back. An exit to the menu without a win
    // keeps the loop going, and a later menu step taps play again.
    for (int step = 0; _figures.wins == winsBefore || _expected.screen != Screen::Menu; ++step)
    {
        if (step > MAX_STEPS_PER_LEVEL)
            Fail("no win after " + std::to_string(MAX_STEPS_PER_LEVEL) + " steps");
        // The order follows what lies on top: an advert covers everything, and the settings cover
        // whichever screen is below.
        if (AdvertShown())
            AdvertStep();
        else if (_expected.settingsOpen)
            SettingsStep();
        else if (_expected.screen == Screen::Menu)
            MenuStep();
        else if (_expected.screen == Screen::Win)
            WinStep();
        else if (randomSteps-- > 0)
            LevelStep();
        else if (_plan.size() == 1 && _planFrom == _expected.board && Chance(50))
            Burst(); // the winning move, then a tap that the win popup must take
        else
            SolverMove();
    }
    CheckMenuCount();
}

void SoakPlayer::MenuStep()
{
    const int roll = Pick(100);
    // The same roll is used again below, so in this mix rolls 0 to 39 open the settings and play
    // keeps 40 to 69, 30 in 100 instead of 70.
    if (_mix == Mix::Saving && roll < 40)
    {
        TapSettings();
        return;
    }
    // Rolls 85 to 94 tap a container from the menu, where it must not react. Without containers
    // they fall through to Idle, since Pick needs a count of at least one.
    if (roll < 70)
        TapPlay();
    else if (roll < 80)
        TapSettings();
    else if (roll < 85)
        TapAnywhere();
    else if (roll < 95 && !_game->Containers().empty())
        TapContainer(static_cast<std::size_t>(Pick(static_cast<int>(_game->Containers().size()))));
    else
        Idle(1 + Pick(10));
}

void SoakPlayer::LevelStep()
{
    const int roll = Pick(100);
    if (_mix == Mix::Saving && roll < 15)
    {
        TapSettings();
        return;
    }
    const int containers = static_cast<int>(_expected.board.size());
    // Rolls 76 to 78 cancel a shuffle while its hint is shown; without the hint they join 79 to 81
    // and restart the level.
    if (roll < 40)
        SolverMove();
    else if (roll < 62)
        TapContainer(static_cast<std::size_t>(Pick(containers)));
    else if (roll < 76)
        TapBooster(static_cast<BoosterType>(1 + Pick(3)));
    else if (roll < 79 && _expected.hintShown)
        TapCancel();
    else if (roll < 82)
        TapRestart();
    else if (roll < 84)
        TapExit();
    else if (roll < 89)
        TapSettings();
    else if (roll < 92)
        Burst();
    else if (roll < 95)
        TapAnywhere();
    else if (roll < 97)
        Idle(SETTLE_FRAMES + Pick(10));
    else
        Idle(1 + Pick(Pick(3) == 0 ? 30 : 3));
}

void SoakPlayer::WinStep()
{
    const int roll = Pick(100);
    if (roll < 25)
        TapCovered();
    else if (roll < 35)
        TapAnywhere();
    else if (roll < 45)
        Idle(1 + Pick(5));
    else
    {
        // Continue is tapped on a popup at rest, while the covered and random taps above may come
        // during its movement.
        SettlePopup();
        TapContinue();
    }
}

void SoakPlayer::SettingsStep()
{
    if (_mix == Mix::Saving)
    {
        // Switch after switch, each one a save.
        SettlePopup();
        // With one close in ten steps, a visit makes nine switches on average.
        if (Chance(90))
            TapToggle(static_cast<std::size_t>(Pick(3)));
        else
            TapClose();
        return;
    }
    // About a third of the steps disturb the popup or wait, 40 in 100 use a switch and 25 in 100
    // close it.
    const int roll = Pick(100);
    if (roll < 20)
        TapCovered();
    else if (roll < 30)
        TapAnywhere();
    else if (roll < 35)
        Idle(1 + Pick(5));
    else
    {
        SettlePopup();
        if (roll < 75)
            TapToggle(static_cast<std::size_t>(Pick(3)));
        else
            TapClose();
    }
}

void SoakPlayer::AdvertStep()
{
    if (Chance(50))
    {
        TapAnywhere();
        return;
    }
    // TapAnywhere counts the advert itself and TapCovered does not, so this path counts it here.
    ++_figures.adverts;
    TapCovered();
}

// A planned move is two taps, which mean what the plan intends only with nothing selected and no
// shuffle armed. Such a state is cleared first, one step at a time, and the move waits for a later
// call.
void SoakPlayer::SolverMove()
{
    if (_expected.source)
    {
        TapContainer(*_expected.source); // puts the selection back
        return;
    }
    if (_expected.shuffleArmed)
    {
        // The hint can be hidden while the shuffle is still armed, for example after another
        // booster was used. There is no cancel button to tap then, so a container tap spends the
        // attempt; if that container is locked or finished, the next call tries again.
        if (_expected.hintShown)
            TapCancel();
        else
            TapContainer(static_cast<std::size_t>(Pick(static_cast<int>(_expected.board.size()))));
        return;
    }
    if (!Plan())
    {
        TapRestart(); // a deal that cannot be sorted without the extra container
        return;
    }
    // Copied out before the erase, which destroys the front entry.
    const auto [from, to] = _plan.front();
    _plan.erase(_plan.begin());
    TapContainer(from);
    TapContainer(to);
    // The remaining moves start from this board. Noting it lets Plan go on with them instead of
    // solving again.
    _planFrom = _expected.board;
}

bool SoakPlayer::Plan()
{
    // Any change of the board other than a planned move makes the two boards differ and forces a
    // new solution. Opening the locked container leaves the board as it is, and the old moves stay
    // valid with more room.
    if (_plan.empty() || _planFrom != _expected.board)
    {
        _plan = EndToEnd::Solver(_capacity, _expected.locked).Solve(_expected.board);
        _planFrom = _expected.board;
    }
    return !_plan.empty();
}

// Sends three taps without a frame between them: a planned move and then something else. It tests
// that the game applies them in order and that the third meets the state the first two left.
void SoakPlayer::Burst()
{
    // The move needs a clean start and a plan; SolverMove brings both about or restarts the level.
    if (_expected.source || _expected.shuffleArmed || !Plan())
    {
        SolverMove();
        return;
    }
    const auto [from, to] = _plan.front();
    _plan.erase(_plan.begin());
    Engine::Runtime& runtime = _game->runtime;
    auto& level = Only<LevelView>(runtime);
    const auto containers = _game->Containers();
    // Values 4 and 5 both reach the default case, so a third of the bursts end on a container and
    // a sixth on each of the other kinds.
    const int last = Pick(6);
    const auto booster = static_cast<BoosterType>(1 + Pick(3));
    const auto other = static_cast<std::size_t>(Pick(static_cast<int>(containers.size())));
    Engine::GameObject* target = nullptr;
    Control third;
    std::string what = "burst: containers " + std::to_string(from) + ", " + std::to_string(to) + ", then ";
    switch (last)
    {
    case 0:
        target = &level.RestartButton()->GetGameObject();
        third.kind = Control::Restart;
        what += "restart";
        break;
    case 1:
        target = &level.ExitButton()->GetGameObject();
        third.kind = Control::Exit;
        what += "exit";
        break;
    case 2:
        target = &level.SettingsButton()->GetGameObject();
        third.kind = Control::LevelSettings;
        what += "settings";
        break;
    case 3:
        for (BoosterElement* element : runtime.FindObjectsOfType<BoosterElement>(true))
            if (element->Type() == booster)
                target = &element->GetGameObject();
        third.kind = Control::Booster;
        third.booster = booster;
        what += "booster " + std::to_string(static_cast<int>(booster));
        break;
    default:
        target = &containers[other]->GetGameObject();
        third.kind = Control::Container;
        third.index = other;
        what += "container " + std::to_string(other);
        break;
    }
    Trail(what);
    // All three go to the display before the one frame step.
    _game->display.TapOn(containers[from]->GetGameObject());
    _game->display.TapOn(containers[to]->GetGameObject());
    _game->display.TapOn(*target);
    _game->host.StepFrame();
    _figures.taps += 3;
    ++_figures.frames;

    // Predicted in the order of the taps, since the second depends on the selection made by the
    // first.
    PredictContainerTap(from);
    PredictContainerTap(to);
    // Noted before the third tap is predicted. If that one changes the board, as a back step does,
    // Plan sees the difference and solves again.
    _planFrom = _expected.board;
    if (_expected.screen != Screen::Level)
        ++_figures.blockedTaps; // the move won: the win popup takes the third tap
    else
        Expect(third);
    Check(what);
}

void SoakPlayer::TapContainer(std::size_t index)
{
    const auto containers = _game->Containers();
    if (index >= containers.size())
        Fail("no container " + std::to_string(index));
    // Read before the tap, because the tap may close the advert and change the answer.
    const bool advert = AdvertShown();
    const bool covered = advert || _expected.settingsOpen || _expected.screen != Screen::Level;
    Trail((covered ? "covered tap on container " : "tap on container ") + std::to_string(index));
    _game->Tap(containers[index]->GetGameObject());
    ++_figures.taps;
    ++_figures.frames;
    // A covered tap leaves the model alone, so Check fails if the tap got through.
    if (covered)
        ++_figures.blockedTaps;
    else
        PredictContainerTap(index);
    Check("tap on container " + std::to_string(index));
}

// Applies the rules for a tap on an open level to the model. The game must have handled the tap
// already, because a shuffle's outcome is read from its board.
void SoakPlayer::PredictContainerTap(std::size_t index)
{
    Expected& e = _expected;
    auto& tapped = e.board[index];
    if (e.locked.count(index))
        return;
    // An empty source differs from every index, so a finished container also returns here when
    // nothing is selected.
    if (e.source != index && IsFinished(tapped))
        return; // finished containers ignore taps

    if (e.shuffleArmed)
    {
        e.source.reset();
        e.selected = 0;
        // A container of one colour has nothing to shuffle: {1, 1, 1} is refused, {1, 2} is taken.
        const bool canShuffle = tapped.size() >= 2 &&
                                std::any_of(tapped.begin(), tapped.end(),
                                            [&](std::int32_t id) { return id != tapped.front(); });
        if (canShuffle)
        {
            // A shuffle is a step too, which a back step can undo.
            e.steps.push_back(e.board);
            // The new order is random and cannot be predicted. The model checks that the container
            // still holds the same pieces and then adopts their order.
            const auto now = _game->Board();
            if (now.size() != e.board.size())
                Fail("the board has " + std::to_string(now.size()) + " containers after a shuffle");
            auto before = tapped;
            auto after = now[index];
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            if (before != after)
                Fail("the shuffle of container " + std::to_string(index) + " changed its pieces: " +
                     Show(now) + ", before " + Show(e.board));
            // Just this container is copied, so CheckBoard still finds a change in any other.
            tapped = now[index];
            // The stock is charged for a shuffle that happened, not for arming it or for a refused
            // attempt.
            Stock(e.dto, BoosterType::Shuffle) -= 1;
            ++_figures.shuffles;
        }
        e.hintShown = false; // every attempt raises the booster-count event
        // Even a refused attempt disarms the shuffle.
        e.shuffleArmed = false;
        return;
    }

    if (!e.source)
    {
        if (tapped.empty())
            return;
        // Counts the pieces of one colour from the top: {2, 1, 3, 3} gives 2. They stay in the
        // model's board while selected; only their number is kept beside it.
        std::size_t run = 1;
        while (run < tapped.size() && tapped[tapped.size() - 1 - run] == tapped.back())
            ++run;
        e.source = index;
        e.selected = run;
        return;
    }

    auto& from = e.board[*e.source];
    const std::int32_t colour = from.back();
    // The whole run moves or none of it. With a capacity of 4, a run of 3 does not go onto 2
    // pieces of its colour, since 5 would not fit. A tap on the source moves nothing.
    if (index != *e.source && tapped.size() + e.selected <= static_cast<std::size_t>(_capacity) &&
        (tapped.empty() || tapped.back() == colour))
    {
        // Saved before the pieces move, so a back step restores the full board.
        e.steps.push_back(e.board);
        for (std::size_t k = 0; k < e.selected; ++k)
        {
            tapped.push_back(colour);
            from.pop_back();
        }
    }
    // The second tap ends the selection whether or not the pieces moved.
    e.source.reset();
    e.selected = 0;
    if (IsWon(e.board))
    {
        // The record changes with the winning move, not with the continue button, so the save file
        // must show the win in the same check.
        e.dto.Level += 1;
        e.dto.Gold += _reward;
        e.wins += 1;
        e.screen = Screen::Win;
        // SettlePopup measures the popup's age from this frame.
        _popupSince = _game->runtime.GetTime().FrameCount();
        ++_figures.wins;
        // Moves left over belong to a board that is done.
        _plan.clear();
    }
}

void SoakPlayer::TapBooster(BoosterType type)
{
    BoosterElement* booster = nullptr;
    for (BoosterElement* element : _game->runtime.FindObjectsOfType<BoosterElement>(true))
        if (element->Type() == type)
            booster = element;
    if (!booster)
        Fail("no booster button of kind " + std::to_string(static_cast<int>(type)));
    const bool covered = AdvertShown() || _expected.settingsOpen || _expected.screen != Screen::Level;
    const std::string what = "booster " + std::to_string(static_cast<int>(type));
    Trail((covered ? "covered tap on " : "tap on ") + what);
    _game->Tap(booster->GetGameObject());
    ++_figures.taps;
    ++_figures.frames;
    if (covered)
        ++_figures.blockedTaps;
    else
        PredictBooster(type);
    Check(what);
}

void SoakPlayer::PredictBooster(BoosterType type)
{
    Expected& e = _expected;
    const Game::Data::Settings::BoosterSetting* setting = SettingOf(type);
    // The record counts finished levels, so the level in play is one more. A booster unlocked at
    // level 3 stays shut at a record of 1 and opens at 2.
    if (!setting || e.dto.Level + 1 < setting->UnlockLevel())
        return;
    // A reference into the model's record: what changes here is what CheckSave expects in the
    // file.
    std::int32_t& stock = Stock(e.dto, type);
    if (stock > 0)
    {
        switch (type)
        {
        case BoosterType::Shuffle:
            // Arming is free; PredictContainerTap takes the stock when a container is really
            // shuffled.
            e.shuffleArmed = true;
            e.hintShown = true;
            break;
        case BoosterType::AddContainer:
            // A deal locks one container, so a second use in the same level finds none and costs
            // nothing.
            if (e.locked.empty())
                return;
            e.locked.erase(e.locked.begin());
            stock -= 1;
            e.hintShown = false;
            ++_figures.boostersUsed;
            break;
        case BoosterType::BackStep:
            if (e.steps.empty())
                return;
            // Goes back one move or shuffle and drops any selection. An opened container stays
            // open.
            e.board = e.steps.back();
            e.steps.pop_back();
            e.source.reset();
            e.selected = 0;
            stock -= 1;
            e.hintShown = false;
            ++_figures.boostersUsed;
            break;
        case BoosterType::Invalid:
            break;
        }
        return;
    }
    // A tap without stock buys and does not use the booster. With 120 gold, a price of 50 and a
    // count of 3, it leaves 70 gold and a stock of 3. Too little gold changes nothing.
    if (stock == 0 && e.dto.Gold >= setting->Price())
    {
        e.dto.Gold -= setting->Price();
        // Kept as a sum so that CheckSave can work out the gold a second way.
        e.paid += setting->Price();
        stock += setting->Count();
        e.hintShown = false;
        ++_figures.purchases;
    }
}

// Taps and counts only. The caller must bring the model up to date and then call Check, in that
// order.
void SoakPlayer::TapButton(Engine::GameObject& object, const std::string& what)
{
    Trail(what);
    _game->Tap(object);
    ++_figures.taps;
    ++_figures.frames;
}

void SoakPlayer::TapRestart()
{
    TapButton(Only<LevelView>(_game->runtime).RestartButton()->GetGameObject(), "restart");
    Expect(Control{Control::Restart});
    Check("restart");
}

void SoakPlayer::TapExit()
{
    TapButton(Only<LevelView>(_game->runtime).ExitButton()->GetGameObject(), "exit");
    Expect(Control{Control::Exit});
    Check("exit");
}

void SoakPlayer::TapSettings()
{
    const bool menu = _expected.screen == Screen::Menu;
    Engine::GameObject& button = menu ? Only<MenuView>(_game->runtime).SettingsButton()->GetGameObject()
                                      : Only<LevelView>(_game->runtime).SettingsButton()->GetGameObject();
    TapButton(button, "settings");
    Expect(Control{menu ? Control::MenuSettings : Control::LevelSettings});
    Check("settings");
}

void SoakPlayer::TapPlay()
{
    TapButton(Only<MenuView>(_game->runtime).PlayButton()->GetGameObject(), "play");
    Expect(Control{Control::PlayButton});
    Check("play");
}

void SoakPlayer::TapContinue()
{
    TapButton(Only<WinView>(_game->runtime).ContinueButton()->GetGameObject(), "continue");
    Expect(Control{Control::Continue});
    Check("continue");
}

void SoakPlayer::TapToggle(std::size_t index)
{
    auto toggles = _game->runtime.FindObjectsOfType<SettingToggle>(true);
    if (index >= toggles.size())
        Fail("no switch " + std::to_string(index));
    SettingToggle& toggle = *toggles[index];
    TapButton(toggle.GetGameObject(), "switch " + std::to_string(static_cast<int>(toggle.Type())));
    // The index is just a place in the list of switches found; the kind comes from the switch
    // itself.
    Control control{Control::Toggle};
    control.toggle = toggle.Type();
    Expect(control);
    Check("switch");
}

void SoakPlayer::TapClose()
{
    TapButton(Only<SettingsView>(_game->runtime).CloseButton()->GetGameObject(), "close settings");
    Expect(Control{Control::Close});
    Check("close settings");
}

void SoakPlayer::TapCancel()
{
    TapButton(Only<LevelView>(_game->runtime).CancelButton()->GetGameObject(), "cancel shuffle");
    Expect(Control{Control::Cancel});
    Check("cancel shuffle");
}

// Applies a control's effect to the model. It is called after the game has handled the tap, since
// a deal or a shuffle is read from the game, and it assumes that the control could be reached.
void SoakPlayer::Expect(const Control& control)
{
    Expected& e = _expected;
    switch (control.kind)
    {
    case Control::Container:
        PredictContainerTap(control.index);
        break;
    case Control::Booster:
        PredictBooster(control.booster);
        break;
    case Control::Restart:
        ++_figures.restarts;
        // The selection goes with the old board, while the shuffle's hint and arming stay as they
        // were.
        e.source.reset();
        e.selected = 0;
        TakeDeal("restart");
        break;
    case Control::Exit:
        ++_figures.exits;
        // Board, selection and locks stay in the model, and CheckBoard goes on comparing them at
        // the menu until the next play deals anew.
        e.screen = Screen::Menu;
        break;
    case Control::LevelSettings:
    case Control::MenuSettings:
        e.settingsOpen = true;
        _popupSince = _game->runtime.GetTime().FrameCount();
        break;
    case Control::Cancel:
        e.hintShown = false;
        e.shuffleArmed = false;
        break;
    case Control::PlayButton:
        e.screen = Screen::Level;
        e.source.reset();
        e.selected = 0;
        e.hintShown = false; // the level window's opening hides the shuffle objects
        TakeDeal("play");
        break;
    case Control::Continue:
        e.screen = Screen::Menu;
        break;
    case Control::Toggle:
        // The switch is part of the record, so the check after this tap already expects it in the
        // save file.
        ++_figures.toggles;
        switch (control.toggle)
        {
        case Game::Data::Enums::ToggleType::Sound:
            e.dto.IsSoundOn = !e.dto.IsSoundOn;
            break;
        case Game::Data::Enums::ToggleType::Music:
            e.dto.IsMusicOn = !e.dto.IsMusicOn;
            break;
        case Game::Data::Enums::ToggleType::Vibration:
            e.dto.IsVibrationOn = !e.dto.IsVibrationOn;
            break;
        case Game::Data::Enums::ToggleType::Invalid:
            break;
        }
        break;
    case Control::Close:
        e.settingsOpen = false;
        break;
    case Control::Advert:
    case Control::None:
        break;
    }
}

// Finds out which control a tap target belongs to, so that a tap at a random point can be
// predicted like a deliberate one. Containers must be the target themselves; for adverts, boosters
// and switches a child object counts too.
SoakPlayer::Control SoakPlayer::ControlOf(const Engine::GameObject* handler)
{
    if (!handler)
        return {};
    Engine::Runtime& runtime = _game->runtime;
    if (const Engine::GameObject* advert = Advert(); advert && IsInside(*handler, *advert))
        return Control{Control::Advert};
    const auto containers = _game->Containers();
    for (std::size_t i = 0; i < containers.size(); ++i)
        if (handler == &containers[i]->GetGameObject())
        {
            Control control{Control::Container};
            control.index = i;
            return control;
        }
    for (BoosterElement* booster : runtime.FindObjectsOfType<BoosterElement>(true))
        if (IsInside(*handler, booster->GetGameObject()))
        {
            Control control{Control::Booster};
            control.booster = booster->Type();
            return control;
        }
    for (SettingToggle* toggle : runtime.FindObjectsOfType<SettingToggle>(true))
        if (IsInside(*handler, toggle->GetGameObject()))
        {
            Control control{Control::Toggle};
            control.toggle = toggle->Type();
            return control;
        }
    const auto& level = Only<LevelView>(runtime);
    const auto& menu = Only<MenuView>(runtime);
    const std::pair<const Engine::Ui::Button*, Control::Kind> buttons[] = {
        {level.RestartButton().Get(), Control::Restart},
        {level.ExitButton().Get(), Control::Exit},
        {level.SettingsButton().Get(), Control::LevelSettings},
        {level.CancelButton().Get(), Control::Cancel},
        {menu.PlayButton().Get(), Control::PlayButton},
        {menu.SettingsButton().Get(), Control::MenuSettings},
        {Only<WinView>(runtime).ContinueButton().Get(), Control::Continue},
        {Only<SettingsView>(runtime).CloseButton().Get(), Control::Close},
    };
    for (const auto& [button, kind] : buttons)
        if (button && handler == &button->GetGameObject())
            return Control{kind};
    return {};
}

// Says whether the model's screen lets a tap get to this control. TapAnywhere compares that with
// the target the game itself reports.
bool SoakPlayer::IsReachable(const Control& control) const
{
    const Expected& e = _expected;
    if (AdvertShown())
        return control.kind == Control::Advert;
    // The level's own controls are closed off by the win popup as well as by the settings.
    const bool level = e.screen == Screen::Level && !e.settingsOpen;
    switch (control.kind)
    {
    case Control::Container:
    case Control::Booster:
    case Control::Restart:
    case Control::Exit:
    case Control::LevelSettings:
        return level;
    case Control::Cancel:
        return level && e.hintShown;
    case Control::PlayButton:
    case Control::MenuSettings:
        return e.screen == Screen::Menu && !e.settingsOpen;
    case Control::Continue:
        return e.screen == Screen::Win && !e.settingsOpen;
    case Control::Toggle:
    case Control::Close:
        return e.settingsOpen;
    // Reached when no advert is shown, so an advert that takes a tap here is wrong.
    case Control::Advert:
        return false;
    case Control::None:
        return true;
    }
    return true;
}

void SoakPlayer::TapAnywhere()
{
    const Engine::Vec2 point{static_cast<float>(Pick(1080)), static_cast<float>(Pick(1920))};
    const std::string at = "(" + std::to_string(static_cast<int>(point.x)) + ", " +
                           std::to_string(static_cast<int>(point.y)) + ")";
    // Looked up before the tap, which may change what lies at the point.
    Engine::GameObject* handler = _game->TapTargetAt(point);
    const Control control = ControlOf(handler);
    if (!IsReachable(control))
        Fail("a tap at " + at + " would reach '" + handler->Name() + "', which the screen should cover");
    Trail("tap at " + at + (handler ? " on '" + handler->Name() + "'" : ""));
    ++_figures.randomTaps;
    _figures.randomTapsOnControls += control.kind != Control::None ? 1 : 0;
    const bool advert = AdvertShown();
    _game->display.TapAt(point);
    _game->host.StepFrame();
    ++_figures.taps;
    ++_figures.frames;
    if (advert)
    {
        ++_figures.adverts;
        if (AdvertShown())
            Fail("a tap did not close the advert");
    }
    // For a tap on the advert, or on nothing, this leaves the model unchanged.
    Expect(control);
    Check("tap at " + at);
}

// Taps a level or menu control that something lies over and expects no effect on it. Call it with
// an advert, the settings or the win popup on top; the popup test below takes the win view
// whenever the settings are closed.
void SoakPlayer::TapCovered()
{
    Engine::Runtime& runtime = _game->runtime;
    auto& level = Only<LevelView>(runtime);
    std::vector<Engine::GameObject*> targets = {
        &level.RestartButton()->GetGameObject(),
        &level.ExitButton()->GetGameObject(),
        &level.SettingsButton()->GetGameObject(),
        &Only<MenuView>(runtime).PlayButton()->GetGameObject(),
    };
    for (auto* container : _game->Containers())
        targets.push_back(&container->GetGameObject());
    for (BoosterElement* booster : runtime.FindObjectsOfType<BoosterElement>(true))
        targets.push_back(&booster->GetGameObject());
    Engine::GameObject& target = *targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];

    const bool advert = AdvertShown();
    if (!advert)
    {
        // A point where the popup has a control of its own is the popup's tap, not a covered one.
        Engine::GameObject* reached = _game->TapTargetOf(target);
        Engine::GameObject& popup = _expected.settingsOpen ? Only<SettingsView>(runtime).GetGameObject()
                                                           : Only<WinView>(runtime).GetGameObject();
        if (reached && IsInside(*reached, popup))
        {
            // A frame still passes, so the popup moves on and a later step may find another
            // target.
            Idle(1);
            return;
        }
    }
    // No prediction follows: the model stays as it is, and Check catches any effect of the tap.
    TapButton(target, (advert ? "tap on the advert over '" : "covered tap on '") + target.Name() + "'");
    ++_figures.blockedTaps;
    if (advert && AdvertShown())
        Fail("a tap did not close the advert");
    Check("covered tap");
}

void SoakPlayer::SettlePopup()
{
    // A popup opened at frame 100 and used at frame 110 waits 15 more frames; one that is 25
    // frames old is used at once.
    const auto since = _game->runtime.GetTime().FrameCount() - _popupSince;
    if (since < POPUP_FRAMES)
        Idle(static_cast<int>(POPUP_FRAMES - since));
}

void SoakPlayer::Idle(int frames)
{
    Trail(std::to_string(frames) + " frames");
    _game->host.StepFrames(frames);
    _figures.frames += frames;
    Check("idle");
    // Places are checked after a pause long enough in itself, because pieces may still be on their
    // way after a shorter one.
    if (frames >= SETTLE_FRAMES)
        CheckPlaces();
}

void SoakPlayer::CheckPlaces()
{
    for (auto* container : _game->Containers())
    {
        const auto& pieces = container->Elements();
        const auto& run = container->PreparedElements();
        const std::size_t count = pieces.size() + run.size();
        // With two resting pieces and two selected, slots 0 and 1 are the resting ones, slot 2 is
        // run[1] and slot 3 is run[0].
        for (std::size_t slot = 0; slot < count; ++slot)
        {
            // The selection stands above the pieces, its first piece (the former top) highest.
            const Game::Pools::GameElementView& piece =
                slot < pieces.size() ? *pieces[slot] : *run[run.size() - 1 - (slot - pieces.size())];
            const std::string where =
                "piece " + std::to_string(slot) + " of container " + std::to_string(container->ID());
            if (piece.IsMoving())
                Fail(where + " still moves after " + std::to_string(SETTLE_FRAMES) + " frames");
            if (piece.GetTransform().Parent() != &container->GetTransform())
                Fail(where + " stands under another parent");
            const Engine::Vec2 place = *container->PlaceOf(static_cast<std::int32_t>(slot));
            // Compared exactly, so a move has to end on the slot itself, not near it.
            if (!(piece.GetTransform().LocalPosition() == Engine::Vec3{place.x, place.y, 0.0f}))
                Fail(where + " is off its slot");
        }
    }
}

// A deal is random, so the model checks its shape and then adopts it. Any number of things may
// have happened on the old board; nothing of it is compared.
void SoakPlayer::TakeDeal(const std::string& why)
{
    Expected& e = _expected;
    const Board dealt = _game->Board();
    const auto containers = _game->Containers();
    const auto count =
        static_cast<std::size_t>(_game->boot->Settings()->LevelSettings().GridElementsCount());
    if (dealt.size() != count || containers.size() != count)
        Fail(why + " dealt " + std::to_string(dealt.size()) + " containers, not " + std::to_string(count));
    // Every colour fills one container, at random, in all but the last three; two of those start
    // empty and the last is locked.
    std::map<std::int32_t, int> counts;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Written as a sum because the sizes are unsigned and count - 3 would wrap for a small
        // count.
        const bool last = i + 3 >= count;
        if (last ? !dealt[i].empty() : dealt[i].size() != static_cast<std::size_t>(_capacity))
            Fail(why + " dealt " + Show(dealt));
        for (std::int32_t id : dealt[i])
            ++counts[id];
        if (containers[i]->IsLocked() != (i + 1 == count))
            Fail(why + " dealt the lock on the wrong container");
    }
    for (std::int32_t colour = 0; colour < _colours; ++colour)
        if (counts[colour] != _capacity)
            Fail(why + " dealt " + Show(dealt));
    // The loop above made an entry for every known colour, so a larger map means an id outside
    // that range.
    if (counts.size() != static_cast<std::size_t>(_colours))
        Fail(why + " dealt unknown colours: " + Show(dealt));
    e.board = dealt;
    e.locked = {count - 1};
    // A back step cannot reach behind a deal.
    e.steps.clear();
    _plan.clear();
}

// Looks for objects left behind by a level. It runs at the menu after each win, with adverts
// closed, so that the counts are taken in the same state.
void SoakPlayer::CheckMenuCount()
{
    // Frames for the map's slide and for any advert to come and be closed.
    Idle(POPUP_FRAMES);
    while (AdvertShown())
        AdvertStep();
    Idle(2);
    ++_levelsAtMenu;
    const std::size_t objects = _game->runtime.Objects().size();
    _figures.residentKb = ResidentKb();
    // The first levels may still fill pools, so they set the ceiling instead of being held to one.
    // Memory is recorded but not limited here.
    if (_levelsAtMenu <= WARM_UP_LEVELS)
    {
        _figures.warmUpObjects = std::max(_figures.warmUpObjects, objects);
        _figures.warmUpResidentKb = _figures.residentKb;
        return;
    }
    // One object above the warm-up peak is enough to fail.
    if (objects > _figures.warmUpObjects)
        Fail(std::to_string(objects) + " objects at the menu after level " + std::to_string(_levelsAtMenu) +
             ", more than the " + std::to_string(_figures.warmUpObjects) + " of the warm-up levels");
    // Zero stands for no count yet; min alone would keep it for good.
    _figures.lowestObjects = _figures.lowestObjects ? std::min(_figures.lowestObjects, objects) : objects;
    _figures.highestObjects = std::max(_figures.highestObjects, objects);
}

// Errors of the game come before the comparisons, so a failure names the error and not a mismatch
// that it caused. The first problem found throws.
void SoakPlayer::Check(const std::string& action)
{
    Engine::Runtime& runtime = _game->runtime;
    if (runtime.HasFatalError())
        Fail("fatal error after " + action + ": " + runtime.FatalError());
    if (!runtime.UnhandledErrors().empty())
        Fail("unhandled error after " + action + ": " + runtime.UnhandledErrors().front());
    for (const Engine::LogEntry& entry : runtime.GetLogger().Entries())
        if (entry.level != Engine::LogLevel::Info)
            Fail("logged after " + action + ": " + entry.message);
    // Each check then sees just the entries since the last one, and the log does not grow over a
    // long run.
    runtime.GetLogger().ClearEntries();
    CheckSave();
    CheckBoard();
    CheckScreen();
}

void SoakPlayer::CheckSave()
{
    const SaveDto& expected = _expected.dto;
    std::string text;
    try
    {
        text = _game->SaveText();
    }
    catch (const Engine::Files::FileError& error)
    {
        Fail(std::string("the save file cannot be read: ") + error.what());
    }
    const Game::Data::SaveDtoReadResult read = Game::Data::ReadSaveDto(text);
    if (read.Status != Game::Data::SaveDtoReadStatus::Read || !read.Warnings.empty())
        Fail("the save file is not a valid record: '" + text + "'");
    // Compares the exact text, so a change of format fails as well as a wrong value.
    if (text != Game::Data::ToJsonText(expected))
        Fail("the save file holds " + text + ", expected " + Show(expected));
    const auto service = _game->SceneService<Game::MVP::Presentation::Services::SaveLoadService>();
    if (!(service->Dto() == expected))
        Fail("the game holds " + Show(service->Dto()) + ", expected " + Show(expected));
    // Level and gold are worked out again from totals, which tests the step-by-step model too.
    // From 100 gold, three wins at a reward of 10 and 50 paid must leave 80.
    if (expected.Level != _startRecord.Level + _expected.wins)
        Fail("level " + std::to_string(expected.Level) + " after " + std::to_string(_expected.wins) + " wins");
    if (expected.Gold != _startRecord.Gold + _reward * _expected.wins - _expected.paid)
        Fail("gold " + std::to_string(expected.Gold) + " after " + std::to_string(_expected.wins) +
             " wins and " + std::to_string(_expected.paid) + " paid");
    // Runs after the file has passed the checks above, so a reported record is one that was read
    // back from disk. An unchanged record is not reported again.
    if (_onSave && !(_lastSaved == expected))
    {
        _lastSaved = expected;
        _onSave(expected);
    }
}

void SoakPlayer::CheckBoard()
{
    const Expected& e = _expected;
    if (e.board.empty())
        return; // nothing dealt yet in this run
    const Board now = _game->Board();
    if (now != e.board)
        Fail("the board is " + Show(now) + ", the rules give " + Show(e.board));

    // A second rule beside the comparison: no move, shuffle or back step may lose or add a piece
    // of a colour.
    std::map<std::int32_t, int> counts;
    for (const auto& ids : now)
        for (std::int32_t id : ids)
            ++counts[id];
    for (std::int32_t colour = 0; colour < _colours; ++colour)
        if (counts[colour] != _capacity)
            Fail("colour " + std::to_string(colour) + " has " + std::to_string(counts[colour]) + " pieces");

    const auto containers = _game->Containers();
    for (std::size_t i = 0; i < containers.size(); ++i)
    {
        const Game::Pools::GridElementView& container = *containers[i];
        if (container.IsLocked() != (e.locked.count(i) > 0))
            Fail("container " + std::to_string(i) + (container.IsLocked() ? " is locked" : " is open"));
        const bool selected = e.source == i;
        if (container.IsElementsPrepared() != selected)
            Fail("container " + std::to_string(i) +
                 (selected ? " holds no selection" : " holds a selection it should not"));
        if (!selected)
        {
            if (!container.PreparedElements().empty())
                Fail("container " + std::to_string(i) + " keeps selected pieces without a selection");
            continue;
        }
        const auto& run = container.PreparedElements();
        if (run.size() != e.selected)
            Fail("the selection holds " + std::to_string(run.size()) + " pieces, the top run is " +
                 std::to_string(e.selected));
        for (const auto& piece : run)
            if (piece->ID() != run.front()->ID())
                Fail("a selection of two colours");
        // A piece of the same colour directly below the selection would mean that the game took
        // too few.
        const auto& rest = container.Elements();
        if (!rest.empty() && rest.back()->ID() == run.front()->ID())
            Fail("the selection is not the whole top run");
    }

    // Every piece of the selected colour is lit, and no other; all are on the board, none elsewhere.
    std::optional<std::int32_t> lit;
    // Selected pieces are still in the model's board, so the source's top piece has their colour.
    // Without a selection `lit` stays empty, equals no id, and no piece may be lit.
    if (e.source)
        lit = e.board[*e.source].back();
    std::size_t pieces = 0;
    for (const auto* container : containers)
        for (const auto* list : {&container->Elements(), &container->PreparedElements()})
            for (const auto& piece : *list)
            {
                ++pieces;
                if (!piece->GetGameObject().ActiveInHierarchy())
                    Fail("a piece of container " + std::to_string(container->ID()) + " is hidden");
                if (piece->IsPrepared() != (lit == piece->ID()))
                    Fail("a piece of colour " + std::to_string(piece->ID()) + " in container " +
                         std::to_string(container->ID()) + (piece->IsPrepared() ? " is lit" : " is not lit"));
            }
    // Counts the pieces in the whole scene. More than on the board means that one was not given
    // back to its pool.
    const std::size_t active = _game->runtime.FindObjectsOfType<Game::Pools::GameElementView>().size();
    if (active != pieces)
        Fail(std::to_string(active) + " pieces are out of their pool, " + std::to_string(pieces) +
             " on the board");
}

void SoakPlayer::CheckScreen()
{
    Engine::Runtime& runtime = _game->runtime;
    const Expected& e = _expected;
    const auto& menu = Only<MenuView>(runtime);
    const auto& level = Only<LevelView>(runtime);
    const auto& win = Only<WinView>(runtime);
    const auto& settings = Only<SettingsView>(runtime);
    // The win popup lies over the level, which therefore still counts as shown.
    if (IsShown(menu) != (e.screen == Screen::Menu) ||
        IsShown(level) != (e.screen == Screen::Level || e.screen == Screen::Win) ||
        IsShown(win) != (e.screen == Screen::Win) || IsShown(settings) != e.settingsOpen)
        Fail(std::string("shown: menu ") + (IsShown(menu) ? "yes" : "no") + ", level " +
             (IsShown(level) ? "yes" : "no") + ", win " + (IsShown(win) ? "yes" : "no") + ", settings " +
             (IsShown(settings) ? "yes" : "no"));
    if (e.screen == Screen::Menu && menu.GoldText()->GetText() != std::to_string(e.dto.Gold))
        Fail("the menu shows gold " + menu.GoldText()->GetText());
    // Not checked under the win popup, when the record has already moved on from the level that
    // was played.
    if (e.screen == Screen::Level)
    {
        if (level.GoldText()->GetText() != std::to_string(e.dto.Gold))
            Fail("the level shows gold " + level.GoldText()->GetText());
        if (level.LevelText()->GetText() != "Level " + std::to_string(e.dto.Level + 1))
            Fail("the level shows '" + level.LevelText()->GetText() + "'");
        for (const auto& object : level.ShuffleObjects())
            if (object->ActiveSelf() != e.hintShown)
                Fail(std::string("the shuffle hint is ") + (e.hintShown ? "hidden" : "shown"));
    }
    // The record has counted the finished level by now, so nothing is added: a record of 0 shows
    // "Level 1" in play, becomes 1 with the win, and the popup says "Level 1" as well.
    if (e.screen == Screen::Win &&
        win.HeaderText()->GetText() != "Level " + std::to_string(e.dto.Level) + "\ncomplete!")
        Fail("the win screen shows '" + win.HeaderText()->GetText() + "'");
}

// Called before the action is carried out, so the list in a failure ends with the one that caused
// it.
void SoakPlayer::Trail(std::string action)
{
    _trail.push_back(std::move(action));
    if (_trail.size() > TRAIL_LENGTH)
        _trail.pop_front();
}

// Never returns. Callers rely on that and use an index or pointer right after the test that would
// have failed.
void SoakPlayer::Fail(const std::string& what) const
{
    std::ostringstream out;
    out << what << "\n  seed " << _seed << ", level " << _expected.dto.Level + 1 << ", " << _figures.wins
        << " wins, " << _figures.taps << " taps; the last steps:";
    for (const std::string& step : _trail)
        out << "\n    " << step;
    throw Broken(out.str());
}

// Null with any other ad network, and AdvertShown then answers false.
Engine::GameObject* SoakPlayer::Advert() const
{
    auto* network = dynamic_cast<Engine::Ads::TestAdNetwork*>(_game->boot->AdNetwork().get());
    return network ? network->Advert().Get() : nullptr;
}

bool SoakPlayer::AdvertShown() const
{
    const Engine::GameObject* advert = Advert();
    return advert && advert->ActiveInHierarchy();
}

// Full and of one colour: with a capacity of 4, {2, 2, 2} is not finished.
bool SoakPlayer::IsFinished(const std::vector<std::int32_t>& ids) const
{
    return ids.size() == static_cast<std::size_t>(_capacity) &&
           std::all_of(ids.begin(), ids.end(), [&](std::int32_t id) { return id == ids.front(); });
}

// Empty containers do not stand in the way, the locked one included, but a part-filled one does,
// even in a single colour.
bool SoakPlayer::IsWon(const Board& board) const
{
    return std::all_of(board.begin(), board.end(),
                       [&](const auto& ids) { return ids.empty() || IsFinished(ids); });
}

// Null for a kind without a setting; PredictBooster then expects the tap to do nothing.
const Game::Data::Settings::BoosterSetting* SoakPlayer::SettingOf(BoosterType type) const
{
    for (const auto& setting : _game->boot->Settings()->LevelSettings().BoosterSettings())
        if (setting.Type() == type)
            return &setting;
    return nullptr;
}

std::int32_t& SoakPlayer::Stock(SaveDto& dto, BoosterType type)
{
    switch (type)
    {
    case BoosterType::Shuffle:
        return dto.ShuffleCount;
    case BoosterType::AddContainer:
        return dto.AddContainerCount;
    case BoosterType::BackStep:
        return dto.BackStepCount;
    case BoosterType::Invalid:
        break;
    }
    // Not a Broken, so Play does not turn it into its answer and it reaches the caller as an
    // exception.
    throw std::invalid_argument("no stock for an invalid booster kind");
}

// Gives 0 to count - 1 from the seeded generator; count must be at least 1.
int SoakPlayer::Pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(_random);
}

} // namespace Soak
