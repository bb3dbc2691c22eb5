#pragma once

#include <cstdint>
#include <string>

namespace Game::Infrastructure::GameFsm
{

// The game's scenes; a scene is loaded by the name of its value.
enum class ScenesEnum : std::int32_t
{
    Invalid = 0,
    MainScene = 1,
};

// The scene name of a value ("MainScene"); a value outside the enum reads as its number.
std::string ToString(ScenesEnum scene);

} // namespace Game::Infrastructure::GameFsm
