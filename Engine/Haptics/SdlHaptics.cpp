#include "Engine/Haptics/SdlHaptics.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <limits>

namespace Engine::Haptics
{

namespace
{
constexpr float RUMBLE_STRENGTH = 0.75f;
}

SdlHaptics::~SdlHaptics()
{
    if (_device != nullptr)
        SDL_HapticClose(_device);
    if (_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Initialize()
{
    if (_device != nullptr)
        return;
    if (!_subsystemStarted)
    {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        {
            Log::Info(std::string("Vibration is unavailable: ") + SDL_GetError());
            return;
        }
        _subsystemStarted = true;
    }
    for (int index = 0; index < SDL_NumHaptics(); ++index)
    {
        SDL_Haptic* device = SDL_HapticOpen(index);
        if (device == nullptr)
            continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
        {
            _device = device;
            return;
        }
        SDL_HapticClose(device);
    }
}

void SdlHaptics::Vibrate(std::int64_t milliseconds)
{
    if (_device == nullptr || milliseconds <= 0)
        return;
    const auto length =
        static_cast<Uint32>(std::min<std::int64_t>(milliseconds, std::numeric_limits<Uint32>::max()));
    SDL_HapticRumblePlay(_device, RUMBLE_STRENGTH, length);
}

} // namespace Engine::Haptics
