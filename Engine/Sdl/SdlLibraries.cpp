#include "Engine/Sdl/SdlLibraries.h"

#include "Engine/Sdl/SdlError.h"

#include <SDL_ttf.h>

namespace Engine::Sdl
{

SdlLibraries::SdlLibraries(Uint32 subsystems, const std::string& advice) : _subsystems(subsystems)
{
    if (SDL_InitSubSystem(_subsystems) != 0)
        throw SdlError("Could not initialise SDL", advice);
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
