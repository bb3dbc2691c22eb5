#pragma once

#include <SDL.h>
#include <string>

namespace Engine::Sdl
{

// Holds SDL (the given subsystems) and SDL_ttf initialised for its lifetime. Both count their
// initialisations, so instances may nest. A failure carries `advice` on what to do.
//
// With video: a video driver that shows nothing (offscreen, dummy) is taken only when SDL_VIDEODRIVER
// names it; SDL falling back to one because no display is reachable is a failure.
class SdlLibraries
{
public:
    explicit SdlLibraries(Uint32 subsystems = 0, const std::string& advice = {});
    ~SdlLibraries();

    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    Uint32 _subsystems;
};

} // namespace Engine::Sdl
