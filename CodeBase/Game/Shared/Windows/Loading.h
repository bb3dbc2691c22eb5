#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Game::Shared::Windows
{

// The loading screen, shown at start-up. Its class identity is the window's key.
class Loading final : public Core::Infrastructure::WindowsFsm::Window
{
};

} // namespace Game::Shared::Windows
