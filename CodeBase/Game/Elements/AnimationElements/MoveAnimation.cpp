#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"

#include "Engine/Core/Transform.h"

#include <utility>

namespace Game::Elements::AnimationElements
{

Engine::Task<> MoveAnimation::DoMoveAnimationAsync(Engine::Vec2 position, Engine::CancellationToken token,
                                                   std::function<void()> callback)
{
    _tween = Engine::Tweens::DoLocalMove(GetTransform(), position, _duration);
    return Run(Engine::Ref<MoveAnimation>(this), std::move(token), std::move(callback));
}

// Not a member coroutine: it outlives the object and checks the handle after every wait.
Engine::Task<> MoveAnimation::Run(Engine::Ref<MoveAnimation> self, Engine::CancellationToken token,
                                  std::function<void()> callback)
{
    if (self->_delay != 0.0f)
    {
        co_await Engine::Delay(self->_delay, token);
        if (!self)
            co_return;
    }
    const Engine::TweenHandle tween = self->_tween;
    co_await tween.WaitForEnd(token);
    if (!self)
        co_return;
    if (callback)
        callback();
}

void MoveAnimation::OnDestroy()
{
    _tween.Kill();
}

} // namespace Game::Elements::AnimationElements
