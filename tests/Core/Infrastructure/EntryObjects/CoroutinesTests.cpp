/*
 * Checks that Coroutines creates its host object only when it is needed, reuses it while it lives
 * and runs routines on it frame by frame. The tests count the objects named "Coroutines" in the
 * runtime and step frames through a HeadlessHost.
 */
#include "CodeBase/Core/Infrastructure/Coroutines.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Core::Infrastructure::Coroutines;

// Runs without end, adding one per step. It holds a reference to the counter, so the counter must
// outlive the routine.
Engine::Routine CountFrames(int& steps)
{
    while (true)
    {
        ++steps;
        co_yield nullptr;
    }
}

struct Rig
{
    Rig() { runtime.GetLogger().SetEcho(false); }

    std::vector<Engine::GameObject*> Hosts() const
    {
        // The list is a copy, so filtering it by name leaves the runtime's own objects alone.
        std::vector<Engine::GameObject*> hosts = runtime.Objects();
        std::erase_if(hosts, [](Engine::GameObject* object) { return object->Name() != "Coroutines"; });
        return hosts;
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    Coroutines coroutines;
};

TEST(Coroutines, MakesOneHiddenPersistentHostOnFirstUse)
{
    Rig rig;
    EXPECT_TRUE(rig.Hosts().empty());

    const Engine::Ref<Coroutines::CoroutineRunner> first = rig.coroutines.Runner();
    const Engine::Ref<Coroutines::CoroutineRunner> second = rig.coroutines.Runner();
    EXPECT_EQ(first.Get(), second.Get());
    ASSERT_EQ(rig.Hosts().size(), 1u);
    const Engine::GameObject& host = *rig.Hosts().front();
    EXPECT_EQ(host.GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(host.SurvivesSceneLoads());
}

TEST(Coroutines, MakesANewHostOnlyAfterTheOldOneWasDestroyed)
{
    Rig rig;
    Engine::Ref<Coroutines::CoroutineRunner> first = rig.coroutines.Runner();
    Engine::Destroy(first->GetGameObject());
    // Gives the destruction a frame to take effect before a runner is asked for again; the count
    // of one below shows that the old host is gone.
    rig.host.StepFrame();

    const Engine::Ref<Coroutines::CoroutineRunner> second = rig.coroutines.Runner();
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(rig.Hosts().size(), 1u);
}

TEST(Coroutines, RunsTheFirstStepInsideTheStartAndLaterStepsOncePerFrame)
{
    Rig rig;
    int steps = 0;
    Engine::RoutineHandle handle = rig.coroutines.StartCoroutine(CountFrames(steps));
    EXPECT_EQ(steps, 1);
    rig.host.StepFrames(2);
    // One step inside the start plus one in each of two frames makes 3.
    EXPECT_EQ(steps, 3);

    rig.coroutines.StopCoroutine(handle);
    // Stopping also clears the caller's handle, which is taken by reference.
    EXPECT_EQ(handle, nullptr);
    rig.host.StepFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST(Coroutines, StoppingAnEmptyHandleMakesNoHost)
{
    Rig rig;
    Engine::RoutineHandle none;
    rig.coroutines.StopCoroutine(none);
    EXPECT_EQ(none, nullptr);
    // Stopping must not go through the path that creates a host on first use.
    EXPECT_TRUE(rig.Hosts().empty());
}

} // namespace
