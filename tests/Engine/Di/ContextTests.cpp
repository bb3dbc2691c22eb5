/*
 * Checks when a DI context runs its installers, injections and initialization hooks, and how the
 * containers of scene and project relate. Installers wrap lambdas that bind journaling classes, so
 * a test proves an order by comparing the whole journal with an expected list. Tests give the
 * context its installers and queued components first, then call Run, and step the headless host
 * when hooks or a destruction have to take effect. The journal is one static object shared by the
 * tests of the program, so the fixture empties it before each test here.
 */
#include "DiFixture.h"
#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/ProjectContext.h"
#include "Engine/Di/SceneContext.h"

#include <functional>
#include <memory>

using Engine::GameObject;
using Engine::Ref;
using Engine::Di::Container;
using Engine::Di::ProjectContext;
using Engine::Di::SceneContext;
namespace Di = Engine::Di;

namespace DiContextTests
{

class Installer final : public Di::IInstaller
{
public:
    explicit Installer(std::function<void(Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Container& container) override { _install(container); }

private:
    std::function<void(Container&)> _install;
};

class InstallerComponent final : public Engine::Component, public Di::IInstaller
{
public:
    void InstallBindings(Container& container) override
    {
        TheJournal().push_back("component installer");
        container.BindSingle<DiTests::Hooked<'C'>>();
    }
};

class Button final : public Engine::Component
{
public:
    using InjectConstruct = Di::Inject<std::shared_ptr<DiTests::IAlpha>>;
    // The argument is ignored: that this runs at all shows IAlpha could be resolved and the
    // component was injected.
    void Construct(std::shared_ptr<DiTests::IAlpha>) { TheJournal().push_back("Construct"); }
};

// Runs its code once, from the update stage of the next frame.
class FrameCode final : public Engine::Component
{
public:
    std::function<void()> code;

protected:
    void Awake() override { WantsUpdate(true); }
    void Update() override
    {
        // Empties `code` before calling it, so later updates find nothing to run, even when the
        // callback throws.
        if (auto run = std::exchange(code, nullptr))
            run();
    }
};

// Records the frame stages it sees: input, then updates.
class StageProbe final : public Engine::FrameSystem
{
public:
    explicit StageProbe(Engine::Runtime&) {}
    void Input() override { TheJournal().push_back("input"); }
};

class UpdateProbe final : public Engine::Component
{
protected:
    void Awake() override { WantsUpdate(true); }
    void Update() override { TheJournal().push_back("update"); }
};

} // namespace DiContextTests

using namespace DiTests;
using namespace DiContextTests;

namespace
{

std::shared_ptr<Installer> Installs(std::function<void(Container&)> install)
{
    return std::make_shared<Installer>(std::move(install));
}

void Note(std::string entry)
{
    TheJournal().push_back(std::move(entry));
}

class ContextTest : public DiTest
{
protected:
    // The journal outlives a test, and destructors such as Service's still write to it while
    // containers go away, so leftovers must not reach the next comparison.
    ContextTest() { TheJournal().clear(); }

    SceneContext& MakeSceneContext()
    {
        return GameObject::Create("Scene Context").AddComponent<SceneContext>();
    }
};

TEST_F(ContextTest, HooksRunAtTheEndOfTheFrameAfterTheRunningCodeReturnedOnceInBindingOrder)
{
    SceneContext& context = MakeSceneContext();
    context.AddInstaller(Installs(
        [](Container& c)
        {
            // B is bound before A so that the expected order can come from the bindings and not
            // from the names. Service stands between them without a hook, and the missing "make
            // Service" shows that it is not built until someone asks for it.
            c.BindSingle<Hooked<'B'>>();
            c.BindSingle<Service, IAlpha>();
            c.BindSingle<Hooked<'A'>>();
        }));
    auto& first = GameObject::Create("First").AddComponent<FrameCode>();
    auto& later = GameObject::Create("Later").AddComponent<FrameCode>();
    first.code = [&]
    {
        context.Run();
        Note("Run returned");
    };
    later.code = [] { Note("later update"); };

    host.StepFrame();
    // Takes a copy, since TheJournal returns a reference and the next three frames could still
    // append. Equality with the final journal shows that the hooks ran once.
    const Journal afterFrame = TheJournal();
    host.StepFrames(3);

    EXPECT_EQ(afterFrame,
              (Journal{"Run returned", "later update", "make B", "B.Initialize", "make A", "A.Initialize"}));
    EXPECT_EQ(TheJournal(), afterFrame);
}

TEST_F(ContextTest, ContextRunOutsideAFrameRunsItsHooksBeforeTheNextFramesInputAndUpdates)
{
    runtime.System<StageProbe>();
    GameObject::Create("Probe").AddComponent<UpdateProbe>();
    ProjectContext project;
    project.AddInstaller(Installs([](Container& c) { c.BindSingle<Hooked<'P'>>(); }));

    project.Run();
    // Even the constructor of the hooked class has not run yet: Run leaves both making and
    // initializing it to the frame.
    EXPECT_TRUE(TheJournal().empty());

    host.StepFrame();
    EXPECT_EQ(TheJournal(), (Journal{"make P", "P.Initialize", "input", "update"}));
}

TEST_F(ContextTest, HooksOfAContextRunByASceneBuilderRunBeforeTheNewScenesFirstInputAndUpdate)
{
    runtime.System<StageProbe>();
    runtime.Scenes().Register("Level", [](Engine::Runtime&) {
        GameObject::Create("Probe").AddComponent<UpdateProbe>();
        SceneContext& context = GameObject::Create("Scene Context").AddComponent<SceneContext>();
        context.AddInstaller(Installs([](Container& c) { c.BindSingle<Hooked<'H'>>(); }));
        context.Run();
    });
    struct Case
    {
        const char* name;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"loaded at a frame's end", [&] {
             // The asynchronous load needs the frame stepped below to happen, whereas the start-up
             // case loads within the call.
             runtime.Scenes().LoadSceneAsync("Level");
             host.StepFrame();
         }},
        {"loaded at start-up", [&] { runtime.Scenes().LoadScene("Level"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.load();
        // Drops what loading wrote, for instance the "input" that the probe system adds during the
        // frame stepped by the first case. Only the new scene's first frame is compared.
        TheJournal().clear();
        host.StepFrame();
        EXPECT_EQ(TheJournal(), (Journal{"make H", "H.Initialize", "input", "update"}));
    }
}

TEST_F(ContextTest, SceneContainerFallsBackToTheProjectContainerRunningItFirst)
{
    ProjectContext project;
    project.AddInstaller(Installs([](Container& c) { c.BindSingle<Service, IAlpha>(); }));
    SceneContext& context = MakeSceneContext();

    context.Run();

    ASSERT_TRUE(project.HasRun());
    EXPECT_EQ(context.GetContainer()->Parent(), project.GetContainer());
    // IAlpha is bound in the project container only, so equal pointers mean that the scene
    // container passed the request on and no second Service was made.
    EXPECT_EQ(context.GetContainer()->Resolve<IAlpha>(), project.GetContainer()->Resolve<IAlpha>());
    // The refusal comes from the constructor, while `project` is still in scope.
    EXPECT_THROW({ ProjectContext second; }, Engine::InvalidOperationError);
}

TEST_F(ContextTest, SceneContextWithoutAProjectContextHasNoParent)
{
    SceneContext& context = MakeSceneContext();
    context.Run();
    EXPECT_EQ(context.GetContainer()->Parent(), nullptr);
}

TEST_F(ContextTest, InstallersRunInOrderThenQueuedComponentsAreInjected)
{
    SceneContext& context = MakeSceneContext();
    auto& installer = context.GetGameObject().AddComponent<InstallerComponent>();
    auto& button = GameObject::Create("Button").AddComponent<Button>();
    // Queued before any installer has bound IAlpha. This works because injection waits until the
    // installers are through.
    context.QueueForInject(button);
    context.AddInstaller(Installs(
        [](Container& c)
        {
            Note("first installer");
            c.BindSingle<Service, IAlpha>();
        }));
    context.AddInstaller(Ref<InstallerComponent>(installer));

    context.Run();
    // "make Service" comes after both installers because the button's injection is what first asks
    // for it. Hooked<'C'> leaves no entry, since no frame is stepped.
    EXPECT_EQ(TheJournal(), (Journal{"first installer", "component installer", "make Service", "Construct"}));
}

TEST_F(ContextTest, RefusesInstallersAndComponentsGivenAfterItRan)
{
    SceneContext& context = MakeSceneContext();
    auto& button = GameObject::Create("Button").AddComponent<Button>();
    context.Run();

    ExpectThrowsWith<Engine::InvalidOperationError>(
        [&] { context.AddInstaller(Installs([](Container& c) { c.BindSingle<Service, IAlpha>(); })); },
        {"has already run"});
    ExpectThrowsWith<Engine::InvalidOperationError>([&] { context.QueueForInject(button); },
                                                    {"has already run"});
    // Neither the refused installer nor the refused button left a trace such as "Construct".
    EXPECT_TRUE(TheJournal().empty());
}

TEST_F(ContextTest, SceneContainerIsDisposedWithItsObject)
{
    SceneContext& context = MakeSceneContext();
    context.AddInstaller(Installs([](Container& c) { c.BindSingle<Service, IAlpha>(); }));
    context.Run();
    // Held weakly so that the test does not itself keep the service alive past its container.
    std::weak_ptr<IAlpha> service = context.GetContainer()->Resolve<IAlpha>();

    Engine::Destroy(context.GetGameObject());
    host.StepFrame();

    EXPECT_TRUE(service.expired());
    EXPECT_EQ(TheJournal(), (Journal{"make Service", "drop Service"}));
}

TEST_F(ContextTest, FailedRunLeavesTheContextNotRunAndASecondRunIsRefused)
{
    SceneContext& context = MakeSceneContext();
    // Captured by reference, so the one installer throws in the first Run and succeeds in the
    // second.
    bool fail = true;
    context.AddInstaller(Installs(
        [&](Container& c)
        {
            // Bound before the throw, so the first Run stops half way and the second must accept
            // the same binding again.
            c.BindSingle<Service, IAlpha>();
            if (fail)
                throw std::runtime_error("installer failed");
        }));

    EXPECT_THROW(context.Run(), std::runtime_error);
    EXPECT_FALSE(context.HasRun());

    fail = false;
    context.Run();
    EXPECT_TRUE(context.HasRun());
    EXPECT_THROW(context.Run(), Engine::InvalidOperationError);
}

} // namespace
