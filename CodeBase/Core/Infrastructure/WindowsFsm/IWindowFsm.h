#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindow.h"

#include <memory>
#include <typeindex>

namespace Core::Infrastructure::WindowsFsm
{

// Opens and closes registered windows by type, with a history stack for back navigation.
class IWindowFsm
{
public:
    virtual ~IWindowFsm() = default;

    // A registered window was opened / closed; the argument is that window's type.
    virtual Engine::Event<std::type_index>& Opened() = 0;
    virtual Engine::Event<std::type_index>& Closed() = 0;

    // The window on top of the history, or none.
    virtual std::shared_ptr<IWindow> CurrentWindow() const = 0;

    // In history: close the current window, push this one and open it. Outside history: only open it.
    virtual void OpenWindow(std::type_index window, bool inHistory) = 0;
    // Opens the registered window without touching history.
    virtual void OpenWindow(std::type_index window) = 0;
    // Closes the registered window without touching history.
    virtual void CloseWindow(std::type_index window) = 0;
    // Back: closes the current window and reopens the one below it.
    virtual void CloseWindow() = 0;
    // Forgets the history except the current window.
    virtual void ClearHistory() = 0;
};

} // namespace Core::Infrastructure::WindowsFsm
