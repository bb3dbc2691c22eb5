#include "CodeBase/Core/Infrastructure/Coroutines.h"

#include "Engine/Core/GameObject.h"

#include <utility>

namespace Core::Infrastructure
{

Engine::Ref<Coroutines::CoroutineRunner> Coroutines::Runner()
{
    if (!_runner)
    {
        Engine::GameObject& host = Engine::GameObject::Create("Coroutines");
        _runner = host.AddComponent<CoroutineRunner>();
        host.SetHideFlags(Engine::HideFlags::HideAndDontSave);
        host.DontDestroyOnLoad();
    }
    return _runner;
}

Engine::RoutineHandle Coroutines::StartCoroutine(Engine::Routine routine)
{
    return Runner()->StartCoroutine(std::move(routine));
}

void Coroutines::StopCoroutine(Engine::RoutineHandle& handle)
{
    if (!handle)
        return;
    Runner()->StopCoroutine(handle);
    handle = nullptr;
}

} // namespace Core::Infrastructure
