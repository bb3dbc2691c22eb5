/*
 * Wraps an asynchronous scene load in a routine that checks the operation once per frame, then
 * runs the optional callback.
 */
#include "CodeBase/Core/Infrastructure/SceneLoader.h"

#include "Engine/Core/Runtime.h"

#include <utility>

namespace Core::Infrastructure
{

SceneLoader::SceneLoader(std::shared_ptr<ICoroutineRunner> coroutineRunner)
    : _coroutineRunner(std::move(coroutineRunner))
{
}

void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded)
{
    _coroutineRunner->StartCoroutine(LoadScene(name, std::move(onLoaded)));
}

// Both parameters are taken by value because the routine can outlive the Load call; references
// could dangle after the first co_yield.
Engine::Routine SceneLoader::LoadScene(std::string nextScene, std::function<void()> onLoaded)
{
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    if (scenes.ActiveSceneName() == nextScene)
    {
        // Calling an empty std::function would throw, hence the check.
        if (onLoaded)
            onLoaded();
        co_return;
    }

    const std::shared_ptr<Engine::AsyncOperation> operation = scenes.LoadSceneAsync(nextScene);
    while (!operation->IsDone())
        co_yield nullptr;

    if (onLoaded)
        onLoaded();
}

} // namespace Core::Infrastructure
