#include "Engine/Sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Sdl
{

double FramePacer::RemainingSeconds(int targetFrameRate, double elapsedSeconds) noexcept
{
    const int rate = targetFrameRate > 0 ? targetFrameRate : DEFAULT_FRAME_RATE;
    return std::max(1.0 / rate - elapsedSeconds, 0.0);
}

FramePacer::FramePacer() : _frequency(SDL_GetPerformanceFrequency()), _frameStart(SDL_GetPerformanceCounter())
{
}

double FramePacer::SecondsSince(Uint64 start) const noexcept
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(_frequency);
}

float FramePacer::Tick()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - _frameStart) / static_cast<double>(_frequency);
    _frameStart = now;
    return std::min(static_cast<float>(elapsed), MAX_DELTA_TIME);
}

void FramePacer::Wait(int targetFrameRate) const
{
    const double remaining = RemainingSeconds(targetFrameRate, SecondsSince(_frameStart));
    if (remaining > 0.0)
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

} // namespace Engine::Sdl
