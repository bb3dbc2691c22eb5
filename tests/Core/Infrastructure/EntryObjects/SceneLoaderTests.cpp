/*
 * Checks when SceneLoader calls back: at once if the scene is already active, one frame later if
 * it has to be loaded, and not at all if the load fails or no callback was given. Each case gets a
 * fresh runtime with two registered scenes, and the load is started from a component's update so
 * that frames are counted from within a running frame. The callback notes the frame and the active
 * scene it saw.
 */
#include "CodeBase/Core/Infrastructure/Coroutines.h"
#include "CodeBase/Core/Infrastructure/SceneLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Inject.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Core::Infrastructure::Coroutines;
using Core::Infrastructure::SceneLoader;

// The root installer binds both as single instances.
static_assert(Engine::Di::IsConstructibleByContainer<SceneLoader>);
static_assert(Engine::Di::IsConstructibleByContainer<Coroutines>);

// Runs an action once, at the update stage of the next frame.
class NextFrameCall : public Engine::Component
{
public:
    explicit NextFrameCall(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void Awake() override { WantsUpdate(true); }
    void Update() override
    {
        // The member is emptied before the call, so later updates find nothing to run and the
        // action happens once.
        if (auto action = std::exchange(_action, {}))
            action();
    }

private:
    std::function<void()> _action;
};

struct Callback
{
    std::int64_t frame;
    std::string activeScene;
};

struct LoadCase
{
    const char* scene;
    bool withCallback;
    // Frames from the call's frame to the callback's; none when it must never run.
    std::optional<std::int64_t> callbackDelay;
    const char* activeAfter;
    // Whether the load should leave an entry among the runtime's unhandled errors.
    bool failureReported;
};

TEST(SceneLoader, CallsBackWhenTheSceneIsThere)
{
    // "Start" is active already, so its delay is 0. "MainScene" has to be loaded and takes one
    // frame. "Nowhere" is not registered, so an error is reported and "Start" stays active.
    const std::vector<LoadCase> cases = {
        {"Start", true, 0, "Start", false},
        {"MainScene", true, 1, "MainScene", false},
        {"MainScene", false, std::nullopt, "MainScene", false},
        {"Nowhere", true, std::nullopt, "Start", true},
    };

    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + (c.withCallback ? " with callback" : " without callback"));
        Engine::Runtime runtime;
        runtime.GetLogger().SetEcho(false);
        Engine::HeadlessHost host(runtime);
        runtime.Scenes().Register("Start",
                                  [](Engine::Runtime&) { Engine::GameObject::Create("Start Object"); });
        runtime.Scenes().Register("MainScene",
                                  [](Engine::Runtime&) { Engine::GameObject::Create("Main Object"); });
        runtime.Scenes().LoadScene("Start");
        SceneLoader loader(std::make_shared<Coroutines>());

        std::vector<Callback> callbacks;
        std::int64_t callFrame = -1;
        bool returned = false;
        Engine::GameObject& caller = Engine::GameObject::Create("Caller");
        // Lets the caller outlive the change from "Start" to "MainScene".
        caller.DontDestroyOnLoad();
        caller.AddComponent<NextFrameCall>(
            [&]
            {
                callFrame = runtime.GetTime().FrameCount();
                // Stays empty in the case without a callback, so Load is also tried with an empty
                // function.
                std::function<void()> onLoaded;
                if (c.withCallback)
                    onLoaded = [&]
                    {
                        // With delay 0 both sides are false, because Load is still running. With
                        // delay 1 both are true, because Load returned a frame earlier.
                        EXPECT_EQ(returned, c.callbackDelay != 0)
                            << "an immediate callback runs before Load returns";
                        callbacks.push_back(
                            {runtime.GetTime().FrameCount(), runtime.Scenes().ActiveSceneName()});
                    };
                loader.Load(c.scene, onLoaded);
                returned = true;
            });
        // The call happens in the first of these frames and the longest expected delay is one, so
        // the remaining frames would expose a late or repeated callback.
        host.StepFrames(4);

        if (c.callbackDelay)
        {
            ASSERT_EQ(callbacks.size(), 1u);
            // The difference between the two frame numbers is compared, so the frame in which
            // counting began does not matter.
            EXPECT_EQ(callbacks.front().frame - callFrame, *c.callbackDelay);
            EXPECT_EQ(callbacks.front().activeScene, c.activeAfter);
        }
        else
            EXPECT_TRUE(callbacks.empty());
        EXPECT_EQ(runtime.Scenes().ActiveSceneName(), c.activeAfter);
        EXPECT_EQ(runtime.UnhandledErrors().empty(), !c.failureReported);
    }
}

} // namespace
