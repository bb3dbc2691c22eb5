#include "Engine/Events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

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

TEST(EventTest, RaiseWalksASnapshotSoHandlersMayChangeTheList)
{
    Engine::Event<> event;
    std::vector<std::string> calls;
    int owner = 0;
    event.Add(&owner, 1, [&] {
        calls.push_back("first");
        event.Remove(&owner, 1);
        event.Remove(&owner, 2); // removed mid-raise: still called this time
        event.Add(&owner, 3, [&] { calls.push_back("added"); });
    });
    event.Add(&owner, 2, [&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(EventTest, RaisingWithoutListenersDoesNothing)
{
    Engine::Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    EXPECT_NO_THROW(event.Raise(1));
}

} // namespace
