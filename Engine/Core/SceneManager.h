#pragma once

#include "Engine/Core/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Runtime;

// Scenes registered by name, each with a builder that authors its objects. Loading is single
// mode: every loaded scene's objects are destroyed, except those that survive loads, then the new
// scene is built.
class SceneManager
{
public:
    using Builder = std::function<void(Runtime&)>;

    // The scene that survives-loads objects belong to.
    static constexpr int DONT_DESTROY_ON_LOAD_SCENE = 0;

    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }

    // "" until a scene has been loaded.
    const std::string& ActiveSceneName() const noexcept { return _activeSceneName; }
    int ActiveSceneId() const noexcept { return _activeSceneId; }

    // Starts loading; the switch happens at the end of the current frame, after which the
    // operation reports done, so a waiter sees it done in the next frame at the earliest.
    // An unregistered name is refused with ArgumentError. A builder that fails still completes
    // the operation; its failure is reported as the runtime's fatal error (Runtime::FatalError).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Loads at once; for the host's start-up, outside a frame. Refused with InvalidOperationError
    // inside a frame or a scene switch. A builder's failure reaches the caller. The old scene's
    // objects go through their destruction in the same steps as a load at the end of a frame, but
    // their memory is freed only when the next frame starts: the caller may be code of one of them.
    void LoadScene(const std::string& name);

private:
    friend class Runtime;

    struct PendingLoad
    {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    void ProcessPendingLoads();
    void SwitchTo(const std::string& name, bool keepOldMemory);
    const Builder& BuilderOf(const std::string& name) const;

    Runtime& _runtime;
    std::map<std::string, Builder> _builders;
    std::vector<PendingLoad> _pending;
    std::string _activeSceneName;
    int _activeSceneId = 1;
    int _nextSceneId = 2;
    bool _switching = false;
};

} // namespace Engine
