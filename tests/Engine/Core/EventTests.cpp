/*
 * Pins down what an event promises while its subscriber list changes. A subscription is identified
 * by an owner's address together with a handler, which is either a member function or a number
 * chosen by the caller. Handlers append to a shared list of strings, so a test compares the exact
 * calls and their order. Most of the difficult cases come from handlers that add, remove, clear,
 * raise again or destroy the event while a raise is still running.
 */
#include "Engine/Events/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The list is held by pointer so that several listeners can write to the same one, and their names
// show who was called.
struct Listener
{
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

TEST(EventTest, SameSubscriberAddedTwiceIsCalledTwiceAndRemovingOnceLeavesOne)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Engine::Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    // Takes away one of the two equal subscriptions, so the second raise adds a single "a2".
    event.Remove(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST(EventTest, IdentityIsTheObjectAndTheHandler)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Engine::Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnValue);
    event.Remove(&b, &Listener::OnOther); // never added: no effect
    event.Remove(&a, &Listener::OnOther);
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

// Subscribes in its constructor and unsubscribes in its destructor, as presenters do.
class Presenter
{
public:
    // Subscribes under its own address, so the object must stay where it is until the destructor
    // removes that same address. This is why copying is deleted: a copy would have an address that
    // was never subscribed.
    Presenter(Engine::Event<int>& event, std::vector<std::string>& calls) : _event(event), _calls(calls)
    {
        _event.Add(this, &Presenter::OnValue);
    }
    ~Presenter() { _event.Remove(this, &Presenter::OnValue); }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    void OnValue(int value) { _calls.push_back(_name + std::to_string(value)); }

private:
    // Must outlive the presenter, whose destructor still calls Remove on it.
    Engine::Event<int>& _event;
    std::vector<std::string>& _calls;
    std::string _name = "presenter";
};

TEST(EventTest, AHandlerMayFreeALaterSubscriberWhichIsThenSkipped)
{
    Engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared after the event, so on leaving the test it would be destroyed first, while the
    // event still exists.
    std::unique_ptr<Presenter> presenter;
    // Just its address matters, as the identity of the subscription; the value is never read.
    int owner = 0;
    event.Add(&owner, 1,
              [&](int value)
              {
                  calls.push_back("release" + std::to_string(value));
                  presenter.reset(); // its destructor removes its subscription
              });
    presenter = std::make_unique<Presenter>(event, calls);

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"release1"}));
    // What remains is the subscription of `owner`.
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// What a raise calls when its first handler changes the list (in the first raise only), and what
// the next raise calls.
TEST(EventTest, ARaiseSkipsWhatWasRemovedSinceItBeganAndLeavesWhatWasAddedToTheNext)
{
    using Calls = std::vector<std::string>;
    using Change = void (*)(Engine::Event<>& event, Calls& calls, const int& owner);
    struct Case
    {
        const char* name;
        Change change; // on the subscriptions 1 to 3 of `owner`
        Calls firstRaise;
        Calls secondRaise;
    };
    const Case cases[] = {
        {"removes a later one",
         [](Engine::Event<>& event, Calls&, const int& owner) { event.Remove(&owner, 3); },
         {"1", "2"},
         {"1", "2"}},
        {"removes itself",
         [](Engine::Event<>& event, Calls&, const int& owner) { event.Remove(&owner, 1); },
         {"1", "2", "3"},
         {"2", "3"}},
        {"removes a later one and adds it back",
         [](Engine::Event<>& event, Calls& calls, const int& owner)
         {
             // Adding under the same number makes a new subscription at the end of the list. The
             // running raise calls neither the removed one nor the new one, and the next raise
             // calls it after 3.
             event.Remove(&owner, 2);
             event.Add(&owner, 2, [&calls] { calls.push_back("2 again"); });
         },
         {"1", "3"},
         {"1", "3", "2 again"}},
        {"adds one",
         [](Engine::Event<>& event, Calls& calls, const int& owner)
         { event.Add(&owner, 4, [&calls] { calls.push_back("4"); }); },
         {"1", "2", "3"},
         {"1", "2", "3", "4"}},
        {"clears the event", [](Engine::Event<>& event, Calls&, const int&) { event.Clear(); }, {"1"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::Event<> event;
        Calls calls;
        const int owner = 0;
        bool changed = false;
        event.Add(&owner, 1,
                  [&]
                  {
                      calls.push_back("1");
                      // The exchange returns the old value, false on the first call and true
                      // afterwards, so the change is made once and the second raise shows its
                      // lasting effect.
                      if (!std::exchange(changed, true))
                          c.change(event, calls, owner);
                  });
        event.Add(&owner, 2, [&] { calls.push_back("2"); });
        event.Add(&owner, 3, [&] { calls.push_back("3"); });
        event.Raise();
        EXPECT_EQ(calls, c.firstRaise);
        // Leaves the second comparison with the calls of the second raise alone.
        calls.clear();
        event.Raise();
        EXPECT_EQ(calls, c.secondRaise);
    }
}

// Raise(0) logs 1@0 and raises again from inside that handler. The inner raise logs 1@1, then 2@1,
// which removes 3. Back in the outer raise 2@0 runs, its repeated removal has no effect, and 3 is
// skipped although it was subscribed when the outer raise began.
TEST(EventTest, ARemovalInANestedRaiseIsSeenByTheOuterRaise)
{
    Engine::Event<int> event;
    std::vector<std::string> calls;
    int owner = 0;
    event.Add(&owner, 1,
              [&](int depth)
              {
                  calls.push_back("1@" + std::to_string(depth));
                  if (depth == 0)
                      event.Raise(1);
              });
    event.Add(&owner, 2,
              [&](int depth)
              {
                  calls.push_back("2@" + std::to_string(depth));
                  event.Remove(&owner, 3);
              });
    event.Add(&owner, 3, [&](int depth) { calls.push_back("3@" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"1@0", "1@1", "2@1", "2@0"}));
}

TEST(EventTest, AnEventDestroyedByItsHandlerCallsNobodyElse)
{
    auto event = std::make_unique<Engine::Event<>>();
    std::vector<std::string> calls;
    int owner = 0;
    event->Add(&owner, 1,
               [&]
               {
                   calls.push_back("1");
                   // Raise is still running on the event deleted here, so it must not touch the
                   // event's members once this handler returns.
                   event.reset();
               });
    event->Add(&owner, 2, [&] { calls.push_back("2"); });
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"1"}));
}

TEST(EventTest, ACopyKeepsSubscriptionsOfItsOwn)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Engine::Event<int> event;
    event.Add(&a, &Listener::OnValue);
    // Copied before the removal, so `copy` still calls the listener while the original calls
    // nobody.
    Engine::Event<int> copy = event;
    event.Remove(&a, &Listener::OnValue);
    event.Raise(1);
    copy.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
}

TEST(EventTest, RaisingWithoutListenersDoesNothing)
{
    Engine::Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    EXPECT_NO_THROW(event.Raise(1));
}

} // namespace
