#pragma once

#include "CodeBase/Game/Data/Settings/BoosterSetting.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Game::Data::Settings
{

// The board's shape, the reward for a won level and the boosters.
class LevelSettings
{
public:
    struct Values
    {
        std::int32_t GridElementsCount = 0;   // containers; the last three start empty, the last locked
        std::int32_t GridElementCapacity = 0; // places per container, and pieces dealt of each colour
        std::int32_t GameElementsIdCount = 0; // colours: piece ids 0 .. count - 1
        std::int32_t GoldReward = 0;
        std::vector<BoosterSetting> BoosterSettings;
    };

    LevelSettings() = default;
    explicit LevelSettings(Values values) : _values(std::move(values)) {}

    std::int32_t GridElementsCount() const { return _values.GridElementsCount; }
    std::int32_t GridElementCapacity() const { return _values.GridElementCapacity; }
    std::int32_t GameElementsIdCount() const { return _values.GameElementsIdCount; }
    std::int32_t GoldReward() const { return _values.GoldReward; }
    const std::vector<BoosterSetting>& BoosterSettings() const { return _values.BoosterSettings; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
