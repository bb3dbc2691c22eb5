/*
 * Drives the window machine and its base window class with empty window types that differ only in
 * their type. The fixture registers five of them and turns each opened or closed event into a
 * string, so a test makes calls, takes the strings recorded since the last take and compares them
 * with a literal list. The history can be read only by walking back through it, which empties it
 * and raises events of its own, so events are taken before the history is unwound. The later tests
 * build a machine or a window of their own to check keys, refusals and lifetimes.
 */
#include "CodeBase/Core/Extensions/KeyNotFoundException.h"
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace
{

using Core::Infrastructure::WindowsFsm::IWindow;
using Core::Infrastructure::WindowsFsm::Window;
using Core::Infrastructure::WindowsFsm::WindowFsm;

class Loading : public Window
{
};
class Menu : public Window
{
};
class Settings : public Window
{
};
class Level : public Window
{
};
class Win : public Window
{
};
class DerivedMenu : public Menu
{
};

// Uses a fixed table because the text of std::type_index::name() differs between compilers. A type
// missing from the table gives "?", so an unexpected window shows up as a failed comparison and
// not as an exception.
std::string NameOf(std::type_index type)
{
    static const std::map<std::type_index, std::string> names = {
        {typeid(Loading), "Loading"}, {typeid(Menu), "Menu"}, {typeid(Settings), "Settings"},
        {typeid(Level), "Level"},     {typeid(Win), "Win"},   {typeid(DerivedMenu), "DerivedMenu"}};
    const auto it = names.find(type);
    return it == names.end() ? "?" : it->second;
}

// A machine with the game's five windows registered, recording the machine's events.
class WindowFsmTest : public testing::Test
{
protected:
    WindowFsmTest()
    {
        fsm.Set<Loading>();
        fsm.Set<Menu>();
        fsm.Set<Settings>();
        fsm.Set<Level>();
        fsm.Set<Win>();
        fsm.Opened().Add(this, 0,
                         [this](std::type_index type) { events.push_back("opened " + NameOf(type)); });
        fsm.Closed().Add(this, 1,
                         [this](std::type_index type) { events.push_back("closed " + NameOf(type)); });
    }

    // Gives "none" when no window is current, so a comparison with a window's name fails readably
    // instead of dereferencing null.
    std::string Current() const
    {
        const std::shared_ptr<IWindow> current = fsm.CurrentWindow();
        if (!current)
            return "none";
        // typeid gives the dynamic type only for an expression of the polymorphic class itself;
        // applied to the pointer it would name the shared_ptr type.
        const IWindow& window = *current;
        return NameOf(typeid(window));
    }

    // Goes back until the history is empty and returns the windows closed on the way, top first.
    std::vector<std::string> UnwindHistory()
    {
        std::vector<std::string> closed;
        while (fsm.CurrentWindow())
        {
            // The name has to be read before the close, which moves the current window on to the
            // one below or to none.
            closed.push_back(Current());
            fsm.CloseWindow();
        }
        return closed;
    }

    // Leaves the list empty, so each check sees just the events raised since the previous take.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    WindowFsm fsm;
    std::vector<std::string> events;
};

// One step of a continuous session: the calls run on the state the earlier steps left behind, so
// the order of the steps matters and inserting one changes what the later ones should expect.
struct SequenceStep
{
    const char* step;
    std::function<void(WindowFsm&)> calls;
    std::vector<std::string> events;
    const char* current;
};

// Follows one history through all steps: it grows to Loading, Menu, Level, then "continue" goes
// back to Loading, Menu. Settings and Win open outside it, so Level stays current while they come
// and go.
TEST_F(WindowFsmTest, GameSequencesRaiseTheirEventsInOrderAndKeepTheHistory)
{
    const std::vector<SequenceStep> steps = {
        {"start", [](WindowFsm& f) { f.OpenWindow(typeid(Loading), true); }, {"opened Loading"}, "Loading"},
        {"loading done",
         [](WindowFsm& f)
         {
             // Closing by type raises the event but leaves Loading current. Opening Menu in
             // history then closes the current window once more, which is why "closed Loading" is
             // expected twice.
             f.CloseWindow(typeid(Loading));
             f.OpenWindow(typeid(Menu), true);
         },
         {"closed Loading", "closed Loading", "opened Menu"},
         "Menu"},
        {"play",
         [](WindowFsm& f)
         {
             f.CloseWindow(typeid(Menu));
             f.OpenWindow(typeid(Level), true);
         },
         {"closed Menu", "closed Menu", "opened Level"},
         "Level"},
        {"settings", [](WindowFsm& f) { f.OpenWindow(typeid(Settings)); }, {"opened Settings"}, "Level"},
        {"settings closed",
         [](WindowFsm& f) { f.CloseWindow(typeid(Settings)); },
         {"closed Settings"},
         "Level"},
        {"restart",
         [](WindowFsm& f)
         {
             // Menu stands below Level here, yet closing it by type still raises its event. Level
             // is already current, so opening it again adds neither an event nor a history entry.
             f.CloseWindow(typeid(Menu));
             f.OpenWindow(typeid(Level), true);
         },
         {"closed Menu"},
         "Level"},
        {"win", [](WindowFsm& f) { f.OpenWindow(typeid(Win), false); }, {"opened Win"}, "Level"},
        {"continue",
         [](WindowFsm& f)
         {
             f.CloseWindow(typeid(Win));
             // Going back closes Level and reopens Menu, so the expected "opened Menu" comes from
             // this call. The open that follows finds Menu already current and raises nothing.
             f.CloseWindow();
             f.OpenWindow(typeid(Menu), true);
         },
         {"closed Win", "closed Level", "opened Menu"},
         "Menu"},
    };

    for (const SequenceStep& step : steps)
    {
        SCOPED_TRACE(step.step);
        step.calls(fsm);
        EXPECT_EQ(TakeEvents(), step.events);
        EXPECT_EQ(Current(), step.current);
    }
    EXPECT_EQ(UnwindHistory(), (std::vector<std::string>{"Menu", "Loading"}));
}

// One isolated case: events raised by arrange are dropped, those raised by act are compared, and
// the history left afterwards is read from the top down.
struct EdgeCase
{
    const char* name;
    std::function<void(WindowFsm&)> arrange;
    std::function<void(WindowFsm&)> act;
    std::vector<std::string> events;
    std::vector<std::string> historyTopFirst;
};

TEST_F(WindowFsmTest, HistoryEdgeCases)
{
    // Builds an arrange step that opens the given windows from the bottom up, so the last one ends
    // as the current window. The inner lambda copies the list because it runs after this call has
    // returned and its parameter is gone.
    const auto inHistory = [](std::vector<std::type_index> windows)
    {
        return [windows](WindowFsm& f)
        {
            for (std::type_index window : windows)
                f.OpenWindow(window, true);
        };
    };
    // A window may stand in the history more than once. With Loading, Menu, Level, opening Menu
    // gives Loading, Menu, Level, Menu; one step back then removes only the top Menu and reopens
    // Level.
    const std::vector<EdgeCase> cases = {
        {"opening the current window in history raises nothing",
         inHistory({typeid(Loading), typeid(Menu)}),
         [](WindowFsm& f) { f.OpenWindow(typeid(Menu), true); },
         {},
         {"Menu", "Loading"}},
        {"a window standing lower is pushed again over the current one",
         inHistory({typeid(Loading), typeid(Menu), typeid(Level)}),
         [](WindowFsm& f) { f.OpenWindow(typeid(Menu), true); },
         {"closed Level", "opened Menu"},
         {"Menu", "Level", "Menu", "Loading"}},
        {"back from the pushed-again window reopens the one current before it",
         inHistory({typeid(Loading), typeid(Menu), typeid(Level), typeid(Menu)}),
         [](WindowFsm& f) { f.CloseWindow(); },
         {"closed Menu", "opened Level"},
         {"Level", "Menu", "Loading"}},
        {"back on an empty history does nothing",
         [](WindowFsm&) {},
         [](WindowFsm& f) { f.CloseWindow(); },
         {},
         {}},
        {"back with one window closes it and leaves none",
         inHistory({typeid(Loading)}),
         [](WindowFsm& f) { f.CloseWindow(); },
         {"closed Loading"},
         {}},
        {"closing the current window by type keeps it current, so back closes it again",
         inHistory({typeid(Loading), typeid(Menu)}),
         [](WindowFsm& f)
         {
             // This close does not remove Menu from the history, so the step back closes it a
             // second time before Loading reopens.
             f.CloseWindow(typeid(Menu));
             f.CloseWindow();
         },
         {"closed Menu", "closed Menu", "opened Loading"},
         {"Loading"}},
        {"clearing the history keeps only the current window",
         inHistory({typeid(Loading), typeid(Menu), typeid(Level)}),
         [](WindowFsm& f) { f.ClearHistory(); },
         {},
         {"Level"}},
        {"opening outside history leaves history and current window alone",
         inHistory({typeid(Menu)}),
         [](WindowFsm& f) { f.OpenWindow(typeid(Settings)); },
         {"opened Settings"},
         {"Menu"}},
    };

    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's machine, so each starts by emptying the history. Events
        // from this and from arrange are discarded by the take before act.
        UnwindHistory();
        c.arrange(fsm);
        TakeEvents();
        c.act(fsm);
        // Must come before the unwinding below, whose own closed and opened events would otherwise
        // mix with those of act.
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_EQ(UnwindHistory(), c.historyTopFirst);
    }
}

// Leaving out the history flag must equal passing false: in both forms Win opens, and Level below
// it is neither closed nor displaced.
TEST_F(WindowFsmTest, OpeningOutsideHistoryHasTheSameEffectInBothForms)
{
    const std::vector<std::function<void(WindowFsm&)>> forms = {
        [](WindowFsm& f) { f.OpenWindow(typeid(Win)); },
        [](WindowFsm& f) { f.OpenWindow(typeid(Win), false); },
    };
    for (const auto& open : forms)
    {
        UnwindHistory();
        fsm.OpenWindow(typeid(Level), true);
        TakeEvents();
        open(fsm);
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"opened Win"}));
        EXPECT_EQ(UnwindHistory(), (std::vector<std::string>{"Level"}));
    }
}

TEST_F(WindowFsmTest, UnregisteredWindowFailsAtTheLookupBeforeAnyEvent)
{
    fsm.OpenWindow(typeid(Menu), true);
    // Menu was opened first, so it stays the current window while its registration is gone. Only
    // Level can be looked up after the next line.
    fsm.CleanUp();
    fsm.Set<Level>();
    TakeEvents();

    // Opening Menu fails even though Menu is current, which shows that the lookup comes before the
    // check for an already current window. Closing by type goes through the same kind of lookup.
    const std::vector<std::function<void()>> calls = {
        [&] { fsm.OpenWindow(typeid(Menu), true); },
        [&] { fsm.OpenWindow(typeid(Loading)); },
        [&] { fsm.CloseWindow(typeid(Win)); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), Core::Extensions::KeyNotFoundException);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Current(), "Menu");

    // EXPECT_THROW checks only the exception's type, so the message needs a catch. Only the
    // window's name is searched for, leaving the rest of the wording free.
    try
    {
        fsm.OpenWindow(typeid(Settings), true);
        FAIL() << "expected a KeyNotFoundException";
    }
    catch (const Core::Extensions::KeyNotFoundException& error)
    {
        EXPECT_NE(std::string(error.what()).find("Settings"), std::string::npos) << error.what();
    }
}

TEST_F(WindowFsmTest, CleanUpKeepsHistoryButCutsTheWindowsOffTheMachineEvents)
{
    fsm.OpenWindow(typeid(Loading), true);
    fsm.OpenWindow(typeid(Menu), true);
    // Holding the window itself lets the test open and close it directly, without the machine's
    // lookup, which would throw after CleanUp.
    const std::shared_ptr<IWindow> menu = fsm.CurrentWindow();
    fsm.CleanUp();
    TakeEvents();

    menu->Close();
    menu->Open();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Current(), "Menu");

    // Back still walks the old history; the windows no longer reach the machine's listeners.
    EXPECT_EQ(UnwindHistory(), (std::vector<std::string>{"Menu", "Loading"}));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(WindowFsmTest, SecondSetKeepsTheFirstWindowAndRelaysOnce)
{
    fsm.OpenWindow(typeid(Menu), true);
    const std::shared_ptr<IWindow> first = fsm.CurrentWindow();
    // Neither the default form nor the one with a given instance may replace the registered Menu
    // or attach a second relay to it; a second relay would record "opened Menu" twice below.
    fsm.Set<Menu>();
    fsm.Set<Menu>(std::make_shared<Menu>());
    TakeEvents();

    fsm.OpenWindow(typeid(Menu));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"opened Menu"}));
    // Menu must leave the history first. Opening it while current would do nothing, and the
    // comparison would pass without showing which instance the registration holds.
    fsm.CloseWindow();
    fsm.OpenWindow(typeid(Menu), true);
    EXPECT_EQ(fsm.CurrentWindow(), first);
}

// The key comes from the template argument and the reported type from the object, so a DerivedMenu
// set as Menu opens under Menu, reports DerivedMenu and cannot be found under its own type.
TEST(WindowFsm, GivenWindowIsKeyedByTheTypeArgumentButReportsItsOwnType)
{
    WindowFsm fsm;
    std::vector<std::type_index> opened;
    fsm.Opened().Add(&opened, 0, [&](std::type_index type) { opened.push_back(type); });
    fsm.Set<Menu>(std::make_shared<DerivedMenu>());

    fsm.OpenWindow(typeid(Menu));
    EXPECT_EQ(opened, (std::vector<std::type_index>{typeid(DerivedMenu)}));
    EXPECT_THROW(fsm.OpenWindow(typeid(DerivedMenu)), Core::Extensions::KeyNotFoundException);
}

TEST(WindowFsm, RefusesAMissingWindowAndRegistersNothing)
{
    WindowFsm fsm;
    EXPECT_THROW(fsm.Set<Menu>(std::shared_ptr<Menu>()), Core::Extensions::NullReferenceException);
    EXPECT_THROW(fsm.OpenWindow(typeid(Menu)), Core::Extensions::KeyNotFoundException);
    // Since the first registration of a type wins, this also shows that the refused null left no
    // entry that would block a later one.
    fsm.Set<Menu>();
    EXPECT_NO_THROW(fsm.OpenWindow(typeid(Menu)));
}

TEST(WindowFsm, WindowOutlivingTheMachineNoLongerCallsIt)
{
    // Held outside the inner scope so that the window survives the machine, whose destruction has
    // to take its listeners off both events.
    const auto menu = std::make_shared<Menu>();
    {
        WindowFsm fsm;
        fsm.Set<Menu>(menu);
    }
    EXPECT_FALSE(menu->Opened().HasListeners());
    EXPECT_FALSE(menu->Closed().HasListeners());
    menu->Open();
}

TEST(Window, RaisesItsMostDerivedTypeOnlyWhenOpenedOrClosed)
{
    // Declared as the most derived class but driven through the interface below, so the reported
    // type has to come from the object and not from the static type of the call.
    DerivedMenu window;
    std::vector<std::string> events;
    window.Opened().Add(&events, 0,
                        [&](std::type_index type) { events.push_back("opened " + NameOf(type)); });
    window.Closed().Add(&events, 1,
                        [&](std::type_index type) { events.push_back("closed " + NameOf(type)); });

    IWindow& asInterface = window;
    asInterface.Open();
    asInterface.Close();
    // Exactly two entries are expected, so construction and subscribing raise nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"opened DerivedMenu", "closed DerivedMenu"}));
}

} // namespace
