/*
 * Starts the requested SDL subsystems and then SDL_ttf, undoing the earlier step when a later one
 * fails, and stops both in reverse order. When video is requested, the driver SDL picked is
 * checked between the two steps, and under X11 a handler for a broken connection is installed.
 * That handler reads one process-wide pointer shared by all instances, so a reporting function
 * takes effect whether it is set before or after construction.
 */
#include "Engine/Sdl/SdlLibraries.h"

#include "Engine/Sdl/SdlError.h"

#include <SDL_ttf.h>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

namespace Engine::Sdl
{

namespace
{

// SDL's video drivers that show nothing.
constexpr const char* VIRTUAL_VIDEO_DRIVERS[] = {"offscreen", "dummy", "evdev"};
constexpr const char* DISPLAY_LOST = "The connection to the display was lost";

std::atomic<SdlLibraries::DisplayLostHandler> displayLostHandler{nullptr};

// Whether the comma-separated driver list `asked` names `driver`, compared as SDL compares them.
bool Names(const char* asked, const char* driver)
{
    for (std::string_view list = asked ? asked : ""; !list.empty();)
    {
        const std::size_t comma = list.find(',');
        // Copied into a string because SDL_strcasecmp needs a terminated name, which a view into
        // the list does not have.
        const std::string name(list.substr(0, comma));
        if (SDL_strcasecmp(name.c_str(), driver) == 0)
            return true;
        // For "offscreen,dummy" the first pass tests "offscreen" and keeps "dummy"; the second
        // finds no comma, empties the list and so ends the loop.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

void RequireRealDisplay(const std::string& advice)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return;
    for (const char* shown : VIRTUAL_VIDEO_DRIVERS)
        if (SDL_strcasecmp(driver, shown) == 0 && !Names(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver))
        {
            SDL_ClearError();
            throw SdlError(std::string("Could not open a display: SDL found none and fell back to its \"") +
                               driver + "\" video driver, which shows nothing",
                           advice);
        }
}

// Xlib's handler of a broken connection: Xlib exits as soon as it returns, so it never does.
int OnDisplayConnectionLost(void*)
{
    if (const SdlLibraries::DisplayLostHandler handler = displayLostHandler.load())
        handler(DISPLAY_LOST);
    else
    {
        const std::string line = std::string(DISPLAY_LOST) + "\n";
        // Written straight to the descriptor, as _exit would drop anything still held in a stream
        // buffer.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    }
    ::_exit(1);
}

// SDL loads Xlib itself; its handler of a lost connection is set through the library SDL loaded.
void WatchDisplayConnection()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so no second copy
    // is brought in. The dlclose below gives back just the reference taken here.
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler")))
        set(&OnDisplayConnectionLost);
    ::dlclose(xlib);
}

} // namespace

SdlLibraries::SdlLibraries(Uint32 subsystems, const std::string& advice) : _subsystems(subsystems)
{
    if (SDL_InitSubSystem(_subsystems) != 0)
        throw SdlError("Could not initialise SDL", advice);
    if ((_subsystems & SDL_INIT_VIDEO) != 0)
    {
        try
        {
            RequireRealDisplay(advice);
        }
        catch (...)
        {
            // The destructor does not run for a constructor that throws, so the subsystems are
            // released by hand here and in the SDL_ttf branch below.
            SDL_QuitSubSystem(_subsystems);
            throw;
        }
        WatchDisplayConnection();
    }
    if (TTF_Init() != 0)
    {
        SDL_QuitSubSystem(_subsystems);
        throw SdlError("Could not initialise SDL_ttf");
    }
}

SdlLibraries::~SdlLibraries()
{
    TTF_Quit();
    SDL_QuitSubSystem(_subsystems);
}

void SdlLibraries::SetDisplayLostHandler(DisplayLostHandler handler) noexcept
{
    displayLostHandler.store(handler);
}

} // namespace Engine::Sdl
