#pragma once

#include "CodeBase/Game/Data/Settings/AdsSettings.h"
#include "CodeBase/Game/Data/Settings/AudioSettings.h"
#include "CodeBase/Game/Data/Settings/JsonsSettings.h"
#include "CodeBase/Game/Data/Settings/LevelSettings.h"
#include "CodeBase/Game/Data/Settings/MapSettings.h"

#include <utility>

namespace Game::Data::Settings
{

// The root configuration record; consumers reach the other five through it. Each record is built from
// its Values, filled member by member (g++ warns on designated initializers that leave members out).
class GameSettings
{
public:
    struct Values
    {
        Settings::JsonsSettings JsonsSettings;
        Settings::LevelSettings LevelSettings;
        Settings::MapSettings MapSettings;
        Settings::AudioSettings AudioSettings;
        Settings::AdsSettings AdsSettings;
    };

    GameSettings() = default;
    explicit GameSettings(Values values) : _values(std::move(values)) {}

    const Settings::JsonsSettings& JsonsSettings() const { return _values.JsonsSettings; }
    const Settings::LevelSettings& LevelSettings() const { return _values.LevelSettings; }
    const Settings::MapSettings& MapSettings() const { return _values.MapSettings; }
    const Settings::AudioSettings& AudioSettings() const { return _values.AudioSettings; }
    const Settings::AdsSettings& AdsSettings() const { return _values.AdsSettings; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
