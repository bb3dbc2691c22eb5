#pragma once

#include <stdexcept>

namespace Engine::Audio
{

// Audio content or the audio device could not be used: a missing or unreadable clip, a broken
// registry file, a device that will not open. The message names the file or the setting.
class AudioError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Audio
