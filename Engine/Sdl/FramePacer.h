#pragma once

#include <SDL.h>

namespace Engine::Sdl
{

// Measures frame durations and waits out the rest of a frame so the loop runs at its target rate.
class FramePacer
{
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // A frame never counts as longer than this, so a stall (a dragged window, a debugger) does not
    // make the game jump ahead.
    static constexpr float MAX_DELTA_TIME = 0.25f;

    // Seconds left to wait when a frame at `targetFrameRate` (0 or less: the default) has taken
    // `elapsedSeconds`.
    static double RemainingSeconds(int targetFrameRate, double elapsedSeconds) noexcept;

    FramePacer();

    // The duration of the frame that ends now, clamped; starts the next frame.
    float Tick();

    // Sleeps until the current frame has lasted a frame at `targetFrameRate`.
    void Wait(int targetFrameRate) const;

private:
    double SecondsSince(Uint64 start) const noexcept;

    Uint64 _frequency;
    Uint64 _frameStart;
};

} // namespace Engine::Sdl
