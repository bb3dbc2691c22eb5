/*
 * Advances the game clock once per BeginFrame, at the scale last accepted by SetTimeScale.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Errors.h"

#include <cmath>

namespace Engine
{

void Time::SetTimeScale(float scale)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale))
        throw ArgumentError("Time scale must be a finite number of zero or more");
    _timeScale = scale;
}

void Time::BeginFrame(float unscaledDeltaTime, double unscaledIdleSeconds)
{
    if (!(unscaledDeltaTime >= 0.0f))
        unscaledDeltaTime = 0.0f;
    if (!(unscaledIdleSeconds >= 0.0) || std::isinf(unscaledIdleSeconds))
        unscaledIdleSeconds = 0.0;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaTime;
    _deltaTime = unscaledDeltaTime * _timeScale;
    // At scale 0.5, 2 s idle and a 0.1 s delta add 1.05 s.
    _time += unscaledIdleSeconds * static_cast<double>(_timeScale) + static_cast<double>(_deltaTime);
}

} // namespace Engine
