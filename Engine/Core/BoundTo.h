#pragma once

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Object.h"

#include <utility>

namespace Engine
{

// How a task bound to a lifetime completes when that lifetime ends first.
enum class OnEnd
{
    // Its awaiters get an ObjectDestroyedError (never reported as unhandled).
    Fail,
    // It completes without error; Task<void> only.
    Complete,
};

// Binds a task coroutine to a lifetime: give the coroutine a parameter of this type, anywhere in
// its parameter list. It is the way for a coroutine that is not a member of a scene object or
// component (a lambda, a presenter's method) to say whose lifetime it follows, and for a member
// coroutine to follow one more lifetime than its object's (a pooled object's spawn lifetime) or to
// end by another policy. Made from a Lifetime, or from a scene object or component for its life:
//   Engine::Task<> Presenter::PlayAsync(Engine::BoundTo<Engine::OnEnd::Complete> view, ...);
//   presenter.PlayAsync(pieceView, ...);     // follows the piece view's life
// A member coroutine always follows its own object's life as well, with the BoundTo's policy: it
// never resumes into a destroyed object. One that should end without error when its object goes
// takes its own object as the BoundTo:
//   Engine::Task<> MoveAsync(Engine::BoundTo<Engine::OnEnd::Complete> self, Vec2 to);
//   Engine::Task<> DoMoveAsync(Vec2 to) { return MoveAsync(*this, to); }
// What ending a lifetime does is stated in Lifetime.h.
template <OnEnd Policy = OnEnd::Fail> class BoundTo
{
public:
    static constexpr OnEnd POLICY = Policy;

    BoundTo(Lifetime lifetime) : _lifetime(std::move(lifetime)) {}
    BoundTo(const Object& object) : _lifetime(object.Life()) {}

    const Lifetime& GetLifetime() const noexcept { return _lifetime; }

private:
    Lifetime _lifetime;
};

} // namespace Engine
