/*
 * Numbers the toggles from 1, so a zero-initialized value reads as Invalid.
 */
#pragma once

#include <cstdint>

namespace Game::Data::Enums
{

enum class ToggleType : std::int32_t
{
    Invalid = 0,
    Sound = 1,
    Music = 2,
    Vibration = 3,
};

} // namespace Game::Data::Enums
