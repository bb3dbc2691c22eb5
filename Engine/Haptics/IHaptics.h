#pragma once

#include <cstdint>

namespace Engine::Haptics
{

// The device's vibration motor.
class IHaptics
{
public:
    virtual ~IHaptics() = default;

    // Prepares vibration; calling it again keeps what is already prepared.
    virtual void Initialize() = 0;
    // One vibration of the given length; nothing for a length of zero or less, or without a motor.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
};

} // namespace Engine::Haptics
