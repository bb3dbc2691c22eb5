#pragma once

#include <functional>

namespace Engine
{

class Runtime;

// Drives a runtime without window, sound or network, on a deterministic clock: every frame lasts
// exactly the given time. An optional presenter runs after each frame (a renderer, a recorder).
class HeadlessHost
{
public:
    explicit HeadlessHost(Runtime& runtime, float deltaTime = 1.0f / 60.0f);

    float DeltaTime() const noexcept { return _deltaTime; }
    void SetDeltaTime(float deltaTime) noexcept { _deltaTime = deltaTime; }
    void SetPresenter(std::function<void(Runtime&)> presenter) { _presenter = std::move(presenter); }

    void StepFrame();
    void StepFrames(int count);
    // Steps until the condition holds (checked before each frame); false if maxFrames ran out.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);

private:
    Runtime& _runtime;
    float _deltaTime;
    std::function<void(Runtime&)> _presenter;
};

} // namespace Engine
