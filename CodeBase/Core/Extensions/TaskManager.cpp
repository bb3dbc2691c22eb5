#include "CodeBase/Core/Extensions/TaskManager.h"

#include "Engine/Core/GameObject.h"

#include <utility>

namespace Core::Extensions
{

Engine::Ref<TaskManager> TaskManager::_singleton;

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(Engine::Routine routine)
{
    if (!_singleton)
        _singleton = Engine::GameObject::Create("TaskManager").AddComponent<TaskManager>();
    return std::make_shared<TaskState>(std::move(routine));
}

TaskManager::TaskState::TaskState(Engine::Routine coroutine) : _coroutine(std::move(coroutine)) {}

void TaskManager::TaskState::Start()
{
    _running = true;
    _singleton->StartCoroutine(CallWrapper(shared_from_this()));
}

void TaskManager::TaskState::Stop()
{
    _stopped = true;
    _running = false;
}

void TaskManager::TaskState::Pause()
{
    _paused = true;
}

void TaskManager::TaskState::Unpause()
{
    _paused = false;
}

Engine::Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self)
{
    co_yield nullptr;
    while (self->_running)
    {
        if (self->_paused)
            co_yield nullptr;
        else if (self->_coroutine.IsValid() && self->_coroutine.MoveNext())
            co_yield self->_coroutine.Current();
        else
            self->_running = false;
    }
    self->_finished.Raise(self->_stopped);
}

} // namespace Core::Extensions
