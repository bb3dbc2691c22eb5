/*
 * Names a scene after its enumerator; a value outside the enum matches no case and reads as its
 * decimal number.
 */
#include "CodeBase/Game/Data/Enums/ScenesEnum.h"

namespace Game::Data::Enums
{

std::string ToString(ScenesEnum scene)
{
    switch (scene)
    {
    case ScenesEnum::Invalid:
        return "Invalid";
    case ScenesEnum::MainScene:
        return "MainScene";
    }
    return std::to_string(static_cast<std::int32_t>(scene));
}

} // namespace Game::Data::Enums
