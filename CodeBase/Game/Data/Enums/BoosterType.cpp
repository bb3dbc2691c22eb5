/*
 * Gives each booster kind the exact text that the settings loader compares with a file's Type, so
 * changing a name here changes which files load.
 */
#include "CodeBase/Game/Data/Enums/BoosterType.h"

namespace Game::Data::Enums
{

std::string ToString(BoosterType type)
{
    switch (type)
    {
    case BoosterType::Invalid:
        return "Invalid";
    case BoosterType::Shuffle:
        return "Shuffle";
    case BoosterType::AddContainer:
        return "AddContainer";
    case BoosterType::BackStep:
        return "BackStep";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Game::Data::Enums
