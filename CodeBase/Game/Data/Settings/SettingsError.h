#pragma once

#include <stdexcept>
#include <string>

namespace Game::Data::Settings
{

// A configuration file that cannot be used. The message reads "<file>: <field>: <rule>", the field as
// a path such as "LevelSettings.BoosterSettings[1].Price".
class SettingsError : public std::runtime_error
{
public:
    SettingsError(std::string file, std::string field, std::string rule);

    const std::string& File() const noexcept { return _file; }
    const std::string& Field() const noexcept { return _field; }
    const std::string& Rule() const noexcept { return _rule; }

private:
    std::string _file;
    std::string _field;
    std::string _rule;
};

} // namespace Game::Data::Settings
