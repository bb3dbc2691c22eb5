#pragma once

#include <cstdint>

namespace Engine
{

// Frame timing. Delta time is the scaled duration of the current frame; everything that waits or
// animates in game time uses it.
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

    void BeginFrame(float unscaledDeltaTime);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
};

} // namespace Engine
