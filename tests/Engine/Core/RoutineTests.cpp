/*
 * Checks when routines started on a component take their steps, and what ends them. The tests step
 * frames by hand and compare lines stamped with the frame count, so a step that runs a frame early
 * or late changes the text. StartCoroutine runs the first step before it returns; the later ones
 * run inside stepped frames.
 */
#include "Fixture.h"

#include "Engine/Core/GameObject.h"

namespace
{

class Host : public Engine::Component
{
};

class RoutineTest : public RuntimeTest
{
protected:
    Host& host_ = Engine::GameObject::Create("host").AddComponent<Host>();
    std::vector<std::string> steps;

    Engine::Routine Counting(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            steps.push_back("step" + std::to_string(i) + "@" + std::to_string(runtime.GetTime().FrameCount()));
            co_yield nullptr;
        }
        steps.push_back("end@" + std::to_string(runtime.GetTime().FrameCount()));
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachYieldResumesNextFrame)
{
    host.StepFrame(); // frame 1
    host_.StartCoroutine(Counting(2));
    EXPECT_EQ(steps, (std::vector<std::string>{"step0@1"}));
    host.StepFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"step0@1", "step1@2", "end@3"}));
}

TEST_F(RoutineTest, AYieldedOperationResumesInTheFirstFrameThatSeesItDone)
{
    runtime.Scenes().Register("Next", [](Engine::Runtime&) {});
    // The load would otherwise destroy the object that runs the routine, and the routine with it.
    host_.GetGameObject().DontDestroyOnLoad();
    // The captures live in the closure, not in the coroutine frame, so loader has to stay in scope
    // until the routine ends.
    auto loader = [&]() -> Engine::Routine {
        co_yield runtime.Scenes().LoadSceneAsync("Next");
        steps.push_back("loaded@" + std::to_string(runtime.GetTime().FrameCount()) + " in " +
                        runtime.Scenes().ActiveSceneName());
    };
    host_.StartCoroutine(loader()); // outside a frame: frame 0
    EXPECT_TRUE(steps.empty());
    host.StepFrame(); // frame 1: the scene switches at its end
    EXPECT_TRUE(steps.empty());
    host.StepFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded@2 in Next"}));
}

TEST_F(RoutineTest, StoppedRoutinesAndRoutinesOfDestroyedObjectsEnd)
{
    Engine::RoutineHandle stopped = host_.StartCoroutine(Counting(5));
    host_.StopCoroutine(stopped);
    host.StepFrames(2);
    // Only the step taken inside StartCoroutine was recorded.
    EXPECT_EQ(steps.size(), 1u);

    steps.clear();
    Host& other = Engine::GameObject::Create("other").AddComponent<Host>();
    Engine::RoutineHandle orphan = other.StartCoroutine(Counting(5));
    Engine::Destroy(other.GetGameObject()); // takes effect at the end of the next frame
    host.StepFrames(3);
    // One step ran inside StartCoroutine and one in the frame at whose end the object was
    // destroyed.
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_FALSE(orphan->IsRunning());
}

// Past 2^19 s of game time a frame of 1/60 s no longer adds up in single precision.
TEST_F(RoutineTest, AWaitForSecondsEndsOnTimeAfterHoursOfPlay)
{
    auto waiting = [&]() -> Engine::Routine {
        co_yield Engine::WaitForSeconds{524288.5f};
        steps.push_back("waited");
    };
    host_.StartCoroutine(waiting());
    // One huge frame leaves half a second of the wait, which is 30 frames of 1/60 s. Floats near
    // 524288 are 1/16 s apart, so a single-precision clock would stand still and the loop would
    // stop at its limit of 100.
    host.SetDeltaTime(524288.0f);
    host.StepFrame();
    host.SetDeltaTime(1.0f / 60.0f);
    int frames = 0;
    while (steps.empty() && frames < 100)
    {
        host.StepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST_F(RoutineTest, AFailingStepIsReportedAndEndsTheRoutine)
{
    auto failing = []() -> Engine::Routine {
        co_yield nullptr;
        throw std::runtime_error("boom");
    };
    Engine::RoutineHandle handle = host_.StartCoroutine(failing());
    // The exception ends the routine but does not leave StepFrame; it arrives as an entry in
    // UnhandledErrors.
    host.StepFrame();
    EXPECT_FALSE(handle->IsRunning());
    ASSERT_EQ(runtime.UnhandledErrors().size(), 1u);
    EXPECT_NE(runtime.UnhandledErrors()[0].find("boom"), std::string::npos);
}

} // namespace
