#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowFsm.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowResolve.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Core::Infrastructure::WindowsFsm
{

// Keeps the registry of windows by type, the history stack and the current window (always the top of
// the history, or none when it is empty), and relays every registered window's Opened/Closed as its own.
// Every event is raised synchronously; a listener's exception stops the operation at that point.
class WindowFsm final : public IWindowFsm, public IWindowResolve
{
public:
    WindowFsm() = default;
    ~WindowFsm() override;
    WindowFsm(const WindowFsm&) = delete;
    WindowFsm& operator=(const WindowFsm&) = delete;

    Engine::Event<std::type_index>& Opened() override { return _opened; }
    Engine::Event<std::type_index>& Closed() override { return _closed; }

    std::shared_ptr<IWindow> CurrentWindow() const override { return _currentWindow; }

    void OpenWindow(std::type_index window, bool inHistory) override;
    void OpenWindow(std::type_index window) override;
    void CloseWindow(std::type_index window) override;
    void CloseWindow() override;
    void ClearHistory() override;

    void CleanUp() override;

private:
    void SetWindow(std::type_index key, const WindowFactory& make) override;

    // Relays: pass on the type the window raised (its run-time type).
    void OnOpened(std::type_index window);
    void OnClosed(std::type_index window);
    // The in-history open.
    void OpenedWindow(std::type_index window);

    // The registered window, or KeyNotFoundException naming the type.
    std::shared_ptr<IWindow> Registered(std::type_index window) const;
    void Unsubscribe(IWindow& window);

    Engine::Event<std::type_index> _opened;
    Engine::Event<std::type_index> _closed;
    // In registration order; a handful of windows, so a vector beats a hash map.
    std::vector<std::pair<std::type_index, std::shared_ptr<IWindow>>> _windows;
    // Windows opened in history, the most recent at the back; a window may stand in it more than once.
    std::vector<std::shared_ptr<IWindow>> _history;
    std::shared_ptr<IWindow> _currentWindow;
};

} // namespace Core::Infrastructure::WindowsFsm
