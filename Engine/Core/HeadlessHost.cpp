/*
 * Advances a runtime frame by frame with a fixed time step, calling the presenter, if set, after
 * each frame.
 */
#include "Engine/Core/HeadlessHost.h"

#include "Engine/Core/Runtime.h"

namespace Engine
{

HeadlessHost::HeadlessHost(Runtime& runtime, float deltaTime) : _runtime(runtime), _deltaTime(deltaTime) {}

void HeadlessHost::StepFrame()
{
    _runtime.RunFrame(_deltaTime);
    if (_presenter)
        _presenter(_runtime);
}

void HeadlessHost::StepFrames(int count)
{
    for (int i = 0; i < count; ++i)
        StepFrame();
}

bool HeadlessHost::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        StepFrame();
    }
    // Checks the state left by the last frame: with maxFrames 2, the condition is tested up to
    // three times around two steps.
    return condition();
}

} // namespace Engine
