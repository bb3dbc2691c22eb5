/*
 * Runs the frame loop and owns the objects, routines and systems that take part in it. RunFrame
 * calls each stage in a fixed order, and work created during a stage lands in lists that a later
 * stage or the next frame picks up. Lists that callbacks may grow are moved out, copied or walked
 * by index, so user code can post, start or destroy things while they are processed. Exceptions
 * from updates, routines, callbacks and destroy hooks end in ReportUnhandled, and the frame goes
 * on. Only the main-thread queue and the wake handler are locked; the rest belongs to the thread
 * that runs frames.
 */
#include "Engine/Core/Runtime.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/WorkerPool.h"

#include <algorithm>
#include <iterator>

namespace Engine
{

namespace
{
// Set by the constructor and cleared as the destructor's last statement, so hooks run during
// shutdown can still call Current().
Runtime* g_current = nullptr;

// Rethrows the stored exception, the only way to get back its type and message.
std::string Describe(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return TypeName(typeid(e)) + ": " + e.what();
    }
    catch (...)
    {
        return "an unknown error";
    }
}
} // namespace

Runtime::Runtime() : _scenes(*this)
{
    // A throw here means the destructor does not run for this object, so the first runtime stays
    // registered.
    if (g_current)
        throw InvalidOperationError("Only one engine runtime can exist at a time");
    g_current = this;
}

Runtime::~Runtime()
{
    // Makes Workers() throw from here on, so that nothing can create a new pool after the reset
    // below.
    _shuttingDown = true;
    // Background work finishes first, so nothing is posted to a runtime that is going away.
    _workers.reset();
    {
        std::vector<MainThreadResume> queued;
        {
            std::lock_guard lock(_mainQueueMutex);
            // Swapped out so that the mutex is not held while AbandonTask runs.
            queued.swap(_mainQueue);
        }
        for (const MainThreadResume& resume : queued)
            AbandonTask(resume.suspension);
    }
    _scheduler.AbandonAll();
    for (auto& system : _systems)
        system->Shutdown();
    _routines.clear();
    // Destroying the objects runs their OnDisable and OnDestroy hooks.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent())
            roots.emplace_back(object.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get())
            DestroyNow(*object);
    // The hooks may have started waits, routines or system work again, so the clean-up is repeated
    // before the systems go. A system's Shutdown must therefore accept a second call.
    _scheduler.AbandonAll();
    for (auto& system : _systems)
        system->Shutdown();
    _routines.clear();
    _systems.clear();
    FreeKeptObjects();
    _objects.clear();
    g_current = nullptr;
}

Runtime& Runtime::Current()
{
    if (!g_current)
        throw InvalidOperationError("No engine runtime exists: create an Engine::Runtime first");
    return *g_current;
}

Runtime* Runtime::TryCurrent() noexcept { return g_current; }

void Runtime::RunFrame(float unscaledDeltaTime, double unscaledIdleSeconds)
{
    if (_inFrame)
        throw InvalidOperationError("RunFrame was called from inside a frame");
    _inFrame = true;
    // Clears the flag on every way out, exceptions included; otherwise the next RunFrame would be
    // refused.
    struct FrameGuard
    {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{_inFrame};

    // The code that loaded a scene at once has returned to the loop.
    FreeKeptObjects();
    _time.BeginFrame(unscaledDeltaTime, unscaledIdleSeconds);
    const float deltaTime = _time.DeltaTime();
    // Cleared before the frame-start callbacks run, so that what they post goes to this frame's
    // end and not to the next frame.
    _endOfFrameRan = false;
    {
        std::vector<std::function<void()>> callbacks = std::move(_frameStart);
        _frameStart.clear();
        RunCallbacks(callbacks, "a callback at the start of the frame");
    }

    // Walked by index because Input may create a system through System<T>(), which can reallocate
    // the vector. A system added this way is reached in the same pass.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->Input();

    DrainMainThreadQueue();
    RunComponentUpdates();
    RunRoutines();
    _scheduler.Update(deltaTime, _time.FrameCount());
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->Update(deltaTime);

    // Callbacks posted by end-of-frame callbacks run in the same pass.
    while (!_endOfFrame.empty())
    {
        std::vector<std::function<void()>> callbacks = std::move(_endOfFrame);
        _endOfFrame.clear();
        RunCallbacks(callbacks, "an end-of-frame callback");
    }
    // Set before destroys and scene loads: _endOfFrame is not looked at again in this frame, so
    // their posts must go to _frameStart.
    _endOfFrameRan = true;
    ProcessDestroys();
    _scenes.ProcessPendingLoads();
}

GameObject& Runtime::CreateObject(std::string name)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), _scenes.ActiveSceneId()));
    GameObject& result = *object;
    // The list holds pointers, so the returned reference stays valid when the vector grows.
    _objects.push_back(std::move(object));
    result.UpdateHierarchyActive(true);
    return result;
}

void Runtime::Destroy(GameObject& object)
{
    // A second request for the same object is ignored.
    if (object._destroyQueued)
        return;
    object._destroyQueued = true;
    _destroyQueue.emplace_back(&object);
}

// The raw pointers are a snapshot; keep a Ref instead to hold an object across frames.
std::vector<GameObject*> Runtime::Objects() const
{
    std::vector<GameObject*> result;
    result.reserve(_objects.size());
    for (const auto& object : _objects)
        result.push_back(object.get());
    return result;
}

std::vector<GameObject*> Runtime::SceneRoots() const
{
    std::vector<GameObject*> result;
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent() && object->GetHideFlags() != HideFlags::HideAndDontSave)
            result.push_back(object.get());
    return result;
}

void Runtime::PostEndOfFrame(std::function<void()> callback)
{
    if (_inFrame && !_endOfFrameRan)
        _endOfFrame.push_back(std::move(callback));
    else
        _frameStart.push_back(std::move(callback));
}

void Runtime::PostToMainThread(SuspensionHandle suspension, std::shared_ptr<void> keepAlive)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(_mainQueueMutex);
        _mainQueue.push_back(MainThreadResume{std::move(suspension), std::move(keepAlive)});
        // The handler is copied under the lock and called after it is released, so it may itself
        // post or replace the handler without deadlocking.
        wake = _wakeHandler;
    }
    if (wake)
        wake();
}

void Runtime::SetWakeHandler(std::function<void()> handler)
{
    std::lock_guard lock(_mainQueueMutex);
    _wakeHandler = std::move(handler);
}

double Runtime::NextDueTime() const
{
    if (!_frameStart.empty() || !_destroyQueue.empty() || !_scenes._pending.empty())
        return DUE_NOW;
    {
        std::lock_guard lock(_mainQueueMutex);
        if (!_mainQueue.empty())
            return DUE_NOW;
    }
    double earliest = std::min(RoutinesDueTime(), _scheduler.NextDueTime());
    // Stops asking once something is due now, as no other system could make the result matter
    // more.
    for (std::size_t i = 0; i < _systems.size() && earliest > DUE_NOW; ++i)
        earliest = std::min(earliest, _systems[i]->NextDueTime());
    return earliest;
}

WorkerPool& Runtime::Workers()
{
    if (_shuttingDown)
        throw InvalidOperationError("The runtime is shutting down");
    // The pool is created on first use, so a program without background work has none.
    if (!_workers)
        _workers = std::make_unique<WorkerPool>();
    return *_workers;
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    // When the owner's life is already over, the caller gets a stopped handle and no step runs.
    if (!state->Follow(owner.Life()))
    {
        state->stopped = true;
        return state;
    }
    _routines.push_back(state);
    // The first step runs inside this call, before the caller has the handle; the next comes in a
    // later frame at the earliest.
    StepRoutine(*state);
    return state;
}

void Runtime::ReportUnhandled(std::exception_ptr error, std::string_view context)
{
    std::string message = "Unhandled failure in " + std::string(context) + ": " + Describe(error);
    _unhandled.push_back(message);
    _logger.Write(LogLevel::Error, std::move(message));
}

void Runtime::ReportFatal(std::exception_ptr error, std::string_view context)
{
    ReportUnhandled(std::move(error), context);
    // Later fatal failures are logged but do not replace the first message.
    if (_fatalError.empty())
        _fatalError = _unhandled.back();
}

void Runtime::DrainMainThreadQueue()
{
    std::vector<MainThreadResume> queued;
    {
        std::lock_guard lock(_mainQueueMutex);
        // Tasks that post again while being resumed go to the emptied queue and wait for the next
        // drain. The keepAlive pointers are released when the local list goes, after all resumes.
        queued.swap(_mainQueue);
    }
    for (const MainThreadResume& resume : queued)
        ResumeTask(resume.suspension);
}

void Runtime::RegisterUpdate(Component& component) { _updatables.emplace_back(&component); }

void Runtime::RunComponentUpdates()
{
    // The count is fixed up front, so a component registered during this pass gets its first
    // Update in the next frame.
    const std::size_t count = _updatables.size();
    bool anyGone = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = _updatables[i].Get();
        if (!component || !component->_wantsUpdate)
        {
            anyGone = true;
            continue;
        }
        // Stays listed but is not updated until its enable hook has been delivered.
        if (!component->_enableDelivered)
            continue;
        try
        {
            component->Update();
        }
        catch (...)
        {
            ReportUnhandled(std::current_exception(), "Update of " + TypeName(typeid(*component)) + " on '" +
                                                          component->GetGameObject().Name() + "'");
        }
    }
    // Erasing waits until after the loop, which would otherwise skip entries as indices shift. The
    // condition is tested again because a later Update may have changed _wantsUpdate.
    if (anyGone)
        std::erase_if(_updatables, [](const Ref<Component>& entry) {
            Component* component = entry.Get();
            if (component && component->_wantsUpdate)
                return false;
            if (component)
                component->_updateListed = false;
            return true;
        });
}

void Runtime::StepRoutine(RoutineState& state)
{
    // Recorded before the step, so a wait counts from the time of the frame that yielded it: a
    // step at 2.0 yielding 0.5 seconds is due at 2.5, so a frame at 2.48 leaves it and one at 2.51
    // resumes it.
    state.lastStepFrame = _time.FrameCount();
    state.lastStepTime = _time.TimeSinceStart();
    // While this is set, the end of the owner's life only marks the routine stopped, since a
    // running coroutine's frame must not be destroyed.
    state.stepping = true;
    try
    {
        if (!state.routine.MoveNext())
            state.finished = true;
    }
    catch (...)
    {
        state.finished = true;
        ReportUnhandled(std::current_exception(), "a routine");
    }
    state.stepping = false;
    if (state.IsRunning())
        return;
    state.StopFollowing();
    // Its owner's life ended during the step: the frame goes now that it is suspended.
    if (state.stopped)
        state.routine = Routine();
}

double Runtime::RoutinesDueTime() const
{
    double earliest = DUE_NEVER;
    for (const RoutineHandle& state : _routines)
    {
        // Also keeps Current() from throwing, as a stopped routine may have no frame left.
        if (!state->IsRunning())
            continue;
        const auto* wait = std::get_if<WaitForSeconds>(&state->routine.Current());
        if (!wait)
            return DUE_NOW; // the next frame, or a load polled every frame
        // With waits ending at 12.5 and 11.0 the result is 11.0.
        earliest = std::min(earliest, state->lastStepTime + static_cast<double>(wait->seconds));
    }
    return earliest;
}

void Runtime::RunRoutines()
{
    const std::int64_t frame = _time.FrameCount();
    const double now = _time.TimeSinceStart();
    // Routines started during this pass already ran their first step; they wait for the next frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A copy of the handle, not a reference: the step may start routines and reallocate
        // _routines.
        RoutineHandle state = _routines[i];
        // Skips routines that already stepped in this frame, such as one started by a component's
        // Update.
        if (!state->IsRunning() || state->lastStepFrame >= frame)
            continue;
        bool ready = true;
        const YieldInstruction& instruction = state->routine.Current();
        // A null operation counts as done; a plain co_yield nullptr matches neither case and stays
        // ready.
        if (const auto* operation = std::get_if<std::shared_ptr<AsyncOperation>>(&instruction))
            ready = !*operation || (*operation)->IsDone();
        else if (const auto* wait = std::get_if<WaitForSeconds>(&instruction))
            ready = now >= state->lastStepTime + static_cast<double>(wait->seconds);
        if (ready)
            StepRoutine(*state);
    }
    // Released once the list is whole again: a frame's destructors may start routines.
    std::vector<RoutineHandle> running;
    std::vector<RoutineHandle> ended;
    running.reserve(_routines.size());
    // Keeps the order, so the remaining routines go on stepping in the order they were started.
    for (RoutineHandle& state : _routines)
        (state->IsRunning() ? running : ended).push_back(std::move(state));
    _routines = std::move(running);
}

void Runtime::RunCallbacks(std::vector<std::function<void()>>& callbacks, const char* context)
{
    for (auto& callback : callbacks)
    {
        // Caught per callback, so one failure does not keep the others from running.
        try
        {
            callback();
        }
        catch (...)
        {
            ReportUnhandled(std::current_exception(), context);
        }
    }
}

void Runtime::ProcessDestroys()
{
    // Hooks may queue more objects, so this repeats until the queue stays empty. If a parent and
    // its child were both queued and the parent went first, the child's Ref is empty by its turn
    // and is skipped.
    while (!_destroyQueue.empty())
    {
        std::vector<Ref<GameObject>> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<GameObject>& ref : queue)
            if (GameObject* object = ref.Get())
                DestroyNow(*object);
    }
}

void Runtime::FreeKeptObjects() noexcept
{
    // Moved to a local, so the member list is already empty when the objects' destructors run.
    std::vector<std::unique_ptr<GameObject>> kept = std::move(_keptObjects);
    _keptObjects.clear();
}

void Runtime::DestroyNow(GameObject& root)
{
    if (root._destroying)
        return;
    std::vector<GameObject*> subtree;
    // Collects parents before their children; the lambda takes itself as a parameter in order to
    // recurse.
    auto collect = [&subtree](auto& self, GameObject& object) -> void {
        subtree.push_back(&object);
        for (Transform* child : object.GetTransform().Children())
            self(self, child->GetGameObject());
    };
    collect(collect, root);
    // The hooks below cannot move objects into or out of the subtree, so it is freed as collected.
    for (GameObject* object : subtree)
        object->_tearingDown = true;

    // Nobody awaits a deferred destruction: a failing hook is reported and the destruction goes on.
    auto deliver = [this](GameObject& object, Component& component, void (Component::*hook)(),
                          const char* name) {
        try
        {
            (component.*hook)();
        }
        catch (...)
        {
            const std::string context =
                std::string(name) + " of " + TypeName(typeid(component)) + " on '" + object.Name() + "'";
            ReportUnhandled(std::current_exception(), context);
        }
    };

    // Disable everything first (parents first), then destroy: hooks of the subtree still see it whole.
    for (GameObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            deliver(*object, *object->_components[i], &Component::DeliverDisable, "OnDisable");
    // Set only after every OnDisable has run. From here FindObjectsOfType leaves the subtree out,
    // so OnDestroy hooks no longer find its objects that way.
    for (GameObject* object : subtree)
    {
        object->_destroying = true;
        object->_activeInHierarchy = false;
    }
    for (GameObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            deliver(*object, *object->_components[i], &Component::DeliverDestroy, "OnDestroy");

    // Only the root can have a parent that survives, so it alone must be unlinked from one.
    root.GetTransform().DetachFromParent();
    // The whole subtree is marked before any life is ended, because ending one destroys coroutine
    // frames whose destructors may look at other objects of the subtree.
    for (GameObject* object : subtree)
    {
        object->MarkDestroyed();
        for (auto& component : object->_components)
            component->MarkDestroyed();
    }
    // What follows these lives ends now, while their memory is still there: the frames of their
    // coroutines and routines are destroyed, their tweens killed (see Lifetime.h).
    for (GameObject* object : subtree)
    {
        object->EndSpawnLifetime();
        for (auto& component : object->_components)
            component->EndLife();
        object->EndLife();
    }
    // Stable, because Objects() promises creation order: A, B, C with B destroyed becomes A, C,
    // then B.
    const auto destroyed =
        std::stable_partition(_objects.begin(), _objects.end(),
                              [](const std::unique_ptr<GameObject>& object) { return !object->_destroying; });
    // Moving leaves null pointers behind, so the erase below frees nothing; FreeKeptObjects does
    // so when the next frame starts.
    if (_keepDestroyedMemory)
        std::move(destroyed, _objects.end(), std::back_inserter(_keptObjects));
    _objects.erase(destroyed, _objects.end());
}

void Runtime::DestroySceneObjects(bool keepMemory)
{
    struct KeepGuard
    {
        bool& flag;
        ~KeepGuard() { flag = false; }
    } guard{_keepDestroyedMemory};
    _keepDestroyedMemory = keepMemory;
    // Collected first because DestroyNow erases from _objects. Only roots are asked whether they
    // survive; children share their root's fate.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent() && !object->SurvivesSceneLoads())
            roots.emplace_back(object.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get())
            DestroyNow(*object);
}

} // namespace Engine
