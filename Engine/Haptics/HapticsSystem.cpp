#include "Engine/Haptics/HapticsSystem.h"

#include "Engine/Core/Errors.h"
#include "Engine/Haptics/RecordingHaptics.h"

namespace Engine::Haptics
{

HapticsSystem::HapticsSystem(Runtime&) : _device(std::make_unique<RecordingHaptics>()) {}

void HapticsSystem::SetDevice(std::unique_ptr<IHaptics> device)
{
    if (!device)
        throw ArgumentError("HapticsSystem::SetDevice needs a device");
    _device = std::move(device);
}

} // namespace Engine::Haptics
