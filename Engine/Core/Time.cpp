#include "Engine/Core/Time.h"

#include "Engine/Core/Errors.h"

#include <cmath>

namespace Engine
{

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f) || std::isinf(scale))
        throw ArgumentError("Time scale must be a finite number of zero or more");
    _timeScale = scale;
}

void Time::BeginFrame(float unscaledDeltaTime)
{
    if (!(unscaledDeltaTime >= 0.0f))
        unscaledDeltaTime = 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaTime;
    _deltaTime = unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
}

} // namespace Engine
