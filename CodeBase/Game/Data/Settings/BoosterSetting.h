#pragma once

#include "CodeBase/Game/Data/Enums/BoosterType.h"

#include <cstdint>

namespace Game::Data::Settings
{

// One booster kind's price, pack size, starting stock and unlock level. Only the first entry of a kind
// in LevelSettings::BoosterSettings() counts.
class BoosterSetting
{
public:
    struct Values
    {
        Enums::BoosterType Type = Enums::BoosterType::Invalid;
        std::int32_t Price = 0;       // gold taken for one purchase
        std::int32_t Count = 0;       // stock in a new save record, and uses added by one purchase
        std::int32_t UnlockLevel = 0; // usable from the level shown to the player as this number on
    };

    BoosterSetting() = default;
    explicit BoosterSetting(const Values& values) : _values(values) {}

    Enums::BoosterType Type() const { return _values.Type; }
    std::int32_t Price() const { return _values.Price; }
    std::int32_t Count() const { return _values.Count; }
    std::int32_t UnlockLevel() const { return _values.UnlockLevel; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
