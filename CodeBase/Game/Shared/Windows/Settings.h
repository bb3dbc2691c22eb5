#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/Window.h"

namespace Game::Shared::Windows
{

// The settings popup, opened outside history. Its class identity is the window's key.
class Settings final : public Core::Infrastructure::WindowsFsm::Window
{
};

} // namespace Game::Shared::Windows
