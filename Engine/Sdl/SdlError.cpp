#include "Engine/Sdl/SdlError.h"

#include <SDL.h>

namespace Engine::Sdl
{

namespace
{
std::string Describe(const std::string& what, const std::string& advice)
{
    std::string message = what;
    const char* reason = SDL_GetError();
    if (reason != nullptr && *reason != '\0')
        message += std::string(": ") + reason;
    if (!advice.empty())
        message += ". " + advice;
    return message;
}
} // namespace

SdlError::SdlError(const std::string& what, const std::string& advice)
    : std::runtime_error(Describe(what, advice))
{
}

} // namespace Engine::Sdl
