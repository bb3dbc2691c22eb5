/*
 * Maps scene values to text through a switch without a default, so an unlisted value such as 7
 * drops past it and gives "7".
 */
#include "CodeBase/Game/Infrastructure/GameFsm/ScenesEnum.h"

namespace Game::Infrastructure::GameFsm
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

} // namespace Game::Infrastructure::GameFsm
