#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Game::Shared::Windows
{

// The level screen: the board and its head-up display. Its class identity is the window's key.
class Level final : public Core::Infrastructure::WindowsFsm::Window
{
};

} // namespace Game::Shared::Windows
