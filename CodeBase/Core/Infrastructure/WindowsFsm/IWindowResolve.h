#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindow.h"

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Core::Infrastructure::WindowsFsm
{

// The registry side of the window state machine.
class IWindowResolve
{
public:
    virtual ~IWindowResolve() = default;

    // Creates and registers a TView unless a window is already registered under TView.
    template <class TView>
    requires std::derived_from<TView, IWindow> && std::default_initializable<TView>
    void Set()
    {
        SetWindow(typeid(TView), [] { return std::make_shared<TView>(); });
    }

    // Registers `window` under TWindow (whatever the instance's own class) unless one is registered.
    template <class TWindow>
    requires std::derived_from<TWindow, IWindow>
    void Set(std::shared_ptr<TWindow> window)
    {
        SetWindow(typeid(TWindow), [&window]() -> std::shared_ptr<IWindow> { return window; });
    }

    // Unregisters every window; history and current window stay as they are.
    virtual void CleanUp() = 0;

protected:
    using WindowFactory = std::function<std::shared_ptr<IWindow>()>;

    // The slot both Set forms reach; `make` is called only when `key` is not yet registered.
    virtual void SetWindow(std::type_index key, const WindowFactory& make) = 0;
};

} // namespace Core::Infrastructure::WindowsFsm
