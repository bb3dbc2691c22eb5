#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Game::Data::Settings
{

// Layout of the menu's level map, in the map's layout units.
class MapSettings
{
public:
    struct Values
    {
        Engine::Vec2 StartPosition;     // node of the level to play
        float Offset = 0.0f;            // vertical distance between neighbouring nodes
        std::int32_t ElementsCount = 0; // nodes built when the map is first made
    };

    MapSettings() = default;
    explicit MapSettings(const Values& values) : _values(values) {}

    Engine::Vec2 StartPosition() const { return _values.StartPosition; }
    float Offset() const { return _values.Offset; }
    std::int32_t ElementsCount() const { return _values.ElementsCount; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
