#pragma once

#include "Engine/Haptics/IHaptics.h"

#include <cstdint>
#include <vector>

namespace Engine::Haptics
{

// Haptics without a motor: records what the game asked for.
class RecordingHaptics final : public IHaptics
{
public:
    void Initialize() override { ++_initializeCount; }
    // Records every request as given, including lengths of zero or less.
    void Vibrate(std::int64_t milliseconds) override { _vibrations.push_back(milliseconds); }

    int InitializeCount() const noexcept { return _initializeCount; }
    const std::vector<std::int64_t>& Vibrations() const noexcept { return _vibrations; }

private:
    int _initializeCount = 0;
    std::vector<std::int64_t> _vibrations;
};

} // namespace Engine::Haptics
