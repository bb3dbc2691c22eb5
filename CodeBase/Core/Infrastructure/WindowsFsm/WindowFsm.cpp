/*
 * Maps window types to window objects and moves between them with a history stack. Lookups by type
 * go through Registered, which throws before any state changes. Windows announce their own opening
 * and closing, and this class relays those events, so callers need to subscribe only here. History
 * holds its own shared references and is independent of the registry, so going back works without
 * a lookup.
 */
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"

#include "CodeBase/Core/Extensions/KeyNotFoundException.h"
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "Engine/Core/Errors.h"

#include <algorithm>

namespace Core::Infrastructure::WindowsFsm
{

WindowFsm::~WindowFsm()
{
    // Windows handed in through Set(window) may outlive the machine: leave no relay behind.
    for (auto& [key, window] : _windows)
        Unsubscribe(*window);
}

// For a key already present, `make` is never called, so no spare window is built and the first
// registration stays.
void WindowFsm::SetWindow(std::type_index key, const WindowFactory& make)
{
    const bool registered =
        std::any_of(_windows.begin(), _windows.end(), [&](const auto& entry) { return entry.first == key; });
    if (registered)
        return;

    std::shared_ptr<IWindow> window = make();
    // Thrown before anything is stored, so the registry never holds a null window and Unsubscribe
    // can dereference entries unchecked.
    if (!window)
        throw Extensions::NullReferenceException("Cannot register a missing window under '" +
                                                 Engine::TypeName(key) + "'");
    window->Opened().Add(this, &WindowFsm::OnOpened);
    window->Closed().Add(this, &WindowFsm::OnClosed);
    _windows.emplace_back(key, std::move(window));
}

// Unsubscribing comes first because history or outside owners may keep these windows alive. One
// reopened from history afterwards still raises its own event, but it is no longer relayed here.
void WindowFsm::CleanUp()
{
    for (auto& [key, window] : _windows)
        Unsubscribe(*window);
    _windows.clear();
}

void WindowFsm::Unsubscribe(IWindow& window)
{
    window.Opened().Remove(this, &WindowFsm::OnOpened);
    window.Closed().Remove(this, &WindowFsm::OnClosed);
}

// The relayed type is the window's run-time class, which differs from its registry key when an
// instance was registered under a base type.
void WindowFsm::OnOpened(std::type_index window)
{
    _opened.Raise(window);
}

void WindowFsm::OnClosed(std::type_index window)
{
    _closed.Raise(window);
}

std::shared_ptr<IWindow> WindowFsm::Registered(std::type_index window) const
{
    const auto it = std::find_if(_windows.begin(), _windows.end(),
                                 [&](const auto& entry) { return entry.first == window; });
    if (it == _windows.end())
        throw Extensions::KeyNotFoundException("No window is registered under '" + Engine::TypeName(window) +
                                               "'; register it with IWindowResolve::Set first");
    return it->second;
}

void WindowFsm::OpenWindow(std::type_index window, bool inHistory)
{
    if (inHistory)
        OpenedWindow(window);
    else
        OpenWindow(window);
}

void WindowFsm::OpenedWindow(std::type_index window)
{
    const std::shared_ptr<IWindow> target = Registered(window);
    // Reopening the current window is a no-op: no events and no duplicate entry on top.
    if (_currentWindow == target)
        return;
    // The local copy keeps the window alive while its Closed listeners run, even if one of them
    // changes _currentWindow.
    if (const std::shared_ptr<IWindow> current = _currentWindow)
        current->Close();
    // With history [A, B], opening A gives [A, B, A]; going back then closes A and reopens B.
    _history.push_back(target);
    _currentWindow = _history.back();
    _currentWindow->Open();
}

void WindowFsm::OpenWindow(std::type_index window)
{
    Registered(window)->Open();
}

void WindowFsm::CloseWindow(std::type_index window)
{
    Registered(window)->Close();
}

void WindowFsm::CloseWindow()
{
    // The history check also covers a listener going back again while this step is closing its window.
    if (!_currentWindow || _history.empty())
        return;
    const std::shared_ptr<IWindow> top = _history.back();
    // Popped before Close raises its event: with history [A], a listener that goes back again
    // finds the stack empty and returns, although _currentWindow is still A.
    _history.pop_back();
    top->Close();
    _currentWindow = _history.empty() ? nullptr : _history.back();
    if (const std::shared_ptr<IWindow> current = _currentWindow)
        current->Open();
}

void WindowFsm::ClearHistory()
{
    // [A, B, C] with C current becomes [C], so the next step back closes C and opens nothing.
    _history.clear();
    if (_currentWindow)
        _history.push_back(_currentWindow);
}

} // namespace Core::Infrastructure::WindowsFsm
