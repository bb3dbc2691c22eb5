#pragma once

#include <cstdint>
#include <string>

namespace Game::Data::Enums
{

enum class BoosterType : std::int32_t
{
    Invalid = 0,
    Shuffle = 1,
    AddContainer = 2,
    BackStep = 3,
};

// The name the player sees ("Shuffle", "AddContainer", "BackStep"; "Invalid" for 0). A value outside
// the enum reads as its number.
std::string ToString(BoosterType type);

} // namespace Game::Data::Enums
