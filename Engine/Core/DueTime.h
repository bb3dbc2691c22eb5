#pragma once

#include <limits>

namespace Engine
{

// A moment on the game clock (Time::TimeSinceStart, in scaled seconds) at which waiting work falls
// due; a host that idles between frames sleeps until the earliest one (Runtime::NextDueTime).
// DUE_NOW: the next frame has work. DUE_NEVER: only input (or another thread's post) can bring work.
inline constexpr double DUE_NOW = -std::numeric_limits<double>::infinity();
inline constexpr double DUE_NEVER = std::numeric_limits<double>::infinity();

} // namespace Engine
