/*
 * Turns the owner's activation and the component's enabled flag into hook calls, and passes
 * updates and routines on to the runtime. Flags record which hooks were delivered, so repeated
 * refreshes don't repeat them.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace Engine
{

Transform& Component::GetTransform() const noexcept { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    RefreshLifecycle();
}

void Component::WantsUpdate(bool wants)
{
    _wantsUpdate = wants;
    // Turned off, the entry stays listed until the next update pass drops it; turning it back on
    // before then must not list the component twice.
    if (wants && !_updateListed)
    {
        _updateListed = true;
        _gameObject->GetRuntime().RegisterUpdate(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return _gameObject->GetRuntime().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle)
{
    if (handle)
        handle->stopped = true;
}

void Component::StopAllCoroutines()
{
    // Routines are only marked here and the list keeps its size, so the loop stays valid.
    for (const RoutineHandle& state : _gameObject->GetRuntime()._routines)
        if (state->IsBoundTo(Life()))
            state->stopped = true;
}

void Component::RefreshLifecycle()
{
    const GameObject& object = *_gameObject;
    if (object._destroying)
        return;
    if (object._activeInHierarchy && !_awoken)
    {
        // Set before the call, so a refresh triggered from inside Awake does not run Awake again.
        _awoken = true;
        Awake();
    }
    // Computed after Awake, which may itself have disabled the component or deactivated the
    // object; OnEnable is then not delivered.
    const bool shouldBeEnabled = object._activeInHierarchy && _enabled && !object._destroying;
    if (shouldBeEnabled && !_enableDelivered)
    {
        _enableDelivered = true;
        OnEnable();
    }
    else if (!shouldBeEnabled && _enableDelivered)
    {
        _enableDelivered = false;
        OnDisable();
    }
}

void Component::DeliverDisable()
{
    if (_enableDelivered)
    {
        _enableDelivered = false;
        OnDisable();
    }
}

void Component::DeliverDestroy()
{
    // A component whose object was never active had no Awake, so it gets no OnDestroy either.
    if (_awoken && !_destroyDelivered)
    {
        _destroyDelivered = true;
        OnDestroy();
    }
}

} // namespace Engine
