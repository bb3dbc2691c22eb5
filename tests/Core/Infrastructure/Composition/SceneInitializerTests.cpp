/*
 * Exercises SceneInitializer, which looks for the composition roots in the running scene, insists
 * on exactly one, gives it the container and returns its task. RecordingRoot notes each container
 * it receives and keeps its task pending until a test sets a flag, so handing over and finishing
 * can be checked apart. Rig supplies the runtime, the container and the initializer built from it.
 */
#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/Infrastructure/Composition/SceneCompositionRoot.h"
#include "CodeBase/Core/Infrastructure/Composition/SceneInitializer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Core::Infrastructure::Composition::SceneCompositionRoot;
using Core::Infrastructure::Composition::SceneInitializer;

// A root whose wiring finishes once `finish` is set.
class RecordingRoot : public SceneCompositionRoot
{
public:
    Engine::Task<> Initialize(std::shared_ptr<Engine::Di::Container> container) override
    {
        received.push_back(container);
        return Wire();
    }

    std::vector<std::shared_ptr<Engine::Di::Container>> received;
    bool finish = false;

private:
    Engine::Task<> Wire()
    {
        // The condition reads the flag through this, so the root has to stay alive for as long as
        // the wait is pending.
        co_await Engine::WaitUntil([this] { return finish; });
    }
};

struct Rig
{
    Rig() { runtime.GetLogger().SetEcho(false); }

    // The reference is also kept in roots, so that a test can afterwards ask each root whether it
    // was given a container.
    Engine::Ref<RecordingRoot> AddRoot(const std::string& name)
    {
        Engine::Ref<RecordingRoot> root = Engine::GameObject::Create(name).AddComponent<RecordingRoot>();
        roots.push_back(root);
        return root;
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
    // Declared after container because its initializer reads that member.
    SceneInitializer initializer{container};
    std::vector<Engine::Ref<RecordingRoot>> roots;
};

TEST(SceneInitializer, RefusesAMissingContainer)
{
    try
    {
        SceneInitializer initializer(nullptr);
        FAIL() << "expected ArgumentNullException";
    }
    catch (const Core::Extensions::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "container");
    }
}

TEST(SceneInitializer, HandsTheSingleRootItsContainerAndReturnsTheRootsTask)
{
    Rig rig;
    Engine::HeadlessHost host(rig.runtime);
    const Engine::Ref<RecordingRoot> root = rig.AddRoot("Composition Root");

    Engine::Task<> task = rig.initializer.Initialize();
    // No frame has been stepped yet, so the root must have been called inside Initialize itself.
    EXPECT_EQ(root->received, (std::vector<std::shared_ptr<Engine::Di::Container>>{rig.container}));
    EXPECT_FALSE(task.IsCompleted());

    root->finish = true;
    // The pending wait needs a frame in which to see the flag.
    host.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
}

struct WrongCountCase
{
    std::vector<std::string> rootNames;
    std::string message;
};

TEST(SceneInitializer, FailsAtOnceUnlessThereIsExactlyOneRoot)
{
    // The root names follow the colon directly, joined by commas without spaces: roots A and B end
    // the message with "roots:A,B".
    const std::string multiple =
        "Scene has multiple composition roots! Must use only one composition root roots:";
    const std::vector<WrongCountCase> cases = {
        {{}, "Scene has no composition root! Add one SceneCompositionRoot component to the scene"},
        {{"A", "B"}, multiple + "A,B"},
        {{"Main Root", "Second", "Third"}, multiple + "Main Root,Second,Third"},
    };

    for (const WrongCountCase& c : cases)
    {
        SCOPED_TRACE(c.message);
        Rig rig;
        for (const std::string& name : c.rootNames)
            rig.AddRoot(name);

        try
        {
            // The error must leave the call itself. If it were stored in the task instead, Forget
            // would run and the test would reach FAIL, which returns from the test and is not
            // caught below.
            rig.initializer.Initialize().Forget();
            FAIL() << "expected a failure from the call itself";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(error.what(), c.message);
        }
        // With several roots the count has to be checked before any of them is initialised, so
        // none may have received the container.
        for (const Engine::Ref<RecordingRoot>& root : rig.roots)
            EXPECT_TRUE(root->received.empty());
    }
}

} // namespace
