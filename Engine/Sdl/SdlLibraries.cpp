#include "Engine/Sdl/SdlLibraries.h"

#include "Engine/Sdl/SdlError.h"

#include <SDL_ttf.h>
#include <string_view>

namespace Engine::Sdl
{

namespace
{

// SDL's video drivers that show nothing.
constexpr const char* VIRTUAL_VIDEO_DRIVERS[] = {"offscreen", "dummy", "evdev"};

// Whether the comma-separated driver list `asked` names `driver`, compared as SDL compares them.
bool Names(const char* asked, const char* driver)
{
    for (std::string_view list = asked ? asked : ""; !list.empty();)
    {
        const std::size_t comma = list.find(',');
        const std::string name(list.substr(0, comma));
        if (SDL_strcasecmp(name.c_str(), driver) == 0)
            return true;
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
            SDL_QuitSubSystem(_subsystems);
            throw;
        }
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

} // namespace Engine::Sdl
