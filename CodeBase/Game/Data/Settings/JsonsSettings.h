#pragma once

#include <string>
#include <utility>

namespace Game::Data::Settings
{

// The save file's name and the least time the loading window stays open.
class JsonsSettings
{
public:
    struct Values
    {
        float LoadDuration = 0.0f; // seconds
        std::string SaveJsonName;  // a plain file name inside the persistent data folder
    };

    JsonsSettings() = default;
    explicit JsonsSettings(Values values) : _values(std::move(values)) {}

    float LoadDuration() const { return _values.LoadDuration; }
    const std::string& SaveJsonName() const { return _values.SaveJsonName; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
