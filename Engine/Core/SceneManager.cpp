/*
 * Keeps a table of named builders and replaces the active scene by destroying the old scene's
 * objects and running the new scene's builder. A request either switches at once or joins a queue
 * that ProcessPendingLoads drains in order. Both paths meet in SwitchTo, which holds _switching
 * for its whole run, so an immediate load asked for from inside a builder is refused while a
 * queued one is accepted.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

namespace Engine
{

void SceneManager::Register(std::string name, Builder builder)
{
    if (name.empty())
        throw ArgumentError("A scene needs a name");
    if (!builder)
        throw ArgumentError("Scene '" + name + "' needs a builder");
    // Registering a name again replaces its builder. A queued load stores only the name, so it
    // runs whichever builder is registered when its switch comes.
    _builders[std::move(name)] = std::move(builder);
}

const SceneManager::Builder& SceneManager::BuilderOf(const std::string& name) const
{
    auto it = _builders.find(name);
    if (it == _builders.end())
        throw ArgumentError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
    return it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name)
{
    // Called for its check alone: an unknown name throws to the requester before anything is
    // queued.
    BuilderOf(name);
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back(PendingLoad{name, operation});
    return operation;
}

void SceneManager::LoadScene(const std::string& name)
{
    // Inside a frame (or a switch) the objects of the running code would be destroyed under it.
    if (_runtime.IsInFrame() || _runtime.IsShuttingDown() || _switching)
        throw InvalidOperationError("LoadScene('" + name +
                                    "') runs only between frames, outside another scene switch: "
                                    "use LoadSceneAsync");
    BuilderOf(name);
    SwitchTo(name, true);
}

void SceneManager::ProcessPendingLoads()
{
    while (!_pending.empty())
    {
        // The batch is moved out because a builder may call LoadSceneAsync, and growing the vector
        // being iterated would invalidate the loop. If A's builder queues B, B lands in _pending
        // and the outer loop loads it in this same call.
        std::vector<PendingLoad> loads = std::move(_pending);
        _pending.clear();
        for (PendingLoad& load : loads)
        {
            // Nobody can go on in a scene that could not be built: the host ends the program.
            try
            {
                SwitchTo(load.name, false);
            }
            catch (...)
            {
                _runtime.ReportFatal(std::current_exception(), "building the scene '" + load.name + "'");
            }
            // Reached after a failed build too, so a coroutine waiting on the operation is not
            // left hanging.
            load.operation->MarkDone();
        }
    }
}

void SceneManager::SwitchTo(const std::string& name, bool keepOldMemory)
{
    // A copy, not a reference: the builder may register its own name again, which would overwrite
    // the stored function while it runs.
    const Builder builder = BuilderOf(name);
    // Clears the flag on an exception as well; otherwise one failed builder would make every later
    // LoadScene refuse.
    struct SwitchGuard
    {
        bool& flag;
        ~SwitchGuard() { flag = false; }
    } guard{_switching};
    _switching = true;
    _runtime.DestroySceneObjects(keepOldMemory);
    // Set before the builder runs, so that code in it already sees the new scene as active. Ids
    // start at 1 with no scene loaded, so the first load gets 2; 0 stays reserved for objects that
    // survive loads.
    _activeSceneName = name;
    _activeSceneId = _nextSceneId++;
    builder(_runtime);
}

} // namespace Engine
