#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Sdl
{

// A failed SDL call: `what` says what was being done, followed by SDL's own reason and, when given,
// what to do about it.
class SdlError : public std::runtime_error
{
public:
    explicit SdlError(const std::string& what, const std::string& advice = {});
};

} // namespace Engine::Sdl
