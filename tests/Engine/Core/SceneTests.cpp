/*
 * Checks how scenes are switched: LoadSceneAsync replaces the scene at the end of a frame, and
 * LoadScene does so at once but refuses inside a frame or during another switch. Builders
 * registered under a name create the objects of a scene, and the tests compare root names, object
 * counts and logs before and after the switch. They also cover what survives a load, a builder
 * that throws, and code that is still running in an object the load destroys.
 */
#include "Fixture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"

namespace
{

class Tag : public Engine::Component
{
};

// Loads a scene at once from a coroutine of its own, then goes on using itself.
class Switcher : public Engine::Component
{
public:
    std::vector<std::string>* log = nullptr;
    std::string name = "switcher";

    // The scene name is a reference, so it is read only before the first suspension, while the
    // caller's string still exists.
    Engine::Task<> SwitchAsync(const std::string& scene)
    {
        // Keeps its own reference to the log, which belongs to the test, so the destructor does
        // not reach through the component when the coroutine frame ends.
        struct FrameEnd
        {
            std::vector<std::string>& log;
            ~FrameEnd() { log.push_back("frame ended"); }
        } end{*log};
        log->push_back("load " + scene);
        Engine::Runtime::Current().Scenes().LoadScene(scene);
        // The load has already destroyed this component, yet log and name are still read through
        // it. That works only because its memory is kept until the running code returns.
        log->push_back("back in " + name);
        co_await Engine::NextFrame();
        log->push_back("resumed in " + name);
    }

protected:
    void OnDestroy() override { log->push_back("destroy " + name); }
};

class SceneTest : public RuntimeTest
{
protected:
    SceneTest()
    {
        runtime.Scenes().Register("First", [](Engine::Runtime&) { Engine::GameObject::Create("first-object"); });
        runtime.Scenes().Register("Second", [](Engine::Runtime&) {
            Engine::GameObject::Create("second-object").AddComponent<Tag>();
        });
        // Runs between frames, so loading at once is allowed, and each test begins in "First".
        runtime.Scenes().LoadScene("First");
    }

    std::vector<std::string> RootNames() const
    {
        std::vector<std::string> names;
        for (Engine::GameObject* object : runtime.SceneRoots())
            names.push_back(object->Name());
        return names;
    }
};

TEST_F(SceneTest, LoadReportsDoneAtAFrameBoundaryNeverInTheFrameOfTheCall)
{
    std::shared_ptr<Engine::AsyncOperation> operation = runtime.Scenes().LoadSceneAsync("Second");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "First");
    host.StepFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Second");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"second-object"}));
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsSurviveWithTheirChildren)
{
    Engine::GameObject& keeper = Engine::GameObject::Create("keeper");
    Engine::GameObject& child = Engine::GameObject::Create("keeper-child");
    child.GetTransform().SetParent(&keeper.GetTransform());
    child.DontDestroyOnLoad(); // applies to the root
    Engine::GameObject& hidden = Engine::GameObject::Create("hidden");
    hidden.SetHideFlags(Engine::HideFlags::HideAndDontSave);
    hidden.DontDestroyOnLoad();

    runtime.Scenes().LoadSceneAsync("Second");
    host.StepFrame();
    // The hidden object survives as well but is not among the scene's roots; the count of all
    // objects below takes it in.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"keeper", "second-object"}));
    EXPECT_EQ(runtime.Objects().size(), 4u); // keeper, its child, hidden, second-object
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithItsName)
{
    try
    {
        runtime.Scenes().LoadSceneAsync("Missing");
        FAIL() << "expected an error";
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_NE(std::string(error.what()).find("'Missing'"), std::string::npos);
    }
}

TEST_F(SceneTest, LoadingAtOnceIsRefusedWhileAFrameOrAnotherSwitchIsUnderWay)
{
    // Inside a frame: the objects of the running code would vanish under it.
    auto inFrame = [&]() -> Engine::Task<> {
        co_await Engine::NextFrame();
        runtime.Scenes().LoadScene("Second");
    };
    // The coroutine stops at NextFrame first, so its LoadScene call is made inside the stepped
    // frame and the error ends up in the task.
    Engine::Task<> task = inFrame();
    host.StepFrame();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), Engine::InvalidOperationError);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "First");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"first-object"}));

    // From a destroy hook of the scene being replaced: the switch under way finishes as asked.
    Engine::GameObject::Create("leaving").AddComponent<Hooks>().onDestroy = [this] {
        // The refusal is thrown out of the hook and recorded as an unhandled error, while the
        // outer switch goes on to "Second".
        runtime.Scenes().LoadScene("First");
    };
    runtime.Scenes().LoadScene("Second");
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Second");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"second-object"}));
    ASSERT_FALSE(runtime.UnhandledErrors().empty());
    // The message must name the call that is allowed in this situation.
    EXPECT_NE(runtime.UnhandledErrors().back().find("LoadSceneAsync"), std::string::npos);
}

// Between frames, from a coroutine of an object the load destroys: the load's steps keep their order,
// and the object's memory outlives the running code, whose frame ends at its next suspension.
TEST_F(SceneTest, ALoadAtOnceFromCodeOfAnObjectItDestroysFreesItOnlyAfterThatCodeReturns)
{
    std::vector<std::string> log;
    runtime.Scenes().Register("Third",
                              [&log](Engine::Runtime&)
                              {
                                  log.push_back("build Third");
                                  Engine::GameObject::Create("third-object");
                              });
    Switcher& switcher = Engine::GameObject::Create("switcher-object").AddComponent<Switcher>();
    switcher.log = &log;
    // Tells whether the component is alive without the test touching the destroyed object.
    const Engine::Ref<Switcher> handle(switcher);

    // Everything up to the first suspension, the whole load included, runs inside this call.
    Engine::Task<> task = switcher.SwitchAsync("Third");

    // The old object goes before the new scene is built, and only then does the caller continue.
    // The coroutine frame ends at its co_await, because its object is already gone.
    EXPECT_EQ(log, (std::vector<std::string>{"load Third", "destroy switcher", "build Third",
                                             "back in switcher", "frame ended"}));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Third");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"third-object"}));
    host.StepFrame();
    host.StepFrame();
    EXPECT_EQ(log.back(), "frame ended") << "the coroutine never resumes into its destroyed object";
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SceneTest, ABuilderThatFailsCompletesTheLoadAndReportsTheFailure)
{
    runtime.Scenes().Register("Broken", [](Engine::Runtime&) {
        Engine::GameObject::Create("half-built");
        throw std::runtime_error("layout file is broken");
    });
    EXPECT_FALSE(runtime.HasFatalError());
    std::shared_ptr<Engine::AsyncOperation> operation = runtime.Scenes().LoadSceneAsync("Broken");
    // The builder's exception must not escape the frame. The load still counts as done, so code
    // waiting for it is not left hanging.
    EXPECT_NO_THROW(host.StepFrame());
    EXPECT_TRUE(operation->IsDone());
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("layout file is broken"), std::string::npos);
    // The report carries the scene's name next to the original message.
    EXPECT_NE(runtime.UnhandledErrors()[0].find("'Broken'"), std::string::npos);
    // The host ends the program with the message.
    EXPECT_EQ(runtime.FatalError(), runtime.UnhandledErrors()[0]);
    EXPECT_NO_THROW(host.StepFrame());
    // A further frame must neither clear the fatal error nor replace it.
    EXPECT_EQ(runtime.FatalError(), runtime.UnhandledErrors()[0]);
}

TEST_F(SceneTest, FindsComponentsAcrossLoadedScenesInCreationOrder)
{
    Engine::GameObject& a = Engine::GameObject::Create("a");
    Tag& first = a.AddComponent<Tag>();
    a.DontDestroyOnLoad();
    Engine::GameObject& inactive = Engine::GameObject::Create("inactive");
    inactive.AddComponent<Tag>();
    // Inactive objects are left out of the default search, so two of the three tags are found;
    // passing true brings in the third.
    inactive.SetActive(false);
    inactive.DontDestroyOnLoad();
    runtime.Scenes().LoadSceneAsync("Second");
    host.StepFrame();

    std::vector<Tag*> found = runtime.FindObjectsOfType<Tag>();
    ASSERT_EQ(found.size(), 2u);
    // The surviving object was created before the load, so its tag comes ahead of the one built
    // with "Second".
    EXPECT_EQ(found[0], &first);
    EXPECT_EQ(found[1]->GetGameObject().Name(), "second-object");
    EXPECT_EQ(runtime.FindObjectsOfType<Tag>(true).size(), 3u);
}

} // namespace
