#pragma once

#include <SDL.h>

namespace Engine::Sdl
{

// Measures frame durations, paces frames to the target rate and times the sleeps of an idle loop.
//
// Frame time across an idle sleep: the first frame after the loop slept with nothing due lasts at
// most one frame at the target rate; the rest of the time since the previous frame started is idle
// time (Time::BeginFrame), which advances the game clock and nothing else. So a tween started on
// waking does not jump by the time slept, and a wait that fell due during the sleep ends at its
// wall-clock time. Between running frames the delta is the real time since the previous frame,
// clamped to MAX_DELTA_TIME.
class FramePacer
{
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // A frame never counts as longer than this, so a stall (a dragged window, a debugger) does not
    // make the game jump ahead.
    static constexpr float MAX_DELTA_TIME = 0.25f;

    struct FrameTime
    {
        float delta = 0.0f; // unscaled seconds
        double idle = 0.0;  // unscaled seconds slept before the frame with nothing due
    };

    // Seconds left to wait when a frame at `targetFrameRate` (0 or less: the default) has taken
    // `elapsedSeconds`.
    static double RemainingSeconds(int targetFrameRate, double elapsedSeconds) noexcept;

    // How the real time since the previous frame started divides into the new frame's delta and the
    // idle time before it, by the rule above.
    static FrameTime Split(double elapsedSeconds, bool afterIdle, int targetFrameRate) noexcept;

    // Real seconds after the start of the last frame, at which the game clock then read `clock`,
    // until it reaches `dueTime` at `timeScale`: 0 when already due, infinity when never (DUE_NEVER,
    // or a stopped clock).
    static double SecondsUntilDue(double dueTime, double clock, float timeScale) noexcept;

    FramePacer();

    // Ends the frame that started at the previous Tick and starts the next one.
    FrameTime Tick(int targetFrameRate);

    // The loop sleeps with nothing due until the next Tick.
    void MarkIdle() noexcept { _idle = true; }

    // Real seconds from now until `seconds` after the current frame's start (0 when past).
    double SecondsUntil(double seconds) const noexcept;

    // Real seconds from now until the current frame has lasted a frame at `targetFrameRate`.
    double SecondsToFrameEnd(int targetFrameRate) const noexcept;

private:
    double SecondsSinceFrameStart() const noexcept;

    Uint64 _frequency;
    Uint64 _frameStart;
    bool _idle = false;
};

} // namespace Engine::Sdl
