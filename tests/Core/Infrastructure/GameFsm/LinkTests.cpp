/*
 * Tests the event that notifies listeners and the links that decide whether a state may be left
 * for a target. For AbstractGameEvent, named listeners write to a log, so each case can compare
 * the order of notification over two raises, including changes made to the list during a raise.
 * For EventLink, cases mix enabling, disabling and raising and then validate twice. The plain Link
 * is checked to hold in every validation.
 */
#include "CodeBase/Core/Infrastructure/EventSystem/AbstractGameEvent.h"
#include "CodeBase/Core/Infrastructure/GameFsm/Links/EventLink.h"
#include "CodeBase/Core/Infrastructure/GameFsm/Links/Link.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/ILinkState.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Core::Infrastructure::EventSystem::AbstractGameEvent;
using Core::Infrastructure::EventSystem::IGameEventListener;
using Core::Infrastructure::GameFsm::EventLink;
using Core::Infrastructure::GameFsm::Link;
using Core::Infrastructure::GameFsm::States::ILinkState;

// Keeps a reference to the log, so the log must outlive the event. The "reset" line marks where in
// a raise the reset happens.
class RecordingEvent : public AbstractGameEvent
{
public:
    explicit RecordingEvent(std::vector<std::string>& log) : _log(log) {}
    void Reset() override { _log.push_back("reset"); }

private:
    std::vector<std::string>& _log;
};

class RecordingListener : public IGameEventListener
{
public:
    RecordingListener(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

    void OnEventRaised() override
    {
        // The name is logged before the action runs, so the notification shows even if the action
        // removes this very listener.
        _log.push_back(_name);
        if (onRaised)
            onRaised();
    }

    std::function<void()> onRaised;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// Does nothing of its own; the tests only compare which object a link hands back.
class TargetState : public ILinkState
{
public:
    void OnExit() override {}
    void Enter() override {}
    // The co_return makes this a coroutine that ends without a step.
    Engine::Routine Execute() override { co_return; }
    void AddLink(std::shared_ptr<Core::Infrastructure::GameFsm::ILink>) override {}
    void RemoveLink(const std::shared_ptr<Core::Infrastructure::GameFsm::ILink>&) override {}
    void RemoveAllLinks() override {}
    bool ValidateLinks(std::shared_ptr<ILinkState>&) override { return false; }
    void EnableLinks() override {}
    void DisableLinks() override {}
};

struct EventRig
{
    // Declared first, because the event and the listeners below bind references to it while they
    // are constructed.
    std::vector<std::string> log;
    RecordingEvent event{log};
    std::shared_ptr<RecordingListener> a = std::make_shared<RecordingListener>("A", log);
    std::shared_ptr<RecordingListener> b = std::make_shared<RecordingListener>("B", log);
    std::shared_ptr<RecordingListener> c = std::make_shared<RecordingListener>("C", log);
    std::shared_ptr<RecordingListener> d = std::make_shared<RecordingListener>("D", log);

    // Adds in the given order, so the last one listed is the newest and is notified first.
    void Listen(std::initializer_list<std::shared_ptr<RecordingListener>> listeners)
    {
        for (const auto& listener : listeners)
            event.AddListener(listener);
    }
};

struct RaiseCase
{
    const char* name;
    std::function<void(EventRig&)> arrange;
    std::vector<std::string> firstRaise;
    // A second raise is compared too, because changes made during the first may only show in the
    // next.
    std::vector<std::string> secondRaise;
};

TEST(AbstractGameEvent, NotifiesNewestFirstThenResets)
{
    const std::vector<RaiseCase> cases = {
        {"no listeners only resets", [](EventRig&) {}, {"reset"}, {"reset"}},
        {"newest first",
         [](EventRig& r) {
             r.Listen({r.a, r.b, r.c});
         },
         {"C", "B", "A", "reset"},
         {"C", "B", "A", "reset"}},
        {"a listener added twice is notified once",
         [](EventRig& r) {
             // The second add of A is ignored and does not move it: if it had become the newest,
             // the order would be A, B.
             r.Listen({r.a, r.b, r.a});
         },
         {"B", "A", "reset"},
         {"B", "A", "reset"}},
        {"one removal removes a listener added twice",
         [](EventRig& r)
         {
             r.Listen({r.a, r.a, r.b});
             // A single removal is enough, because the repeated add left only one entry.
             r.event.RemoveListener(r.a.get());
         },
         {"B", "reset"},
         {"B", "reset"}},
        {"a listener removing an earlier one during a raise keeps it from being notified",
         [](EventRig& r)
         {
             r.Listen({r.a, r.b});
             // B is newer and runs first, so A is gone before its turn. On the second raise B
             // removes an absent listener, which changes nothing.
             r.b->onRaised = [&r] { r.event.RemoveListener(r.a.get()); };
         },
         {"B", "reset"},
         {"B", "reset"}},
        {"a listener removing itself lets the raise go on with earlier ones",
         [](EventRig& r)
         {
             r.Listen({r.a, r.b, r.c});
             // Removing the entry being notified must not make the raise skip A. B still runs in
             // the first raise and is missing only from the second.
             r.b->onRaised = [&r] { r.event.RemoveListener(r.b.get()); };
         },
         {"C", "B", "A", "reset"},
         {"C", "A", "reset"}},
        {"a listener added during a raise waits for the next one",
         [](EventRig& r)
         {
             r.Listen({r.a, r.b});
             // D would be the newest, yet it is left out of the raise in progress and comes first
             // in the next. B then adds D again, which has no effect.
             r.b->onRaised = [&r] { r.event.AddListener(r.d); };
         },
         {"B", "A", "reset"},
         {"D", "B", "A", "reset"}},
        {"a listener destroyed without removing itself is skipped",
         [](EventRig& r)
         {
             r.Listen({r.a, r.b});
             // The rig held the only owner, so this destroys A. The event therefore must not keep
             // its listeners alive, or A would still be logged.
             r.a.reset();
         },
         {"B", "reset"},
         {"B", "reset"}},
        {"a listener clearing earlier ones during a raise ends it safely",
         [](EventRig& r)
         {
             r.Listen({r.a, r.b, r.c});
             // C runs first and empties the whole list while the raise is still going through it.
             // Nothing is left to notify, but the reset still follows, and the second raise only
             // resets.
             r.c->onRaised = [&r]
             {
                 r.event.RemoveListener(r.a.get());
                 r.event.RemoveListener(r.b.get());
                 r.event.RemoveListener(r.c.get());
             };
         },
         {"C", "reset"},
         {"reset"}},
    };

    for (const RaiseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventRig rig;
        // The actions set here capture the rig by reference, so it has to live through both
        // raises.
        c.arrange(rig);
        rig.event.Raise();
        // Taking the log out empties it, so the second comparison sees the second raise alone.
        EXPECT_EQ(std::exchange(rig.log, {}), c.firstRaise);
        rig.event.Raise();
        EXPECT_EQ(rig.log, c.secondRaise);
    }
}

struct LinkRig
{
    std::vector<std::string> log;
    std::shared_ptr<RecordingEvent> event = std::make_shared<RecordingEvent>(log);
    std::shared_ptr<TargetState> target = std::make_shared<TargetState>();
    // Shared ownership is needed here, because Enable throws for a link that no shared pointer
    // owns.
    std::shared_ptr<EventLink> link = std::make_shared<EventLink>(target, event);

    // The answer and target of two validations in a row.
    std::vector<std::pair<bool, bool>> ValidateTwice()
    {
        std::vector<std::pair<bool, bool>> answers;
        for (int i = 0; i < 2; ++i)
        {
            // Starts out as the target rather than null, so a false second value in the pair shows
            // that Validate replaced what the caller passed in. Asking twice shows that a
            // validation does not use up the raise.
            std::shared_ptr<ILinkState> next = target;
            const bool holds = link->Validate(next);
            answers.emplace_back(holds, next == target);
        }
        return answers;
    }
};

struct EventLinkCase
{
    const char* name;
    std::function<void(LinkRig&)> arrange;
    bool holds;
};

TEST(EventLink, HoldsOnlyAfterARaiseWhileEnabled)
{
    const std::vector<EventLinkCase> cases = {
        {"idle link", [](LinkRig&) {}, false},
        {"enabled, not raised", [](LinkRig& r) { r.link->Enable(); }, false},
        {"enabled then raised",
         [](LinkRig& r)
         {
             r.link->Enable();
             r.event->Raise();
         },
         true},
        {"raised before enable",
         [](LinkRig& r)
         {
             r.event->Raise();
             // The raise came while the link was not listening, so enabling finds nothing to
             // remember.
             r.link->Enable();
         },
         false},
        {"re-enabled after a raise",
         [](LinkRig& r)
         {
             r.link->Enable();
             r.event->Raise();
             // Enabling again forgets the earlier raise, so the link needs a new one before it
             // holds.
             r.link->Enable();
         },
         false},
        {"disabled after a raise",
         [](LinkRig& r)
         {
             r.link->Enable();
             r.event->Raise();
             // Disabling clears the remembered raise as well as ending the listening.
             r.link->Disable();
         },
         false},
        {"raised after disable",
         [](LinkRig& r)
         {
             r.link->Enable();
             r.link->Disable();
             // The link no longer listens, so this raise does not reach it.
             r.event->Raise();
         },
         false},
    };

    for (const EventLinkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        c.arrange(rig);
        // The two values go together: a link that holds gives its target, and one that does not
        // gives something else.
        const std::pair<bool, bool> expected{c.holds, c.holds};
        EXPECT_EQ(rig.ValidateTwice(), (std::vector<std::pair<bool, bool>>{expected, expected}));
    }
}

TEST(EventLink, WithoutAnEventOnlyClearsItsFlag)
{
    // A null event is accepted: enabling and disabling do not throw, and with nothing to raise the
    // link does not hold.
    const auto link = std::make_shared<EventLink>(std::make_shared<TargetState>(), nullptr);
    EXPECT_NO_THROW(link->Enable());
    EXPECT_NO_THROW(link->Disable());
    std::shared_ptr<ILinkState> next;
    EXPECT_FALSE(link->Validate(next));
}

TEST(EventLink, RefusesToListenWhenNotSharedOwned)
{
    std::vector<std::string> log;
    const auto event = std::make_shared<RecordingEvent>(log);
    // A plain local object has no shared pointer to register as a listener, so enabling it is
    // refused. A std::bad_weak_ptr would not satisfy the check below, as it is not a
    // std::logic_error.
    EventLink link(std::make_shared<TargetState>(), event);
    EXPECT_THROW(link.Enable(), std::logic_error);
}

TEST(Link, AlwaysHoldsWithItsTarget)
{
    const auto target = std::make_shared<TargetState>();
    Link link(target);
    for (int i = 0; i < 2; ++i)
    {
        // Null at the start of each round, so the match below proves that Validate filled it in.
        std::shared_ptr<ILinkState> next;
        EXPECT_TRUE(link.Validate(next));
        EXPECT_EQ(next, target);
    }
}

} // namespace
