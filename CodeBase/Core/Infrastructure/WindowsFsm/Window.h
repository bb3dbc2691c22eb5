#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindow.h"

namespace Core::Infrastructure::WindowsFsm
{

// The base of every window type. Subclasses add nothing: their class identity is the window's key.
// A window keeps no open flag; it does not know whether it is open.
class Window : public IWindow
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Engine::Event<std::type_index>& Opened() final { return _opened; }
    Engine::Event<std::type_index>& Closed() final { return _closed; }

    // Raise Opened / Closed with this window's run-time type.
    void Open() final;
    void Close() final;

private:
    Engine::Event<std::type_index> _opened;
    Engine::Event<std::type_index> _closed;
};

} // namespace Core::Infrastructure::WindowsFsm
