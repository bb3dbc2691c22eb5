#pragma once

#include <cstdint>

namespace Game::Data
{

// The player's progress and preferences. The fields' order is the order of the keys in the save file;
// a bare record holds 0 and false everywhere.
struct SaveDto
{
    std::int32_t Level = 0; // levels won so far, and the index of the level to play next
    std::int32_t Gold = 0;
    bool IsSoundOn = false;
    bool IsMusicOn = false;
    bool IsVibrationOn = false;
    std::int32_t ShuffleCount = 0;
    std::int32_t AddContainerCount = 0;
    std::int32_t BackStepCount = 0;

    friend bool operator==(const SaveDto&, const SaveDto&) = default;
};

} // namespace Game::Data
