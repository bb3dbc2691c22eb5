#include "Engine/Sdl/FramePacer.h"

#include "Engine/Core/DueTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Sdl
{

namespace
{
double FrameSeconds(int targetFrameRate) noexcept
{
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : FramePacer::DEFAULT_FRAME_RATE);
}
} // namespace

double FramePacer::RemainingSeconds(int targetFrameRate, double elapsedSeconds) noexcept
{
    return std::max(FrameSeconds(targetFrameRate) - elapsedSeconds, 0.0);
}

FramePacer::FrameTime FramePacer::Split(double elapsedSeconds, bool afterIdle, int targetFrameRate) noexcept
{
    elapsedSeconds = std::max(elapsedSeconds, 0.0);
    if (!afterIdle)
        return {std::min(static_cast<float>(elapsedSeconds), MAX_DELTA_TIME), 0.0};
    const double delta = std::min(elapsedSeconds, FrameSeconds(targetFrameRate));
    return {static_cast<float>(delta), elapsedSeconds - delta};
}

double FramePacer::SecondsUntilDue(double dueTime, double clock, float timeScale) noexcept
{
    if (dueTime <= clock)
        return 0.0;
    if (dueTime == DUE_NEVER || !(timeScale > 0.0f))
        return std::numeric_limits<double>::infinity();
    return (dueTime - clock) / static_cast<double>(timeScale);
}

FramePacer::FramePacer() : _frequency(SDL_GetPerformanceFrequency()), _frameStart(SDL_GetPerformanceCounter())
{
}

double FramePacer::SecondsSinceFrameStart() const noexcept
{
    return static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) / static_cast<double>(_frequency);
}

FramePacer::FrameTime FramePacer::Tick(int targetFrameRate)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - _frameStart) / static_cast<double>(_frequency);
    _frameStart = now;
    const FrameTime time = Split(elapsed, _idle, targetFrameRate);
    _idle = false;
    return time;
}

double FramePacer::SecondsUntil(double seconds) const noexcept
{
    return std::max(seconds - SecondsSinceFrameStart(), 0.0);
}

double FramePacer::SecondsToFrameEnd(int targetFrameRate) const noexcept
{
    return RemainingSeconds(targetFrameRate, SecondsSinceFrameStart());
}

} // namespace Engine::Sdl
