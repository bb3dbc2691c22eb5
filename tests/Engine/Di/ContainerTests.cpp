/*
 * Checks a dependency injection container: what it builds, when, in which container and how it
 * fails. Helper classes list their constructor parameters in `Inject` and those of a `Construct`
 * method in `InjectConstruct`; the container resolves these types and passes the results in. Many
 * helpers write to one shared journal, and the tests compare it with an expected sequence to prove
 * the order of construction, injection, hooks and disposal. The journal outlives a single test, so
 * the fixture empties it before each one.
 */
#include "DiFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/Container.h"

#include <functional>
#include <memory>

using Engine::Ref;
using Engine::Di::Container;
namespace Di = Engine::Di;

namespace DiTests
{

// The alias has to name the constructor's parameter types in their order, because the container
// reads it to learn what to resolve.
class Presenter
{
public:
    using Inject = Di::Inject<std::shared_ptr<IAlpha>>;
    explicit Presenter(std::shared_ptr<IAlpha> given) : alpha(std::move(given)) {}
    std::shared_ptr<IAlpha> alpha;
};

struct Settings
{
    int capacity = 4;
};

// Has no behaviour; it stands for a component that is bound by Ref and can be destroyed while the
// container still has the binding.
class View final : public Engine::Component
{
};

// Takes one parameter of every supported kind.
class Consumer
{
public:
    using Inject =
        Di::Inject<std::shared_ptr<const Settings>, Ref<View>, Container&, std::shared_ptr<Container>>;
    Consumer(std::shared_ptr<const Settings> givenSettings, Ref<View> givenView, Container& container,
             std::shared_ptr<Container> givenShared)
        : settings(std::move(givenSettings)), view(std::move(givenView)), seen(&container),
          shared(std::move(givenShared))
    {
    }
    std::shared_ptr<const Settings> settings;
    Ref<View> view;
    const Container* seen; // compared only, never used
    std::shared_ptr<Container> shared;
};

// Records which container built it.
class Factory
{
public:
    using Inject = Di::Inject<Container&>;
    explicit Factory(Container& container) : seen(&container) {}
    const Container* seen;
};

// Holds its container, as a state factory does.
class Holder
{
public:
    using Inject = Di::Inject<std::shared_ptr<Container>>;
    explicit Holder(std::shared_ptr<Container> given) : container(std::move(given)) {}
    // Journals its end because a bound Holder and its container own each other; the entry proves
    // that this ring was really broken up.
    ~Holder() { TheJournal().push_back("drop Holder"); }
    std::shared_ptr<Container> container;
};

class ICycleB
{
public:
    virtual ~ICycleB() = default;
};
// Needs ICycleB, whose implementation needs CycleA again. The interface hides the loop from the
// type definitions, so it shows up only when the container resolves. With nothing bound to ICycleB
// the same class serves as a missing binding case.
class CycleA
{
public:
    using Inject = Di::Inject<std::shared_ptr<ICycleB>>;
    explicit CycleA(std::shared_ptr<ICycleB>) {}
};
class CycleB final : public ICycleB
{
public:
    using Inject = Di::Inject<std::shared_ptr<CycleA>>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};
// Implements one interface that is free and one that Service has already taken, so binding it
// fails only partway through its list of types.
class Rival final : public IAlpha, public ICycleB
{
public:
    int Id() const override { return 8; }
};
class Selfish
{
public:
    using Inject = Di::Inject<std::shared_ptr<Selfish>>;
    explicit Selfish(std::shared_ptr<Selfish>) {}
};

// Requests itself from its own Construct: a cycle, not an endless recursion.
class SelfInjected
{
public:
    using InjectConstruct = Di::Inject<Container&>;
    // The object already exists when this runs, but its injection is not finished, so the nested
    // request must count as a cycle and not receive the half-ready single.
    void Construct(Container& container) { container.Resolve<SelfInjected>(); }
};

// Makes another of itself from its Construct, without end.
class Recursive final : public Engine::Component
{
public:
    using InjectConstruct = Di::Inject<Container&>;
    void Construct(Container& container)
    {
        // Each call would create one more object on which Construct runs again, so only the
        // container's cycle check ends the chain.
        container.InstantiateComponentOnNewGameObject<Recursive>("Again");
    }
};

// An entry component whose Construct makes a root, whose Construct in turn composes a scene that
// carries another entry component: that second one is injected inside the first one's Construct.
class EntryRunner final : public Engine::Component
{
public:
    using InjectConstruct = Di::Inject<Container&>;
    // Defined further down because its body needs the complete EntryRoot, which in turn uses
    // EntryRunner.
    void Construct(Container& container);
};
class EntryRoot final : public Engine::Component
{
public:
    using InjectConstruct = Di::Inject<std::shared_ptr<Container>>;
    void Construct(std::shared_ptr<Container> container)
    {
        // Written before the nested Inject(), since the second runner reads the journal to learn
        // that a root is already being made.
        TheJournal().push_back("make root");
        auto& sceneRunner = Engine::GameObject::Create("Scene Runner").AddComponent<EntryRunner>();
        container->Inject(sceneRunner);
    }
};
void EntryRunner::Construct(Container& container)
{
    // The journal doubles as the "root exists" flag, so the test has to start with it empty.
    // Without this early return each runner would make a root and each root another runner.
    if (!TheJournal().empty())
    {
        TheJournal().push_back("root exists");
        return;
    }
    container.InstantiateComponentOnNewGameObject<EntryRoot>("Root");
}

class Button final : public Engine::Component
{
public:
    using InjectConstruct = Di::Inject<std::shared_ptr<IAlpha>, std::shared_ptr<const Settings>>;
    void Construct(std::shared_ptr<IAlpha> alpha, std::shared_ptr<const Settings> settings)
    {
        // Reads the id before `alpha` is moved into the member below; after the move the parameter
        // would be null.
        TheJournal().push_back("Construct " + std::to_string(alpha->Id()) + " " +
                               std::to_string(settings->capacity));
        _alpha = std::move(alpha);
    }

protected:
    // Tells whether Construct ran before Awake: the member is still null if injection comes later.
    void Awake() override { TheJournal().push_back(_alpha ? "Awake injected" : "Awake empty"); }
    void OnEnable() override { TheJournal().push_back("OnEnable"); }

private:
    std::shared_ptr<IAlpha> _alpha;
};

class Plain final : public Engine::Component
{
};

// Fails its hook, or fails to be made at all.
class BrokenHook final : public Engine::IInitializable
{
public:
    void Initialize() override { throw std::runtime_error("hook broke"); }
};
class BrokenMaker final : public Engine::IInitializable
{
public:
    // Throws while the object is being made, so Initialize() is not reached and the failure
    // belongs to construction, unlike that of BrokenHook.
    BrokenMaker() { throw std::runtime_error("maker broke"); }
    void Initialize() override {}
};

} // namespace DiTests

using namespace DiTests;

namespace
{

class ContainerTest : public DiTest
{
protected:
    // The helpers share one journal across tests, so entries left by an earlier test would break
    // the exact comparisons.
    ContainerTest() { TheJournal().clear(); }

    // Being a member of the derived fixture, it is released before the DiTest base is torn down.
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(ContainerTest, SingleIsOneObjectMadeOnFirstNeedForItsClassAndEveryInterface)
{
    container->BindSingle<Service, IAlpha, IBeta>();
    // Binding only registers the class; the object is made by the first Resolve() below.
    EXPECT_TRUE(TheJournal().empty());

    auto beta = container->Resolve<IBeta>();
    auto alpha = container->Resolve<IAlpha>();
    auto service = container->Resolve<Service>();

    EXPECT_EQ(TheJournal(), Journal{"make Service"});
    // An interface subobject may have another address than the whole object, so the service is
    // cast to the interface before the pointers are compared.
    EXPECT_EQ(alpha.get(), static_cast<IAlpha*>(service.get()));
    EXPECT_EQ(beta.get(), static_cast<IBeta*>(service.get()));
    EXPECT_EQ(alpha->Id(), 7);
    EXPECT_EQ(beta->Name(), "service");
}

TEST_F(ContainerTest, TransientMakesANewObjectPerRequestSharingItsSingleDependency)
{
    container->BindSingle<Service, IAlpha>();
    container->BindTransient<Presenter>();

    auto first = container->Resolve<Presenter>();
    auto second = container->Resolve<Presenter>();

    EXPECT_NE(first, second);
    // The presenters differ but hold the same Service: a transient's dependencies keep their own
    // lifetime.
    EXPECT_EQ(first->alpha, second->alpha);
    EXPECT_EQ(first->alpha, container->Resolve<IAlpha>());
}

TEST_F(ContainerTest, InstantiateBuildsANewObjectFromEveryKindOfParameterWithoutRegisteringIt)
{
    auto settings = std::make_shared<Settings>();
    View& view = Engine::GameObject::Create("View").AddComponent<View>();
    // Bound as a non-const Settings, yet it satisfies the `shared_ptr<const Settings>` that
    // Consumer asks for.
    container->BindInstance(settings);
    container->BindInstance(Ref<View>(view));

    auto consumer = container->Instantiate<Consumer>();
    auto another = container->Instantiate<Consumer>();

    EXPECT_NE(consumer, another);
    EXPECT_EQ(consumer->settings, settings);
    EXPECT_EQ(consumer->view.Get(), &view);
    EXPECT_EQ(consumer->seen, container.get());
    EXPECT_EQ(consumer->shared.get(), container.get());
    // Instantiate() used the class without adding a binding, so asking for it by type still fails.
    EXPECT_THROW(container->Resolve<Consumer>(), Di::InjectionError);
}

TEST_F(ContainerTest, ChildFallsBackToItsParentAndMayShadowItsBindings)
{
    container->BindSingle<Service, IAlpha>();
    container->BindInstance(std::make_shared<Settings>(Settings{4}));
    auto child = Container::Create(container);
    child->BindInstance(std::make_shared<Settings>(Settings{9}));

    // The child has no IAlpha of its own, and the single made through the parent is shared, not
    // built again for the child.
    EXPECT_EQ(child->Resolve<IAlpha>(), container->Resolve<IAlpha>());
    EXPECT_EQ(child->Resolve<Settings>()->capacity, 9);
    EXPECT_EQ(container->Resolve<Settings>()->capacity, 4);
}

TEST_F(ContainerTest, ObjectIsBuiltByTheContainerHoldingItsBinding)
{
    container->BindSingle<Factory>();
    auto child = Container::Create(container);
    child->BindTransient<Factory>();

    auto grandchild = Container::Create(child);
    // The request starts at the grandchild, but the nearest binding is in `child`, and that
    // container is the one handed to the constructor, not the one that was asked.
    EXPECT_EQ(grandchild->Resolve<Factory>()->seen, child.get());

    auto sibling = Container::Create(container);
    EXPECT_EQ(sibling->Resolve<Factory>()->seen, container.get());
    // A parent's binding does not see what its children bind.
    container->BindTransient<Presenter>();
    // Presenter is bound in the parent and therefore built there, where IAlpha is unknown. Were it
    // resolved from the requesting child, a parent's object could come to depend on a child's.
    child->BindSingle<Service, IAlpha>();
    EXPECT_THROW(child->Resolve<Presenter>(), Di::InjectionError);
}

struct MissingCase
{
    const char* name;
    std::function<void(Container&)> call;
    std::vector<std::string> parts;
};

TEST_F(ContainerTest, MissingBindingNamesTheRequestedTypeAndTheTypeBeingBuilt)
{
    const std::vector<MissingCase> cases = {
        {"direct", [](Container& c) { c.Resolve<IAlpha>(); }, {"No binding for 'DiTests::IAlpha'; bind it"}},
        {"constructor",
         [](Container& c)
         {
             c.BindTransient<Presenter>();
             c.Resolve<Presenter>();
         },
         {"No binding for 'DiTests::IAlpha'", "needed to build 'DiTests::Presenter'"}},
        {"component parameter",
         [](Container& c)
         {
             // Settings is the first parameter of Consumer; binding it leaves the View as the one
             // that is missing.
             c.BindInstance(std::make_shared<Settings>());
             c.Instantiate<Consumer>();
         },
         {"No binding for 'DiTests::View'", "needed to build 'DiTests::Consumer'"}},
        {"through an interface",
         [](Container& c)
         {
             c.BindSingle<CycleA>();
             c.Resolve<CycleA>();
         },
         {"No binding for 'DiTests::ICycleB'", "needed to build 'DiTests::CycleA'"}},
        {"Construct",
         [](Container& c)
         {
             // With IAlpha available, resolving Button's parameters gets past the first and fails
             // on Settings.
             c.BindSingle<Service, IAlpha>();
             c.InstantiateComponentOnNewGameObject<Button>("Button");
         },
         {"No binding for 'DiTests::Settings'", "needed to build 'DiTests::Button'"}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Each case gets its own container, because several of them bind the same types and a
        // second binding would be refused.
        auto fresh = Container::Create();
        ExpectThrowsWith<Di::InjectionError>([&] { testCase.call(*fresh); }, testCase.parts);
    }
}

TEST_F(ContainerTest, CycleFailsNamingTheCycleAndLeavesTheContainerUsable)
{
    struct CycleCase
    {
        const char* name;
        std::function<void(Container&)> call;
        std::string cycle;
    };
    // Each expected path starts and ends with the same type and names the classes being built, so
    // CycleB appears in it although CycleA asks for ICycleB.
    const std::vector<CycleCase> cases = {
        {"two singles through an interface",
         [](Container& c)
         {
             c.BindSingle<CycleA>();
             c.BindSingle<CycleB, ICycleB>();
             c.Resolve<CycleA>();
         },
         "Dependency cycle: DiTests::CycleA -> DiTests::CycleB -> DiTests::CycleA"},
        {"a transient needing itself",
         [](Container& c)
         {
             c.BindTransient<Selfish>();
             c.Resolve<Selfish>();
         },
         "Dependency cycle: DiTests::Selfish -> DiTests::Selfish"},
        {"a single requesting itself from its Construct",
         [](Container& c)
         {
             c.BindSingle<SelfInjected>();
             c.Resolve<SelfInjected>();
         },
         "Dependency cycle: DiTests::SelfInjected -> DiTests::SelfInjected"},
        {"a component making another of its own from its Construct",
         [](Container& c) { c.InstantiateComponentOnNewGameObject<Recursive>("First"); },
         "Dependency cycle: DiTests::Recursive -> DiTests::Recursive"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        auto fresh = Container::Create();
        ExpectThrowsWith<Di::InjectionError>([&] { testCase.call(*fresh); }, {testCase.cycle});
        // Nothing is left marked as being built.
        ExpectThrowsWith<Di::InjectionError>([&] { fresh->Resolve<IAlpha>(); },
                                             {"DiTests::IAlpha'; bind it"});
        // A request that succeeds after the failure shows that the aborted build did not block
        // later ones.
        fresh->BindSingle<Service, IAlpha>();
        EXPECT_EQ(fresh->Resolve<IAlpha>()->Id(), 7);
    }
}

TEST_F(ContainerTest, RefusesASecondBindingOfATypeInOneContainer)
{
    container->BindSingle<Service, IAlpha>();
    ExpectThrowsWith<Di::InjectionError>([&] { container->BindTransient<Service>(); },
                                         {"'DiTests::Service' is already bound"});
    // ICycleB comes before the clashing IAlpha in the list. It must not stay registered, so the
    // whole binding has to be accepted or refused as one.
    ExpectThrowsWith<Di::InjectionError>([&] { container->BindSingle<Rival, ICycleB, IAlpha>(); },
                                         {"'DiTests::IAlpha' is already bound"});
    // The refused binding left nothing behind.
    EXPECT_THROW(container->Resolve<ICycleB>(), Di::InjectionError);
}

TEST_F(ContainerTest, HooksRunOnceInBindingOrderMakingSinglesNotYetMade)
{
    container->BindSingle<Hooked<'B'>>();
    container->BindTransient<Hooked<'T'>>();
    container->BindSingle<Service, IAlpha>();
    container->BindSingle<Hooked<'A'>>();
    container->Resolve<Hooked<'A'>>();

    container->RunInitializables();
    container->RunInitializables();

    // A was made early by Resolve(), but its hook waits for its place in binding order after B.
    // The transient and the Service, which have no hook to run here, are not made, and the second
    // run adds nothing.
    EXPECT_EQ(TheJournal(), (Journal{"make A", "make B", "B.Initialize", "A.Initialize"}));
}

TEST_F(ContainerTest, AFailingHookIsReportedWithItsTypeAndTheLaterHooksStillRunInOrder)
{
    container->BindSingle<Hooked<'A'>>();
    container->BindSingle<BrokenHook>();
    container->BindSingle<Hooked<'B'>>();
    container->BindSingle<BrokenMaker>();
    container->BindSingle<Hooked<'C'>>();

    EXPECT_NO_THROW(container->RunInitializables());

    // Each single is made just before its own hook rather than all up front, and both failures
    // leave gaps in the journal without stopping the classes bound after them.
    EXPECT_EQ(TheJournal(),
              (Journal{"make A", "A.Initialize", "make B", "B.Initialize", "make C", "C.Initialize"}));
    ASSERT_EQ(runtime.UnhandledErrors().size(), 2u);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("DiTests::BrokenHook"), std::string::npos);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("hook broke"), std::string::npos);
    EXPECT_NE(runtime.UnhandledErrors()[1].find("DiTests::BrokenMaker"), std::string::npos);
    EXPECT_NE(runtime.UnhandledErrors()[1].find("maker broke"), std::string::npos);
}

TEST_F(ContainerTest, InjectCallsConstructWithResolvedArguments)
{
    container->BindSingle<Service, IAlpha>();
    container->BindInstance(std::make_shared<Settings>(Settings{5}));
    Button& button = Engine::GameObject::Create("Button").AddComponent<Button>();
    Plain& plain = button.GetGameObject().AddComponent<Plain>();
    // Drops what Awake and OnEnable wrote when the component was added, so that only the effects
    // of Inject() are compared.
    TheJournal().clear();

    container->Inject(button);
    container->Inject(plain); // states nothing: nothing to do

    EXPECT_EQ(TheJournal(), (Journal{"make Service", "Construct 7 5"}));
}

TEST_F(ContainerTest, NewGameObjectComponentIsInjectedBeforeItsAwakeAndEnable)
{
    container->BindSingle<Service, IAlpha>();
    container->BindInstance(std::make_shared<Settings>(Settings{4}));

    Button& button = container->InstantiateComponentOnNewGameObject<Button>("Game Root");

    // Dependencies are made first, then Construct runs, and only then the component's own
    // callbacks, so Awake may already use what was injected.
    EXPECT_EQ(TheJournal(), (Journal{"make Service", "Construct 7 4", "Awake injected", "OnEnable"}));
    EXPECT_EQ(button.GetGameObject().Name(), "Game Root");
    EXPECT_TRUE(button.GetGameObject().ActiveInHierarchy());
}

TEST_F(ContainerTest, ConstructMayMakeAndInjectOtherObjectsOfItsOwnClass)
{
    auto& runner = Engine::GameObject::Create("Runner").AddComponent<EntryRunner>();

    container->Inject(runner);

    // EntryRunner is injected again while its own Construct is still running, and this is allowed:
    // Inject() works on an object that exists already. Compare Recursive, where the container is
    // asked to make the same class again and reports a cycle.
    EXPECT_EQ(TheJournal(), (Journal{"make root", "root exists"}));
}

TEST_F(ContainerTest, NewGameObjectIsDestroyedWhenItsInjectionFails)
{
    EXPECT_THROW(container->InstantiateComponentOnNewGameObject<Button>("Game Root"), Di::InjectionError);
    // Destruction is deferred to the end of a frame, so one has to pass before the object is gone
    // from the list.
    host.StepFrame();
    EXPECT_TRUE(runtime.Objects().empty());
}

TEST_F(ContainerTest, ComponentInstanceIsServedUntilItIsDestroyed)
{
    View& view = Engine::GameObject::Create("View").AddComponent<View>();
    container->BindInstance(Ref<View>(view));
    EXPECT_EQ(container->Resolve<View>().Get(), &view);

    // The bound Ref does not keep the component alive. The binding stays, and a later request gets
    // an error of its own instead of the one for a missing binding.
    Engine::Destroy(view.GetGameObject());
    host.StepFrame();

    ExpectThrowsWith<Di::InjectionError>([&] { container->Resolve<View>(); },
                                         {"'DiTests::View' has been destroyed"});
}

TEST_F(ContainerTest, LastOwningHandleDisposesSinglesEvenOneHoldingTheContainer)
{
    container->BindSingle<Holder>();
    container->BindSingle<Service, IAlpha>();
    container->Resolve<IAlpha>();
    auto holder = container->Resolve<Holder>();
    EXPECT_EQ(holder->container.get(), container.get());
    // Gives up the test's own handle to the single, so that nothing outside the container keeps
    // the Holder alive when the container goes.
    holder.reset();

    container.reset();

    // Holder was bound first but made second, and it is dropped after Service. Plain reference
    // counting would drop neither, as the Holder's handle would keep the container alive.
    EXPECT_EQ(TheJournal(), (Journal{"make Service", "drop Service", "drop Holder"}));
}

TEST_F(ContainerTest, DisposedContainerRefusesBindingsAndRequests)
{
    container->BindSingle<Service, IAlpha>();
    container->Dispose();
    // Use after disposal is a different error from a missing binding, even though IAlpha was bound
    // before.
    EXPECT_THROW(container->Resolve<IAlpha>(), Engine::InvalidOperationError);
    EXPECT_THROW(container->BindTransient<Presenter>(), Engine::InvalidOperationError);
}

TEST_F(ContainerTest, RefusesEmptyInstances)
{
    // Empty instances are refused when they are bound, so the mistake shows there and not at some
    // later Resolve().
    EXPECT_THROW(container->BindInstance(std::shared_ptr<Settings>()), Engine::ArgumentError);
    EXPECT_THROW(container->BindInstance(Ref<View>()), Engine::ArgumentError);
}

} // namespace
