#pragma once

#include "Engine/Haptics/IHaptics.h"

#include <SDL_haptic.h>

namespace Engine::Haptics
{

// Vibration through SDL's rumble support on the first haptic device that has it. Without such a
// device (or before Initialize) Vibrate does nothing.
class SdlHaptics final : public IHaptics
{
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Initialize() override;
    void Vibrate(std::int64_t milliseconds) override;

    bool HasDevice() const noexcept { return _device != nullptr; }

private:
    bool _subsystemStarted = false;
    SDL_Haptic* _device = nullptr;
};

} // namespace Engine::Haptics
