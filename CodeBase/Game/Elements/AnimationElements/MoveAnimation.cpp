/*
 * Starts the tween in a plain method and leaves the waiting to the coroutine RunAsync, the two
 * sharing the handle in _tween.
 */
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"

#include "Engine/Core/Transform.h"

#include <utility>

namespace Game::Elements::AnimationElements
{

Engine::Task<> MoveAnimation::DoMoveAnimationAsync(Engine::Vec2 position, Engine::CancellationToken token,
                                                   std::function<void()> callback)
{
    _tween = Engine::Tweens::DoLocalMove(GetTransform(), position, _duration);
    return RunAsync(*this, std::move(token), std::move(callback));
}

Engine::Task<> MoveAnimation::RunAsync(Engine::BoundTo<Engine::OnEnd::Complete>, Engine::CancellationToken token,
                                       std::function<void()> callback)
{
    if (_delay != 0.0f)
        co_await Engine::Delay(_delay, token);
    // Read only after the delay: if a second call replaced _tween meanwhile, this call waits for
    // the second tween and runs its callback after that one.
    const Engine::TweenHandle tween = _tween;
    co_await tween.WaitForEnd(token);
    if (callback)
        callback();
}

void MoveAnimation::OnDestroy()
{
    _tween.Kill();
}

} // namespace Game::Elements::AnimationElements
