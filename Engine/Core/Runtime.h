#pragma once

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine
{

class WorkerPool;

// The engine instance: scene objects, scenes, time, routines, waiting tasks and frame systems.
// One exists at a time and is reachable as Runtime::Current().
//
// One frame (RunFrame):
//   0. callbacks posted after the previous frame's end-of-frame callbacks ran (see PostEndOfFrame);
//   1. input stage: frame systems' Input (pointer events);
//   2. update stage: work posted from worker threads, component Update, routines, waiting tasks,
//      then frame systems' Update (tweens, ...), all in scaled time;
//   3. end of frame: end-of-frame callbacks, deferred destroys, scene loads.
// The back end renders after RunFrame returns; a host ends the program once FatalError() is set.
// Between frames a host may sleep until NextDueTime() (or input, or a wake from another thread).
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() noexcept;

    Time& GetTime() noexcept { return _time; }
    const Time& GetTime() const noexcept { return _time; }
    Random& GetRandom() noexcept { return _random; }
    Logger& GetLogger() noexcept { return _logger; }
    SceneManager& Scenes() noexcept { return _scenes; }
    Scheduler& GetScheduler() noexcept { return _scheduler; }

    // One frame lasting `unscaledDeltaTime`, after `unscaledIdleSeconds` slept with nothing due
    // (see Time::BeginFrame).
    void RunFrame(float unscaledDeltaTime, double unscaledIdleSeconds = 0.0);
    bool IsInFrame() const noexcept { return _inFrame; }
    bool IsShuttingDown() const noexcept { return _shuttingDown; }

    GameObject& CreateObject(std::string name);
    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(GameObject& object);

    // Every live object, in creation order.
    std::vector<GameObject*> Objects() const;
    // Root objects of the loaded scenes in creation order, hidden ones left out.
    std::vector<GameObject*> SceneRoots() const;

    // Every T (a class or an interface) on objects of the loaded scenes, in creation order of the
    // objects and then of the components.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (const auto& object : _objects)
        {
            if (object->_destroying || (!includeInactive && !object->ActiveInHierarchy()))
                continue;
            for (const auto& component : object->Components())
                if (auto* match = dynamic_cast<T*>(component.get()))
                    result.push_back(match);
        }
        return result;
    }

    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // The frame system of type T, created on first use as T(Runtime&).
    template <class T> T& System()
    {
        auto it = _systemIndex.find(typeid(T));
        if (it != _systemIndex.end())
            return static_cast<T&>(*_systems[it->second]);
        _systems.push_back(std::make_unique<T>(*this));
        _systemIndex.emplace(typeid(T), _systems.size() - 1);
        return static_cast<T&>(*_systems.back());
    }

    template <class T> T* FindSystem() const
    {
        auto it = _systemIndex.find(typeid(T));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(_systems[it->second].get());
    }

    // Runs once after the running code returns: at the end of the current frame, before deferred
    // destroys; posted later than that (from the frame's destroys or scene loads) or between
    // frames, at the start of the next frame, before its input.
    void PostEndOfFrame(std::function<void()> callback);

    // Thread-safe: resumes the coroutine waiting on the suspension on the main thread at the next
    // update stage. `keepAlive` is released on the main thread.
    void PostToMainThread(SuspensionHandle suspension, std::shared_ptr<void> keepAlive = {});
    WorkerPool& Workers();
    // Called on the posting thread after each PostToMainThread, so that a host sleeping between
    // frames wakes for the resume; empty for none. Clear it before what it calls goes.
    void SetWakeHandler(std::function<void()> handler);

    // The earliest game time (TimeSinceStart's clock, see DueTime.h) at which a frame has work that
    // needs no new input: DUE_NOW when the next frame has some (callbacks posted for its start,
    // destroys, scene loads or resumes queued, a routine yielding for a frame or a load, a wait
    // polled every frame, a frame system's work), else the earliest end of a Delay or a
    // WaitForSeconds, else DUE_NEVER. Component Update is not counted: it runs on the frames that run
    // and must not animate by itself (a routine, a wait or a tween does that).
    double NextDueTime() const;

    RoutineHandle StartRoutine(Component& owner, Routine routine);

    // The sink for failures nobody observed (fire-and-forget tasks, routines, end-of-frame callbacks,
    // the hooks of a deferred destruction): logged as errors.
    void ReportUnhandled(std::exception_ptr error, std::string_view context);
    const std::vector<std::string>& UnhandledErrors() const noexcept { return _unhandled; }

    // A failure the program cannot go on from (a scene whose builder failed): reported through the
    // unhandled-error sink, and the first one is kept as FatalError(), the message the host ends the
    // program with. The frame still runs to its end.
    void ReportFatal(std::exception_ptr error, std::string_view context);
    bool HasFatalError() const noexcept { return !_fatalError.empty(); }
    // The first fatal failure's message, as logged; empty while there is none.
    const std::string& FatalError() const noexcept { return _fatalError; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void DrainMainThreadQueue();
    void RunComponentUpdates();
    void RunRoutines();
    void StepRoutine(RoutineState& state);
    double RoutinesDueTime() const;
    void RunCallbacks(std::vector<std::function<void()>>& callbacks, const char* context);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    // Objects of the loaded scenes but the survivors. `keepMemory`: their memory stays until the
    // next frame starts, for a load at once whose caller may be code of one of them.
    void DestroySceneObjects(bool keepMemory);
    void FreeKeptObjects() noexcept;
    void RegisterUpdate(Component& component);

    Time _time;
    Random _random;
    Logger _logger;
    SceneManager _scenes;
    Scheduler _scheduler;

    std::vector<std::unique_ptr<GameObject>> _objects;
    // Destroyed objects whose memory outlives the code that destroyed them (see DestroySceneObjects).
    std::vector<std::unique_ptr<GameObject>> _keptObjects;
    bool _keepDestroyedMemory = false;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _updatables;
    std::vector<RoutineHandle> _routines;
    std::vector<std::function<void()>> _endOfFrame;
    std::vector<std::function<void()>> _frameStart;
    std::vector<std::unique_ptr<FrameSystem>> _systems;
    std::unordered_map<std::type_index, std::size_t> _systemIndex;
    std::vector<std::string> _unhandled;
    std::string _fatalError;

    struct MainThreadResume
    {
        SuspensionHandle suspension;
        std::shared_ptr<void> keepAlive;
    };
    mutable std::mutex _mainQueueMutex;
    std::vector<MainThreadResume> _mainQueue;
    std::function<void()> _wakeHandler; // guarded by _mainQueueMutex
    std::unique_ptr<WorkerPool> _workers;

    bool _inFrame = false;
    // This frame's end-of-frame callbacks have run: later posts go to the next frame's start.
    bool _endOfFrameRan = false;
    bool _shuttingDown = false;
};

} // namespace Engine
