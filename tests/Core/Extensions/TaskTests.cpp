/*
 * Checks when a Task starts, pauses, stops and ends by comparing a log whose entries carry the
 * frame number. ThreeSteps logs each step, the handler added in MakeTask logs how the task
 * finished, and a test steps the host and compares what Take returns. Both write to the one log of
 * the Rig in the order they are called, and Take empties it, so a second Take shows only what came
 * since.
 */
#include "CodeBase/Core/Extensions/Task.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Core::Extensions::Task;

// A routine of three steps that logs the frame of each; the second waits a time span.
Engine::Routine ThreeSteps(std::vector<std::string>& log, float wait)
{
    // The routine yields after step 3 as well, so its end is noticed one frame later: step 3 @3,
    // finished @4.
    for (int step = 1; step <= 3; ++step)
    {
        log.push_back("step " + std::to_string(step) + " @" +
                      std::to_string(Engine::Runtime::Current().GetTime().FrameCount()));
        if (step == 2 && wait > 0.0f)
            co_yield Engine::WaitForSeconds{wait};
        else
            co_yield nullptr;
    }
}

struct Rig
{
    Rig()
    {
        runtime.GetLogger().SetEcho(false);
        runtime.Scenes().Register("First", [](Engine::Runtime&) {});
        runtime.Scenes().Register("Second", [](Engine::Runtime&) {});
        runtime.Scenes().LoadScene("First");
    }

    std::unique_ptr<Task> MakeTask(bool autoStart, float wait = 0.0f)
    {
        auto task = std::make_unique<Task>(ThreeSteps(log, wait), autoStart);
        // The handler keeps a pointer to this Rig, so a Rig must stay where it is and outlive its
        // tasks.
        task->Finished().Add(this, 0,
                             [this](bool manual)
                             {
                                 log.push_back(std::string("finished ") + (manual ? "manual" : "ran out") +
                                               " @" + std::to_string(runtime.GetTime().FrameCount()));
                             });
        return task;
    }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Declared first so that it is destroyed last: the routines hold a reference to it.
    std::vector<std::string> log;
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 0.02f};
};

struct TaskCase
{
    const char* name;
    std::function<void(Rig&, Task&)> drive;
    std::vector<std::string> log;
};

TEST(Task, WrapsARoutineInAPausableStoppableTask)
{
    const std::vector<TaskCase> cases = {
        {"auto-started: first step one frame later, then runs out",
         [](Rig& r, Task&) { r.host.StepFrames(5); },
         {"step 1 @1", "step 2 @2", "step 3 @3", "finished ran out @4"}},
        {"pause holds it at frame boundaries",
         [](Rig& r, Task& t)
         {
             r.host.StepFrames(1);
             // Frames 2 to 4 pass while paused, so step 2 comes on frame 5.
             t.Pause();
             r.host.StepFrames(3);
             t.Unpause();
             r.host.StepFrames(4);
         },
         {"step 1 @1", "step 2 @5", "step 3 @6", "finished ran out @7"}},
        {"stop ends it at the next step without advancing the routine",
         [](Rig& r, Task& t)
         {
             r.host.StepFrames(1);
             // Frame 2 reports the stop, and step 2 is never logged.
             t.Stop();
             r.host.StepFrames(3);
         },
         {"step 1 @1", "finished manual @2"}},
    };

    for (const TaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        const std::unique_ptr<Task> task = rig.MakeTask(true);
        EXPECT_TRUE(task->Running());
        c.drive(rig, *task);
        EXPECT_EQ(rig.Take(), c.log);
        EXPECT_FALSE(task->Running());
    }
}

TEST(Task, WithoutAutoStartWaitsForStart)
{
    Rig rig;
    const std::unique_ptr<Task> task = rig.MakeTask(false);
    rig.host.StepFrames(3);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_FALSE(task->Running());

    task->Start();
    rig.host.StepFrames(5);
    EXPECT_EQ(rig.Take(),
              (std::vector<std::string>{"step 1 @4", "step 2 @5", "step 3 @6", "finished ran out @7"}));
}

TEST(Task, PassesOnWhatTheRoutineWaitsFor)
{
    Rig rig;
    // At 0.02 seconds a frame, 0.09 seconds are over after five frames (0.10) and not after four
    // (0.08), so step 3 moves from frame 3 to frame 7.
    const std::unique_ptr<Task> task = rig.MakeTask(true, 0.09f);
    rig.host.StepFrames(10);
    EXPECT_EQ(rig.Take(),
              (std::vector<std::string>{"step 1 @1", "step 2 @2", "step 3 @7", "finished ran out @8"}));
}

TEST(Task, SceneLoadEndsRunningTasksSilentlyAndANewTaskGetsANewManager)
{
    Rig rig;
    const std::unique_ptr<Task> before = rig.MakeTask(true);
    rig.host.StepFrames(1);
    rig.runtime.Scenes().LoadSceneAsync("Second");
    // Step 2 still runs on frame 2; then the scene change ends the routine with no finished entry.
    rig.host.StepFrames(4);
    EXPECT_EQ(rig.Take(), (std::vector<std::string>{"step 1 @1", "step 2 @2"}));

    const std::unique_ptr<Task> after = rig.MakeTask(true);
    rig.host.StepFrames(5);
    // Five frames have passed before the new task, so its steps fall on 6, 7 and 8 and its end on
    // 9.
    EXPECT_EQ(rig.Take().back(), "finished ran out @9");
}

TEST(Task, DestroyedWhileRunningIsNoLongerCalledBack)
{
    Rig rig;
    // The Task goes before the first frame, yet the routine runs all three steps; only the
    // finished entry is absent.
    rig.MakeTask(true).reset();
    rig.host.StepFrames(5);
    EXPECT_EQ(rig.Take(), (std::vector<std::string>{"step 1 @1", "step 2 @2", "step 3 @3"}));
}

} // namespace
