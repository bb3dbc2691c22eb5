#pragma once

#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"

#include <string>

namespace Game::Infrastructure::Scenes
{

// Teaches the reader the screens' component types: the five screen views and the booster button,
// switch and click feedback elements, each with the widgets it needs named by path.
void RegisterScreenComponents(Layout::LayoutReader& reader);

// Fails naming the component's "Type" unless the screen view `view` sits on or below an object with a
// "Canvas": screen widgets draw only under a canvas, so without one the screen never shows.
void RequireUnderCanvas(const Data::Settings::JsonNode& spec, const Layout::LayoutScope& scope,
                        const std::string& view);

} // namespace Game::Infrastructure::Scenes
