#pragma once

#include "CodeBase/Core/Extensions/TaskManager.h"
#include "Engine/Core/Routine.h"
#include "Engine/Events/Event.h"

#include <memory>

namespace Core::Extensions
{

// A routine wrapped in a pausable, stoppable task with a finished event.
class Task
{
public:
    explicit Task(Engine::Routine routine, bool autoStart = true);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Raised with `manual` true when Stop ended the task, false when the routine ran out.
    Engine::Event<bool>& Finished() { return _finished; }

    bool Running() const noexcept { return _task->Running(); }
    bool Paused() const noexcept { return _task->Paused(); }

    void Start() { _task->Start(); }
    void Stop() { _task->Stop(); }
    void Pause() { _task->Pause(); }
    void Unpause() { _task->Unpause(); }

private:
    void TaskFinished(bool manual);

    Engine::Event<bool> _finished;
    std::shared_ptr<TaskManager::TaskState> _task;
};

} // namespace Core::Extensions
