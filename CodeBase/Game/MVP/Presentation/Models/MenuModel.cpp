/*
 * Gives the menu model empty hooks, so initialising it does nothing.
 */
#include "CodeBase/Game/MVP/Presentation/Models/MenuModel.h"

namespace Game::MVP::Presentation::Models
{

void MenuModel::Initialize() {}

void MenuModel::CreateGrid() {}

} // namespace Game::MVP::Presentation::Models
