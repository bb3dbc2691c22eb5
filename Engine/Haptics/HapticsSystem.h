#pragma once

#include "Engine/Core/FrameSystem.h"
#include "Engine/Haptics/IHaptics.h"

#include <memory>
#include <utility>

namespace Engine
{
class Runtime;
}

namespace Engine::Haptics
{

// The runtime's vibration device (runtime.System<HapticsSystem>()). It starts with a
// RecordingHaptics; the game chooses SdlHaptics at start-up.
class HapticsSystem final : public FrameSystem
{
public:
    explicit HapticsSystem(Runtime& runtime);

    IHaptics& Device() noexcept { return *_device; }
    void SetDevice(std::unique_ptr<IHaptics> device);

    template <class H, class... Args> H& UseDevice(Args&&... args)
    {
        auto device = std::make_unique<H>(std::forward<Args>(args)...);
        H& result = *device;
        SetDevice(std::move(device));
        return result;
    }

private:
    std::unique_ptr<IHaptics> _device;
};

} // namespace Engine::Haptics
