#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Game::Shared::Windows
{

// The level-won popup, opened outside history. Its class identity is the window's key.
class Win final : public Core::Infrastructure::WindowsFsm::Window
{
};

} // namespace Game::Shared::Windows
