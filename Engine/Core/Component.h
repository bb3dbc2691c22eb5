#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace Engine
{

class GameObject;
class Transform;

// Base of everything attached to a scene object. The object model is the only caller of the
// lifecycle hooks, in this order:
//   Awake     once, when the object is first active in its hierarchy (even if the component is
//             disabled);
//   OnEnable  whenever the component becomes enabled while its object is active in its hierarchy;
//   OnDisable whenever that stops (component disabled, object or a parent deactivated, destruction);
//   OnDestroy once, at the deferred destruction, after OnDisable, for components that had Awake.
// Activation and deactivation walk the hierarchy parent first, components in the order added.
class Component : public Object
{
public:
    ~Component() override = default;

    GameObject& GetGameObject() const noexcept { return *_gameObject; }
    Transform& GetTransform() const noexcept;

    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const noexcept { return _enableDelivered; }

    // Runs the routine's first step now, later steps at the update stage of later frames.
    // The routine follows this component's life: its frame is destroyed inside the component's
    // destruction, after OnDestroy.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called at the update stage of every frame while enabled, once WantsUpdate(true) was called.
    // A host may sleep between frames when nothing is due (Runtime::NextDueTime): Update reacts to
    // state; what moves by itself over time does so with a routine, a wait or a tween.
    virtual void Update() {}

    void WantsUpdate(bool wants);

private:
    friend class GameObject;
    friend class Runtime;

    // Brings the delivered hooks in line with the object's activation and the enabled flag.
    void RefreshLifecycle();
    void DeliverDisable();
    void DeliverDestroy();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _destroyDelivered = false;
    bool _wantsUpdate = false;
    bool _updateListed = false;
};

} // namespace Engine
