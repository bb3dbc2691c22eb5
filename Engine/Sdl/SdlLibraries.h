#pragma once

#include <SDL.h>
#include <string>

namespace Engine::Sdl
{

// Holds SDL (the given subsystems) and SDL_ttf initialised for its lifetime. Both count their
// initialisations, so instances may nest. A failure carries `advice` on what to do.
//
// With video: a video driver that shows nothing (offscreen, dummy) is taken only when SDL_VIDEODRIVER
// names it; SDL falling back to one because no display is reachable is a failure. A lost connection
// to the display later ends the process (see SetDisplayLostHandler).
class SdlLibraries
{
public:
    // Reports `reason` when the connection to the display is lost; the process then exits with
    // status 1 at once, never returning into the display library, which cannot go on.
    using DisplayLostHandler = void (*)(const char* reason);

    explicit SdlLibraries(Uint32 subsystems = 0, const std::string& advice = {});
    ~SdlLibraries();

    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // Without one, the reason goes to the standard error.
    static void SetDisplayLostHandler(DisplayLostHandler handler) noexcept;

private:
    Uint32 _subsystems;
};

} // namespace Engine::Sdl
