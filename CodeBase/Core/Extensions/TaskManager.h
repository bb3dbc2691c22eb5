#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Events/Event.h"

#include <memory>

namespace Core::Extensions
{

// Framework-internal host of the routines wrapped by Task. Its object "TaskManager" belongs to the
// active scene: loading another scene destroys it with every task on it (those never raise Finished),
// and the next CreateTask makes a new one.
class TaskManager : public Engine::Component
{
public:
    // One wrapped routine with its running, paused and stopped flags.
    class TaskState : public std::enable_shared_from_this<TaskState>
    {
    public:
        explicit TaskState(Engine::Routine coroutine);

        // Raised with `manual` true when Stop ended the task, false when the routine ran out.
        Engine::Event<bool>& Finished() { return _finished; }

        bool Running() const noexcept { return _running; }
        bool Paused() const noexcept { return _paused; }

        // The wrapped routine's first step runs one frame later.
        void Start();
        // Takes effect at the wrapper's next step; the wrapped routine is not advanced again.
        void Stop();
        // Holds the routine at frame boundaries.
        void Pause();
        void Unpause();

    private:
        // Keeps the state alive while the engine runs the wrapper.
        static Engine::Routine CallWrapper(std::shared_ptr<TaskState> self);

        Engine::Event<bool> _finished;
        Engine::Routine _coroutine;
        bool _running = false;
        bool _paused = false;
        bool _stopped = false;
    };

    // Makes the host when there is none (or it was destroyed), then a new task state for the routine.
    static std::shared_ptr<TaskState> CreateTask(Engine::Routine routine);

private:
    static Engine::Ref<TaskManager> _singleton;
};

} // namespace Core::Extensions
