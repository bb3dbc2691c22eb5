#pragma once

#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"

namespace Game::Infrastructure::Scenes
{

// Teaches the reader the screens' component types: the five screen views and the booster button,
// switch and click feedback elements, each with the widgets it needs named by path.
void RegisterScreenComponents(Layout::LayoutReader& reader);

} // namespace Game::Infrastructure::Scenes
