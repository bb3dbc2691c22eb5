#pragma once

namespace Engine::Audio
{

// At or below this level a mixer parameter silences its group completely.
inline constexpr float SILENCE_DECIBELS = -80.0f;

// Linear gain of a level in decibels: 10^(dB/20), and 0 at or below SILENCE_DECIBELS.
float DecibelsToGain(float decibels) noexcept;

} // namespace Engine::Audio
