/*
 * Drives a machine built on GameStateMachineBase through plain, payloaded and asynchronous entries
 * and checks which state is exited, which is entered and which stays current. The container makes
 * the machine, whose Initialize registers a fixed set of states through RecordingFactory. States
 * and factory write to one shared CallLog, from which many of the tests read their result. The
 * current state is not read directly: ProbeCurrent enters A and shows whose exit that caused. A
 * HeadlessHost steps frames so that asynchronous entries can finish.
 */
#include "CodeBase/Core/Extensions/DuplicateKeyException.h"
#include "CodeBase/Core/Extensions/KeyNotFoundException.h"
#include "CodeBase/Core/Infrastructure/GameFsm/GameStateMachineBase.h"
#include "CodeBase/Core/Infrastructure/GameFsm/States/AbstractState.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Container.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Core::Infrastructure::GameFsm::GameStateMachineBase;
using Core::Infrastructure::GameFsm::IGameStateMachine;
namespace States = Core::Infrastructure::GameFsm::States;

// What the states and the factory did, in order.
struct CallLog
{
    std::vector<std::string> calls;
    int made = 0;

    void Add(std::string call) { calls.push_back(std::move(call)); }
};

// A plain state that logs under its name and the number of the object the factory made.
template <char NAME> class LoggingState : public States::IState
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<CallLog>>;

    // _log is declared before _id, so the counter is reached through the member that has just been
    // filled. The number tells one object of a type from another.
    explicit LoggingState(std::shared_ptr<CallLog> log) : _log(std::move(log)), _id(++_log->made) {}

    void OnEnter() override { Log("OnEnter"); }
    void OnExit() override { Log("OnExit"); }

protected:
    void Log(const std::string& what)
    {
        _log->Add(std::string(1, NAME) + "#" + std::to_string(_id) + "." + what);
    }

    std::shared_ptr<CallLog> _log;
    int _id;
};

using A = LoggingState<'A'>;
using B = LoggingState<'B'>;
using Unregistered = LoggingState<'U'>;

// Inherits both the constructor and the Inject alias, so the container builds it like any other
// logging state.
class Inner : public LoggingState<'I'>
{
public:
    using LoggingState::LoggingState;
};

// Enters Inner from inside its own entry.
class Outer : public States::AbstractState, public States::IState
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<IGameStateMachine>, std::shared_ptr<CallLog>>;

    // Needs the machine itself, so it can be built only once the container is able to supply a
    // finished machine.
    Outer(std::shared_ptr<IGameStateMachine> machine, std::shared_ptr<CallLog> log)
        : AbstractState(machine), _log(std::move(log))
    {
    }

    void OnEnter() override
    {
        _log->Add("Outer.OnEnter begins");
        // Outer already counts as current here, so this nested call exits it before its own
        // OnEnter has returned. The line after the call still runs, which puts "Outer.OnEnter
        // ends" last in the log.
        GameStateMachine()->Enter<Inner>();
        _log->Add("Outer.OnEnter ends");
    }
    void OnExit() override { _log->Add("Outer.OnExit"); }

private:
    std::shared_ptr<CallLog> _log;
};

class Payloaded : public States::IPayloadedState<int>
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<CallLog>>;

    explicit Payloaded(std::shared_ptr<CallLog> log) : _log(std::move(log)) {}

    // The log line carries the payload but no object number, so 7 gives "P.OnEnter(7)".
    void OnEnter(int payload) override { _log->Add("P.OnEnter(" + std::to_string(payload) + ")"); }
    void OnExit() override { _log->Add("P.OnExit"); }

private:
    std::shared_ptr<CallLog> _log;
};

// Entered with a reference: it writes through to the caller's object.
class Annotating : public States::IPayloadedState<std::string&>
{
public:
    // The reference parameter is what lets the change reach the caller; a copy would be lost when
    // the entry returns.
    void OnEnter(std::string& note) override { note += " (annotated)"; }
    void OnExit() override {}
};

// How the asynchronous state's entry behaves.
struct AsyncScript
{
    // Makes the entry span a frame, so that the part inside the call and the part after it can be
    // seen separately.
    bool waitAFrame = true;
    bool failAfterWait = false;
    // Makes the entry hand back a default-constructed task without starting the coroutine, so
    // nothing is logged.
    bool returnNoTask = false;
};

class Async : public States::IAsyncState
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<CallLog>, std::shared_ptr<AsyncScript>>;

    Async(std::shared_ptr<CallLog> log, std::shared_ptr<AsyncScript> script)
        : _log(std::move(log)), _script(std::move(script))
    {
    }

    Engine::Task<> OnEnterAsync() override
    {
        if (_script->returnNoTask)
            return {};
        return Run(_log, _script);
    }
    void OnExit() override { _log->Add("Async.OnExit"); }

private:
    // A static coroutine that takes its pointers by value: they are kept in the coroutine's own
    // frame, so the log and the script stay valid across the wait without relying on the state
    // object.
    static Engine::Task<> Run(std::shared_ptr<CallLog> log, std::shared_ptr<AsyncScript> script)
    {
        log->Add("Async.OnEnterAsync begins");
        if (script->waitAFrame)
            co_await Engine::NextFrame();
        // Reached after the wait by default, when EnterAsync has already returned, so the error
        // can no longer be thrown to its caller.
        if (script->failAfterWait)
            throw std::runtime_error("entry failed");
        log->Add("Async.OnEnterAsync ends");
    }

    std::shared_ptr<CallLog> _log;
    std::shared_ptr<AsyncScript> _script;
};

// A type of its own, because states are registered by type and Async is registered already.
class UnregisteredAsync : public Async
{
public:
    using Async::Async;
};

// Builds states from the container and logs every request.
class RecordingFactory : public States::IStatesFactory
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<Engine::Di::Container>, std::shared_ptr<CallLog>>;

    RecordingFactory(std::shared_ptr<Engine::Di::Container> container, std::shared_ptr<CallLog> log)
        : _container(std::move(container)), _log(std::move(log))
    {
    }

protected:
    std::unique_ptr<States::IExitableState> CreateState(std::type_index, StateConstructor construct) override
    {
        // Logged before construction, so the request shows even if building the state throws.
        _log->Add("Create");
        return construct(*_container);
    }

private:
    std::shared_ptr<Engine::Di::Container> _container;
    std::shared_ptr<CallLog> _log;
};

class TestMachine : public GameStateMachineBase
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<States::IStatesFactory>, std::shared_ptr<CallLog>>;

    TestMachine(std::shared_ptr<States::IStatesFactory> factory, std::shared_ptr<CallLog> log)
        : GameStateMachineBase(std::move(factory)), _log(std::move(log))
    {
    }

    // The order fixes the numbers in the expected logs. Only logging states raise the counter, so
    // A is 1, B is 2 and Inner is 3, while Outer in between takes none. Registering builds each
    // state at once, and Outer asks for the machine, so this has to run after the machine's
    // construction.
    void Initialize() override
    {
        AddState<A>();
        AddState<B>();
        AddState<Outer>();
        AddState<Inner>();
        AddState<Payloaded>();
        AddState<Async>();
        AddState<Annotating>();
    }

    // Off by default, so the logs of the other tests hold no lookup lines.
    bool logLookups = false;

protected:
    // Adds only the log line and leaves the lookup, including its failure for unknown types, to
    // the base class.
    std::shared_ptr<States::IExitableState> GetState(std::type_index type) override
    {
        if (logLookups)
            _log->Add("GetState");
        return GameStateMachineBase::GetState(type);
    }

private:
    std::shared_ptr<CallLog> _log;
};

// One runtime with a container that makes the machine, its factory and the states.
struct MachineRig
{
    MachineRig()
    {
        runtime.GetLogger().SetEcho(false);
        container->BindInstance(log);
        container->BindInstance(script);
        // The machine takes its factory by this interface, so the binding must exist before the
        // machine is resolved below.
        container->BindSingle<RecordingFactory, States::IStatesFactory>();
        container->BindSingle<TestMachine, IGameStateMachine>();
        // Outer receives the machine through the interface and must get this same object;
        // otherwise its nested entry would go to a machine that has no states.
        machine = container->Resolve<TestMachine>();
        machine->Initialize();
        // Drops the seven "Create" lines from registration, so each test starts with an empty log.
        // The counter is kept, and the states keep their numbers.
        log->calls.clear();
    }

    // Enters A and returns what that logged: it shows which state was current (the one exited).
    std::vector<std::string> ProbeCurrent()
    {
        // Clears the log first, so a test must compare its own calls before probing. Afterwards A
        // is the current state. After B the result is "B#2.OnExit", then "A#1.OnEnter"; had no
        // state been current, the first line would be the entry of A.
        log->calls.clear();
        machine->Enter<A>();
        return std::exchange(log->calls, {});
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<AsyncScript> script = std::make_shared<AsyncScript>();
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
    std::shared_ptr<TestMachine> machine;
};

// The rig is a base class, so each test gets a new machine and can use the rig's members by name.
class GameStateMachineTest : public testing::Test, protected MachineRig
{
};

struct EntryCase
{
    const char* name;
    std::function<void(IGameStateMachine&)> entries;
    std::vector<std::string> calls;
    // The state exited by the next Enter<A>(), i.e. the current one.
    const char* currentExit;
};

TEST(GameStateMachine, EntriesExitChangeAndEnterInOrder)
{
    const std::vector<EntryCase> cases = {
        {"first entry exits nothing",
         [](IGameStateMachine& m) { m.Enter<B>(); },
         {"B#2.OnEnter"},
         "B#2.OnExit"},
        {"re-entering the current state exits and enters the same object",
         [](IGameStateMachine& m)
         {
             m.Enter<B>();
             // The same number 2 appears in every line, which shows that no new object was made.
             m.Enter<B>();
         },
         {"B#2.OnEnter", "B#2.OnExit", "B#2.OnEnter"},
         "B#2.OnExit"},
        {"an entry from inside an entry exits the outer state first",
         [](IGameStateMachine& m) { m.Enter<Outer>(); },
         {"Outer.OnEnter begins", "Outer.OnExit", "I#3.OnEnter", "Outer.OnEnter ends"},
         "I#3.OnExit"},
        {"entering by type runs only the entry and leaves the current state",
         [](IGameStateMachine& m)
         {
             m.Enter<B>();
             // Unlike the template entry, this one neither exits B nor makes Inner current, so the
             // probe still exits B.
             m.Enter(typeid(Inner));
         },
         {"B#2.OnEnter", "I#3.OnEnter"},
         "B#2.OnExit"},
        {"entering by type a state that is not plain does nothing",
         [](IGameStateMachine& m)
         {
             m.Enter<B>();
             // Payloaded is registered, so the lookup succeeds, but it is no IState and its entry
             // is not run.
             m.Enter(typeid(Payloaded));
         },
         {"B#2.OnEnter"},
         "B#2.OnExit"},
        {"a payload reaches the payloaded entry",
         [](IGameStateMachine& m) { m.Enter<Payloaded>(7); },
         {"P.OnEnter(7)"},
         "P.OnExit"},
    };

    for (const EntryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MachineRig fresh;
        c.entries(*fresh.machine);
        // Compared before the probe, which empties the log.
        EXPECT_EQ(fresh.log->calls, c.calls);
        const std::vector<std::string> probe = fresh.ProbeCurrent();
        // Stops here on an empty probe, since front() on an empty vector is undefined.
        ASSERT_FALSE(probe.empty());
        EXPECT_EQ(probe.front(), c.currentExit);
    }
}

TEST_F(GameStateMachineTest, AReferencePayloadReachesTheCallersObject)
{
    std::string note = "level 3";
    // The payload type is spelled out as a reference to match the state's std::string&, so that
    // the entry writes to note itself.
    machine->Enter<Annotating, std::string&>(note);
    EXPECT_EQ(note, "level 3 (annotated)");
}

TEST_F(GameStateMachineTest, FailedLookupComesAfterTheExitAndKeepsTheExitedStateCurrent)
{
    machine->Enter<B>();
    log->calls.clear();

    EXPECT_THROW(machine->Enter<Unregistered>(), Core::Extensions::KeyNotFoundException);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"B#2.OnExit"}));
    // B is exited a second time here: the failed entry had already run its OnExit but left it as
    // the current state.
    EXPECT_EQ(ProbeCurrent().front(), "B#2.OnExit");
}

TEST_F(GameStateMachineTest, EnteringAnUnregisteredTypeByValueFailsBeforeAnyExit)
{
    machine->Enter<B>();
    log->calls.clear();

    try
    {
        // Here the lookup comes before anything else, so B is not exited, in contrast to the
        // template entry.
        machine->Enter(typeid(Unregistered));
        FAIL() << "expected KeyNotFoundException";
    }
    catch (const Core::Extensions::KeyNotFoundException& error)
    {
        // Only a fragment is looked for, because the text of a type's name depends on the
        // compiler.
        EXPECT_NE(std::string(error.what()).find("LoggingState"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(GameStateMachineTest, SecondRegistrationMakesAStateThenFailsAndKeepsTheFirst)
{
    EXPECT_THROW(machine->AddState<B>(), Core::Extensions::DuplicateKeyException);
    // The new state is built before the duplicate key is noticed, so one request is logged
    // although the registration fails.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Create"}));
    log->calls.clear();
    machine->Enter<B>();
    // The discarded duplicate would have logged under a higher number, so the 2 proves that the
    // first registration stands.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"B#2.OnEnter"}));
}

TEST_F(GameStateMachineTest, TemplateEntriesGoThroughTheOverridableLookup)
{
    machine->logLookups = true;
    // Called through the interface, so the entries must reach the overridden GetState by virtual
    // dispatch. Each of the three makes one lookup, the asynchronous one already within the call.
    IGameStateMachine& asInterface = *machine;
    asInterface.Enter<B>();
    asInterface.Enter<Payloaded>(1);
    asInterface.EnterAsync<Async>();
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "GetState"), 3);
}

TEST_F(GameStateMachineTest, AsyncEntryChangesStateBeforeReturningAndFinishesLater)
{
    machine->Enter<B>();
    log->calls.clear();

    machine->EnterAsync<Async>();
    // The exit of B and the entry up to its first wait both happen before EnterAsync returns.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"B#2.OnExit", "Async.OnEnterAsync begins"}));

    host.StepFrame();
    EXPECT_EQ(log->calls.back(), "Async.OnEnterAsync ends");
    // The probe comes after the entry has finished and shows that Async became and stayed the
    // current state.
    EXPECT_EQ(ProbeCurrent().front(), "Async.OnExit");
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

struct AsyncFailureCase
{
    const char* name;
    std::function<void(MachineRig&)> enter;
    // A fragment that the reported error has to contain, not its full text.
    std::string reported;
};

TEST(GameStateMachine, AsyncEntryFailuresGoToTheUnhandledSinkNotTheCaller)
{
    const std::vector<AsyncFailureCase> cases = {
        {"an unregistered state", [](MachineRig& t) { t.machine->EnterAsync<UnregisteredAsync>(); },
         "No state is registered"},
        {"an entry that fails after a frame",
         [](MachineRig& t)
         {
             // Set before the entry, although the coroutine reads it only after its wait, through
             // the shared pointer.
             t.script->failAfterWait = true;
             t.machine->EnterAsync<Async>();
         },
         "entry failed"},
        {"an entry that gives no task",
         [](MachineRig& t)
         {
             t.script->returnNoTask = true;
             t.machine->EnterAsync<Async>();
         },
         "empty task"},
    };
    for (const AsyncFailureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MachineRig fresh;
        // In all three cases the call returns normally, even for the unregistered state, where the
        // template entry for plain states throws.
        EXPECT_NO_THROW(c.enter(fresh));
        // The delayed failure needs one frame to surface; the second would reveal an error
        // reported twice.
        fresh.host.StepFrames(2);
        ASSERT_EQ(fresh.runtime.UnhandledErrors().size(), 1u);
        EXPECT_NE(fresh.runtime.UnhandledErrors().front().find(c.reported), std::string::npos)
            << fresh.runtime.UnhandledErrors().front();
    }
}

} // namespace
