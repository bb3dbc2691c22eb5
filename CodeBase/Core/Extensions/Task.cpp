#include "CodeBase/Core/Extensions/Task.h"

#include <utility>

namespace Core::Extensions
{

Task::Task(Engine::Routine routine, bool autoStart) : _task(TaskManager::CreateTask(std::move(routine)))
{
    _task->Finished().Add(this, &Task::TaskFinished);
    if (autoStart)
        Start();
}

Task::~Task()
{
    // The state may outlive this task while its wrapper still runs.
    _task->Finished().Remove(this, &Task::TaskFinished);
}

void Task::TaskFinished(bool manual)
{
    _finished.Raise(manual);
}

} // namespace Core::Extensions
