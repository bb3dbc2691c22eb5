/*
 * Joins the three parts into the message before moving them into the fields, which works because
 * the base class initialises first.
 */
#include "CodeBase/Game/Data/Settings/SettingsError.h"

#include <utility>

namespace Game::Data::Settings
{

SettingsError::SettingsError(std::string file, std::string field, std::string rule)
    : std::runtime_error(file + ": " + field + ": " + rule), _file(std::move(file)), _field(std::move(field)),
      _rule(std::move(rule))
{
}

} // namespace Game::Data::Settings
