#pragma once

#include "Engine/Core/Lifetime.h"

namespace Engine
{

// Base of scene objects and components: carries the life that handles observe and that the
// object's coroutines, routines and tweens follow. The runtime ends it inside the object's
// destruction, after its destroy hooks and before its memory is freed.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life.EndNow(); }

    bool IsAlive() const noexcept { return _life.IsAlive(); }
    const Lifetime& Life() const noexcept { return _life; }

private:
    friend class GameObject;
    friend class Runtime;

    void MarkDestroyed() noexcept { _life.MarkEnding(); }
    void EndLife() noexcept { _life.EndNow(); }

    Lifetime _life = Lifetime::EngineOwned();
};

} // namespace Engine
