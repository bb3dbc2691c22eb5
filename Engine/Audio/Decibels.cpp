#include "Engine/Audio/Decibels.h"

#include <cmath>

namespace Engine::Audio
{

float DecibelsToGain(float decibels) noexcept
{
    if (!(decibels > SILENCE_DECIBELS)) // also maps NaN to silence
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace Engine::Audio
