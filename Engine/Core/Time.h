#pragma once

#include <cstdint>

namespace Engine
{

// Frame timing. Delta time is the scaled duration of the current frame; everything that animates in
// game time moves by it. TimeSinceStart is the game clock that waits are measured on: the scaled sum
// of every frame's delta and of the idle time a windowed host reports when it slept with nothing due
// (see BeginFrame). Idle time is never a frame's delta, so a tween does not jump after a long sleep,
// while a wait that fell due during the sleep ends on time by the wall clock.
class Time
{
public:
    float DeltaTime() const noexcept { return _deltaTime; }
    float UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    double TimeSinceStart() const noexcept { return _time; }
    std::int64_t FrameCount() const noexcept { return _frameCount; }

    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale);

    // Frames per second the windowed back end paces to; stored only.
    int TargetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) noexcept { _targetFrameRate = fps; }

    // Starts a frame lasting `unscaledDeltaTime`, after `unscaledIdleSeconds` of real time slept
    // before it with nothing due, which only advances the clock. A negative delta counts as 0, and so
    // does an idle time that is negative or not finite.
    void BeginFrame(float unscaledDeltaTime, double unscaledIdleSeconds = 0.0);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
};

} // namespace Engine
