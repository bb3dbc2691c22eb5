#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Game::Shared::Windows
{

// The menu with the level map. Its class identity is the window's key.
class Menu final : public Core::Infrastructure::WindowsFsm::Window
{
};

} // namespace Game::Shared::Windows
