/*
 * Checks the order in which components and objects go through activation, updates and destruction,
 * and what happens when a hook throws on the way. Objects are created without naming a runtime,
 * yet they belong to the fixture's, which the host steps frame by frame. Hooks write to the shared
 * log, and tests usually clear it after setting up so that the comparison covers just the step
 * under test. Destroy merely requests the destruction; a frame has to be stepped before the object
 * is gone. Errors thrown inside a frame end up in the runtime's list of unhandled errors, while
 * those from a direct SetActive call reach the caller.
 */
#include "Fixture.h"

#include "Engine/Core/GameObject.h"

using Engine::GameObject;
using Strings = std::vector<std::string>;

namespace
{

class LifecycleTest : public RuntimeTest
{
protected:
    // parent -> child -> grandchild, each with one recorder.
    GameObject& MakeChain()
    {
        GameObject& parent = GameObject::Create("parent");
        GameObject& child = GameObject::Create("child");
        GameObject& grandchild = GameObject::Create("grandchild");
        child.GetTransform().SetParent(&parent.GetTransform());
        grandchild.GetTransform().SetParent(&child.GetTransform());
        parent.AddComponent<Recorder>(log, "p");
        child.AddComponent<Recorder>(log, "c");
        grandchild.AddComponent<Recorder>(log, "g");
        // Drops the Awake and OnEnable entries of the setup, so expectations start from an empty
        // log.
        log.clear();
        return parent;
    }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsAwakeThenEnable)
{
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationInTheHierarchy)
{
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& recorder = child.AddComponent<Recorder>(log, "c");
    // Disabled while the parent is inactive, so the component has had neither Awake nor OnEnable
    // yet.
    recorder.SetEnabled(false);
    EXPECT_TRUE(log.empty());

    parent.SetActive(true); // disabled component: Awake only
    EXPECT_EQ(log, (Strings{"c.Awake"}));
    // The object is active by now, so enabling the component calls OnEnable at once. Awake has
    // already run and is not repeated by the later activations.
    recorder.SetEnabled(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, NestedDeactivationAndReactivationReachEveryLevelParentFirst)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& parent)> act;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"parent off", [](GameObject& p) { p.SetActive(false); }, {"p.OnDisable", "c.OnDisable", "g.OnDisable"}},
        {"parent off and on",
         [](GameObject& p) {
             p.SetActive(false);
             p.SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnEnable", "c.OnEnable", "g.OnEnable"}},
        {"child off, parent off, parent on: the inactive child stays quiet",
         [](GameObject& p) {
             // The child is switched off by itself first. Switching the parent off then finds just
             // the parent still active, and switching it on again leaves the child and the
             // grandchild below it off.
             GameObject& c = p.GetTransform().GetChild(0)->GetGameObject();
             c.SetActive(false);
             p.SetActive(false);
             p.SetActive(true);
         },
         {"c.OnDisable", "g.OnDisable", "p.OnDisable", "p.OnEnable"}},
        {"setting the same state twice does nothing",
         [](GameObject& p) {
             p.SetActive(true);
             p.SetActive(false);
             p.SetActive(false);
         },
         {"p.OnDisable", "c.OnDisable", "g.OnDisable"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& parent = MakeChain();
        c.act(parent);
        EXPECT_EQ(log, c.expected);
        // Removes the chain before the next case builds its own. The OnDestroy entries this writes
        // are cleared again by MakeChain.
        Engine::Destroy(parent);
        host.StepFrame();
    }
}

TEST_F(LifecycleTest, AHookThatFailsDuringActivationReachesTheCallerAfterTheWholeHierarchyIsUpdated)
{
    GameObject& parent = MakeChain();
    GameObject& child = parent.GetTransform().GetChild(0)->GetGameObject();
    GameObject& grandchild = child.GetTransform().GetChild(0)->GetGameObject();
    // Added after the child's recorder, which therefore logs c.OnDisable before this component
    // throws.
    Hooks& hooks = child.AddComponent<Hooks>();
    hooks.onDisable = [] { throw std::runtime_error("disable broke"); };
    // Comes after the failing child under the same parent. With the grandchild below that child,
    // it shows that the walk goes on both downwards and sideways after the exception.
    GameObject& sibling = GameObject::Create("sibling");
    sibling.GetTransform().SetParent(&parent.GetTransform());
    sibling.AddComponent<Recorder>(log, "s");
    log.clear();

    EXPECT_THROW(parent.SetActive(false), std::runtime_error);
    EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable", "g.OnDisable", "s.OnDisable"}));
    for (GameObject* object : {&child, &grandchild, &sibling})
        EXPECT_FALSE(object->ActiveInHierarchy()) << object->Name();

    hooks.onDisable = nullptr;
    log.clear();
    // Every object gets exactly one OnEnable, so the failed pass left no object marked as active.
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"p.OnEnable", "c.OnEnable", "g.OnEnable", "s.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesTheChildren)
{
    GameObject& parent = MakeChain();
    // A Ref can still be asked about its object after the destruction, when the plain reference
    // `parent` may no longer be used.
    Engine::Ref<GameObject> parentRef = parent.Self();
    Engine::Ref<GameObject> grandchild = parent.GetTransform().GetChild(0)->GetChild(0)->GetGameObject().Self();

    Engine::Destroy(parent);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(parentRef.IsAlive());

    host.StepFrame();
    // The whole hierarchy is disabled before the first OnDestroy runs, so a destroy hook never
    // sees a relative that is still enabled.
    EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}));
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(grandchild.IsAlive());
    // A dead Ref gives null through Get but throws when it is dereferenced.
    EXPECT_EQ(grandchild.Get(), nullptr);
    EXPECT_THROW(grandchild->Name(), Engine::ObjectDestroyedError);
    EXPECT_TRUE(runtime.Objects().empty());
}

bool Mentions(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(LifecycleTest, AHookThatFailsDuringDestructionIsReportedAndTheDestructionStillCompletes)
{
    for (const std::string hook : {"OnDisable", "OnDestroy"})
    {
        SCOPED_TRACE(hook);
        GameObject& parent = MakeChain();
        // Sits on the parent next to its recorder. The conditional below picks which of the two
        // hooks throws, and the expected log is the same for both.
        Hooks& hooks = parent.AddComponent<Hooks>();
        (hook == "OnDisable" ? hooks.onDisable : hooks.onDestroy) = [hook] {
            throw std::runtime_error(hook + " broke");
        };
        // Destroyed in the same frame after the failing parent, to show that one failure does not
        // hold up the other requests.
        GameObject& bystander = GameObject::Create("bystander");
        bystander.AddComponent<Recorder>(log, "b");
        log.clear();
        // Errors pile up in the one runtime across both rounds, so the check is for one more than
        // before rather than for a total.
        const std::size_t reported = runtime.UnhandledErrors().size();

        Engine::Destroy(parent);
        Engine::Destroy(bystander);
        EXPECT_NO_THROW(host.StepFrame());
        EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy", "c.OnDestroy",
                                "g.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
        EXPECT_TRUE(runtime.Objects().empty());
        ASSERT_EQ(runtime.UnhandledErrors().size(), reported + 1);
        EXPECT_TRUE(Mentions(runtime.UnhandledErrors().back(), hook + " broke"));
    }
}

TEST(RuntimeTeardownTest, AHookThatFailsWhileTheRuntimeShutsDownIsLogged)
{
    // Outlives the runtime in the inner scope, because the sink still writes here while the
    // runtime is being destroyed.
    std::vector<std::string> errors;
    {
        Engine::Runtime runtime;
        runtime.GetLogger().SetEcho(false);
        runtime.GetLogger().AddSink([&](const Engine::LogEntry& entry) { errors.push_back(entry.message); });
        Hooks& hooks = GameObject::Create("o").AddComponent<Hooks>();
        // The object is never destroyed explicitly, so this hook runs during the runtime's own
        // shutdown.
        hooks.onDestroy = [] { throw std::runtime_error("teardown broke"); };
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors[0], "teardown broke"));
}

TEST_F(LifecycleTest, TheHierarchyOfAnObjectBeingDestroyedCannotChangeFromItsHooks)
{
    struct Case
    {
        const char* name;
        // Installs a hook that tries to change the hierarchy later, while `dying` is being
        // destroyed. The attempt throws inside the hook and is reported by the runtime.
        void (*arrange)(Hooks& hooks, GameObject& dying, GameObject& child, GameObject& keeper);
        Strings survivors;
    };
    const Case cases[] = {
        {"a child moved out in OnDisable",
         [](Hooks& hooks, GameObject&, GameObject& child, GameObject& keeper) {
             // The move is refused, so the child stays under the dying object and goes with it.
             // Just the keeper is left.
             hooks.onDisable = [&] { child.GetTransform().SetParent(&keeper.GetTransform()); };
         },
         {"keeper"}},
        {"a child moved out in OnDestroy",
         [](Hooks& hooks, GameObject&, GameObject& child, GameObject& keeper) {
             hooks.onDestroy = [&] { child.GetTransform().SetParent(&keeper.GetTransform()); };
         },
         {"keeper"}},
        {"a new object put under the dying one",
         [](Hooks& hooks, GameObject& dying, GameObject&, GameObject&) {
             hooks.onDestroy = [&] {
                 // Create succeeds before SetParent throws, so the new object survives without a
                 // parent and is listed after the keeper.
                 GameObject::Create("late").GetTransform().SetParent(&dying.GetTransform());
             };
         },
         {"keeper", "late"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& keeper = GameObject::Create("keeper");
        GameObject& dying = GameObject::Create("dying");
        GameObject& child = GameObject::Create("child");
        child.GetTransform().SetParent(&dying.GetTransform());
        c.arrange(dying.AddComponent<Hooks>(), dying, child, keeper);

        Engine::Destroy(dying);
        EXPECT_NO_THROW(host.StepFrame());
        Strings names;
        for (GameObject* object : runtime.Objects())
        {
            names.push_back(object->Name());
            EXPECT_EQ(object->GetTransform().Parent(), nullptr) << object->Name();
        }
        EXPECT_EQ(names, c.survivors);
        EXPECT_EQ(keeper.GetTransform().ChildCount(), 0u);
        ASSERT_FALSE(runtime.UnhandledErrors().empty());
        EXPECT_TRUE(Mentions(runtime.UnhandledErrors().back(), "is being destroyed"));

        // Destroy is deferred, so the objects stay alive during this loop and go in the frame
        // below. The next case then starts with an empty runtime.
        for (GameObject* object : runtime.Objects())
            Engine::Destroy(*object);
        host.StepFrame();
    }
}

TEST_F(LifecycleTest, AFailingEndOfFrameCallbackIsReportedAndTheRestOfTheFrameEndStillRuns)
{
    // Held by a Ref because the test asks after the frame whether the object is gone.
    Engine::Ref<GameObject> doomed = GameObject::Create("doomed").Self();
    // Throws after logging, so the log proves that it ran. The second callback and the pending
    // destruction must still follow in the same frame.
    runtime.PostEndOfFrame([&] {
        log.push_back("first");
        throw std::runtime_error("callback broke");
    });
    runtime.PostEndOfFrame([&] { log.push_back("second"); });
    Engine::Destroy(*doomed);

    EXPECT_NO_THROW(host.StepFrame());
    EXPECT_EQ(log, (Strings{"first", "second"}));
    EXPECT_FALSE(doomed.IsAlive());
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_TRUE(Mentions(runtime.UnhandledErrors()[0], "callback broke"));
}

// Asks for per-frame updates only while enabled.
class Ticker : public Engine::Component
{
public:
    int updates = 0;

protected:
    void OnEnable() override { WantsUpdate(true); }
    void OnDisable() override { WantsUpdate(false); }
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, UpdateRunsOncePerFrameAfterBeingTurnedOffAndOnWithinOneFrame)
{
    GameObject& object = GameObject::Create("ticker");
    Ticker& ticker = object.AddComponent<Ticker>();
    // Turning off and on within a frame must neither register the ticker twice, which would give 6
    // updates in 3 frames, nor make it miss the first frame.
    object.SetActive(false);
    object.SetActive(true);
    host.StepFrames(3);
    EXPECT_EQ(ticker.updates, 3);
    object.SetActive(false);
    host.StepFrame();
    EXPECT_EQ(ticker.updates, 3);
}

TEST_F(LifecycleTest, InactiveObjectsAreDestroyedWithoutEnableOrDisable)
{
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Recorder>(log, "a");
    // OnDisable runs here, before the log is cleared, so the destruction has nothing left to
    // disable and calls OnDestroy alone.
    object.SetActive(false);
    log.clear();
    Engine::Destroy(object);
    host.StepFrame();
    EXPECT_EQ(log, (Strings{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingKeepsLocalValuesAndFollowsTheNewParentsActivation)
{
    GameObject& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.AddComponent<Recorder>(log, "c");
    child.GetTransform().SetLocalPosition({3, 4, 5});
    inactive.GetTransform().SetLocalPosition({100, 100, 0});
    log.clear();

    // The local position stays (3, 4, 5) and the world position becomes the sum with the parent's
    // (100, 100, 0), which is (103, 104, 5). The new parent is inactive, so the move also disables
    // the recorder.
    child.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Engine::Vec3{3, 4, 5}));
    EXPECT_EQ(child.GetTransform().WorldPosition(), (Engine::Vec3{103, 104, 5}));
    EXPECT_EQ(log, (Strings{"c.OnDisable"}));
    // The child is already below `inactive`, so this would close a cycle.
    EXPECT_THROW(inactive.GetTransform().SetParent(&child.GetTransform()), Engine::ArgumentError);
}

TEST_F(LifecycleTest, ComponentsAreFoundByClassOrInterface)
{
    // Not related to Component, so the lookup has to go by the real type of the component. The
    // virtual destructor makes the interface polymorphic, as a dynamic cast between the two bases
    // requires.
    struct IMarker
    {
        virtual ~IMarker() = default;
    };
    struct Marked : Engine::Component, IMarker
    {
    };
    GameObject& object = GameObject::Create("o");
    Marked& marked = object.AddComponent<Marked>();
    EXPECT_EQ(object.GetComponent<IMarker>(), &marked);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Engine::Ref<IMarker>(&marked).Get(), &marked);
}

TEST_F(LifecycleTest, AnchoredPositionIsMeasuredFromTheAnchorInTheParentsRectangle)
{
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetSize({1000, 2000});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // Equal to the anchored position below, since the anchor starts in the centre of the parent.
    child.GetTransform().SetLocalPosition({10, 20, 0});
    EXPECT_EQ(child.GetTransform().AnchoredPosition(), (Engine::Vec2{10, 20}));
    // In a parent 2000 high the bottom lies 1000 below the centre. The object stays at y 20, so
    // measured from the new anchor it is at 20 + 1000 = 1020.
    child.GetTransform().SetAnchor({0.5f, 0.0f}); // bottom centre
    EXPECT_EQ(child.GetTransform().AnchoredPosition(), (Engine::Vec2{10, 1020}));
    // The way back: 50 above an anchor at -1000 gives a local y of -950.
    child.GetTransform().SetAnchoredPosition({0, 50});
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Engine::Vec3{0, -950, 0}));
}

} // namespace

namespace
{

// Fails on every update.
class FailingTicker : public Engine::Component
{
protected:
    void Awake() override { WantsUpdate(true); }
    void Update() override { throw std::runtime_error("update broke"); }
};

TEST_F(LifecycleTest, AFailingUpdateIsReportedAndTheFrameGoesOn)
{
    // Created before the good ticker, whose update would be lost if the exception ended the round
    // of updates.
    GameObject::Create("bad").AddComponent<FailingTicker>();
    Ticker& good = GameObject::Create("good").AddComponent<Ticker>();
    bool frameEnded = false;
    runtime.PostEndOfFrame([&] { frameEnded = true; });

    EXPECT_NO_THROW(host.StepFrame());
    EXPECT_EQ(good.updates, 1);
    EXPECT_TRUE(frameEnded);
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_TRUE(Mentions(runtime.UnhandledErrors()[0], "update broke"));
    // The report names the object as well as the error, so the failing component can be traced.
    EXPECT_TRUE(Mentions(runtime.UnhandledErrors()[0], "'bad'"));
}

} // namespace
