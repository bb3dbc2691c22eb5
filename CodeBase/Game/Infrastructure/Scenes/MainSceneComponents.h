#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"
#include "CodeBase/Game/Infrastructure/Scenes/SceneFile.h"

namespace Game::Infrastructure::Scenes
{

// Teaches the reader every component type of the main scene: the screens' (see ScreenComponents),
// the board's views and pool items, the scene context with its installer, and the composition root.
// Checks at load what the configuration needs of the layout: a slot table for every place of a
// container, a colour for every colour the deal uses, the templates the installer names.
void RegisterMainSceneComponents(Layout::LayoutReader& reader, const Data::Settings::GameSettings& settings,
                                 const SceneFile::Templates& templates);

// Builds the main scene's objects and queues the scene's elements that take injection (booster
// buttons, click feedback) for its scene context.
void BuildMainScene(const SceneFile& file);

} // namespace Game::Infrastructure::Scenes
