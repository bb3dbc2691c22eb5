#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Game::Data::Settings
{

// Builds the configuration records from their authored JSON and checks the rules the game relies on.
class GameSettingsLoader
{
public:
    // `json` is the parsed content of `fileName`, one object holding the five sub-records. Throws
    // SettingsError naming the file, the field and the rule for a missing field, a value of the wrong
    // kind or a value the game cannot run with.
    static std::shared_ptr<const GameSettings> Parse(const nlohmann::ordered_json& json,
                                                     std::string fileName);
};

} // namespace Game::Data::Settings
