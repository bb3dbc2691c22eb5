#pragma once

#include <memory>

namespace Engine
{

namespace Detail
{
class LifetimeBinding;
}

// Shared by a lifetime, its copies and every handle that observes it.
struct LifeToken
{
    bool alive = true;
    // Its bindings have been ended; nothing binds to it any more.
    bool ended = false;
    // An object's life or spawn lifetime: only the engine ends it.
    bool engineOwned = false;
    Detail::LifetimeBinding* bindings = nullptr;
};

// A copyable handle to a span of life that ends once: an object's life (Object::Life), an item's
// time out of its pool (GameObject::SpawnLifetime), or any span the game chooses. A default-made
// Lifetime is a new live one; Create() says the same at a call site. The first two are the
// engine's: they end with the object's destruction and the item's despawn, never through End.
//
// What follows a lifetime, and what its End does, inside the End call:
//   - a task coroutine bound to it (see BoundTo.h): its suspended frame is destroyed without being
//     resumed, so its local destructors run then, and its task completes by the binding's policy;
//     whoever awaits that task resumes at the next frame's update, never inside End. A coroutine
//     that is running when its lifetime ends (it ended its own lifetime) ends at its next suspension
//     instead, and one bound to an already ended lifetime runs up to its first suspension and ends
//     there;
//   - a routine of the object whose life it is: its frame is destroyed;
//   - a tween of a transform whose object's spawn lifetime it is: killed where it stands.
class Lifetime
{
public:
    Lifetime() : _token(std::make_shared<LifeToken>()) {}
    static Lifetime Create() { return Lifetime(); }

    bool IsAlive() const noexcept { return _token->alive; }
    // Ends what follows this lifetime (see above). Idempotent. Refused with InvalidOperationError
    // for an object's life or spawn lifetime.
    void End();

    bool operator==(const Lifetime& other) const noexcept { return _token == other._token; }

    // For the handle family: the shared token.
    const std::shared_ptr<LifeToken>& Token() const noexcept { return _token; }

private:
    friend class Object;
    friend class GameObject;

    static Lifetime EngineOwned()
    {
        Lifetime lifetime;
        lifetime._token->engineOwned = true;
        return lifetime;
    }
    // Observers see the lifetime gone before EndNow runs what follows it.
    void MarkEnding() noexcept { _token->alive = false; }
    void EndNow() noexcept;

    std::shared_ptr<LifeToken> _token;
};

namespace Detail
{

// Something that follows a lifetime: a coroutine frame, a routine, a tween.
class LifetimeBinding
{
public:
    LifetimeBinding(const LifetimeBinding&) = delete;
    LifetimeBinding& operator=(const LifetimeBinding&) = delete;

    bool IsBoundTo(const Lifetime& lifetime) const noexcept { return _token == lifetime.Token(); }

protected:
    LifetimeBinding() = default;
    virtual ~LifetimeBinding() { Unbind(); }

    // Follows the lifetime from now on; false (and not bound) when it has already ended.
    bool Bind(const Lifetime& lifetime) noexcept;
    // Stops following it; nothing happens at its end any more.
    void Unbind() noexcept;

private:
    friend class Engine::Lifetime;

    // Called once from End, after the binding has been unlinked.
    virtual void OnLifetimeEnded() noexcept = 0;

    void Unlink() noexcept;

    std::shared_ptr<LifeToken> _token;
    LifetimeBinding* _previous = nullptr;
    LifetimeBinding* _next = nullptr;
    bool _linked = false;
};

} // namespace Detail

} // namespace Engine
