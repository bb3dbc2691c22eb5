#pragma once

#include <cstdlib>

// Tests need no sound card: SDL's dummy audio driver, unless the environment already chose a driver.
inline void UseDummyAudioDriverUnlessChosen()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
