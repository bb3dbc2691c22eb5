/*
 * Moves transforms along eased paths and wakes the coroutines waiting for those moves to end.
 * DoLocalMove fills a shared state and hands it to the TweenSystem, whose Update steps it once per
 * frame. Stopping a tween only marks its state; a pass of Update then resumes its waiters and
 * drops it, while Shutdown abandons them instead.
 */
#include "Engine/Tweens/Tween.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease)
    {
    case Ease::Linear:
        return t;
    // Starts fast and slows down: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

TweenEndAwaiter TweenHandle::WaitForEnd(CancellationToken token) const { return TweenEndAwaiter(_state, token); }

TweenHandle TweenSystem::Add(std::shared_ptr<Detail::TweenState> tween)
{
    _tweens.push_back(tween);
    return TweenHandle(std::move(tween));
}

void TweenSystem::KillTweensOf(const Transform& target) noexcept
{
    for (const auto& tween : _tweens)
        if (tween->target.Unsafe() == &target)
            tween->Stop(TweenEnd::Killed);
}

void TweenSystem::ResumeWaiters(Detail::TweenState& tween)
{
    // Detached first, so that resumed code can't change the list being walked.
    std::vector<Detail::TweenWaiter> waiters = std::move(tween.waiters);
    tween.waiters.clear();
    for (const Detail::TweenWaiter& waiter : waiters)
        ResumeTask(waiter.suspension);
}

void TweenSystem::Update(float deltaTime)
{
    // Tweens started while this pass resumes waiters begin with the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A copy of the pointer, not a reference: resumed code may add tweens, and a growing
        // vector moves its elements.
        std::shared_ptr<Detail::TweenState> tween = _tweens[i];
        // Waits whose frames are gone neither resume nor cancel.
        std::erase_if(tween->waiters, [](const Detail::TweenWaiter& w) { return !w.suspension->promise; });
        if (tween->playing)
        {
            Transform* target = tween->target.Get();
            // One waiter's cancelled token ends the tween for all of them. Waits whose frames are
            // gone were removed above, so their tokens don't count.
            const bool cancelled = std::any_of(tween->waiters.begin(), tween->waiters.end(),
                                               [](const Detail::TweenWaiter& w) { return w.token.IsCancellationRequested(); });
            if (!target || cancelled)
                tween->Stop(TweenEnd::Killed);
            else
            {
                tween->elapsed += deltaTime;
                // A duration of 0 is never divided by; it lands on the target in the first update.
                const float t = tween->duration <= 0.0f ? 1.0f : std::min(1.0f, tween->elapsed / tween->duration);
                const float k = Evaluate(tween->ease, t);
                target->SetLocalPosition(tween->from + (tween->to - tween->from) * k);
                if (t >= 1.0f)
                {
                    // Sets the exact end, free of rounding in the interpolation above.
                    target->SetLocalPosition(tween->to);
                    tween->Stop(TweenEnd::PlayedOut);
                }
            }
        }
        if (!tween->playing)
            ResumeWaiters(*tween);
    }
    // A tween stopped after its turn in this pass may still have waiters, and stays for the next.
    std::erase_if(_tweens, [](const std::shared_ptr<Detail::TweenState>& t) { return !t->playing && t->waiters.empty(); });
}

void TweenSystem::Shutdown()
{
    for (const auto& tween : _tweens)
    {
        tween->Stop(TweenEnd::Killed);
        std::vector<Detail::TweenWaiter> waiters = std::move(tween->waiters);
        tween->waiters.clear();
        for (const Detail::TweenWaiter& waiter : waiters)
            AbandonTask(waiter.suspension);
    }
    _tweens.clear();
}

namespace Tweens
{
TweenHandle DoLocalMove(Transform& target, Vec2 to, float duration, Ease ease)
{
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    if (!(duration >= 0.0f) || std::isinf(duration))
        throw ArgumentError("A tween's duration must be a finite number of seconds, zero or more");
    auto state = std::make_shared<Detail::TweenState>();
    state->target = Ref<Transform>(&target);
    state->from = target.LocalPosition();
    state->to = Vec3{to.x, to.y, 0.0f};
    state->duration = duration;
    state->ease = ease;
    // Needs the target set above, and may stop the tween at once.
    state->FollowTarget();
    return Runtime::Current().System<TweenSystem>().Add(std::move(state));
}

void KillTweensOf(Transform& target) noexcept
{
    if (Runtime* runtime = Runtime::TryCurrent())
        if (TweenSystem* tweens = runtime->FindSystem<TweenSystem>())
            tweens->KillTweensOf(target);
}
} // namespace Tweens

} // namespace Engine
