#pragma once

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowFsm.h"
#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <typeindex>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{

// What the five screen presenters share. The window type is set first, at construction; the derived
// constructor then takes and tests its collaborators in parameter order, starting with
// TakeViewAndWindowFsm. Enable subscribes to the window machine's opened and closed events, then
// makes the presenter's own subscriptions (EnableOwn); Disable removes them in the same order.
// The open and close handlers act only on the presenter's own window and only while its view exists.
template <class TView> class ScreenPresenter : public Core::MVP::Presenters::IPresenter
{
public:
    ScreenPresenter(const ScreenPresenter&) = delete;
    ScreenPresenter& operator=(const ScreenPresenter&) = delete;

    void Enable() final
    {
        _windowFsm->Opened().Add(this, &ScreenPresenter::OnHandleOpenWindow);
        _windowFsm->Closed().Add(this, &ScreenPresenter::OnHandleCloseWindow);
        EnableOwn();
    }

    void Disable() final
    {
        _windowFsm->Opened().Remove(this, &ScreenPresenter::OnHandleOpenWindow);
        _windowFsm->Closed().Remove(this, &ScreenPresenter::OnHandleCloseWindow);
        DisableOwn();
    }

protected:
    explicit ScreenPresenter(std::type_index window) : _window(window) {}

    void TakeViewAndWindowFsm(Engine::Ref<TView> view,
                              std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm)
    {
        _view = view;
        Core::Extensions::ArgumentNullException::ThrowIfNull(_view, "view");
        _windowFsm = std::move(windowFsm);
        Core::Extensions::ArgumentNullException::ThrowIfNull(_windowFsm, "windowFsm");
    }

    // The presenter's own subscriptions and set-up, after the window events'.
    virtual void EnableOwn() {}
    virtual void DisableOwn() {}
    // Its own window opened or closed while the view exists. By default: show / hide the view.
    virtual void OnOpenWindow() { _view->Show(); }
    virtual void OnCloseWindow() { _view->Hide(); }

    Engine::Ref<TView> _view;
    std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> _windowFsm;
    const std::type_index _window;

private:
    void OnHandleOpenWindow(std::type_index window)
    {
        if (window == _window && _view)
            OnOpenWindow();
    }

    void OnHandleCloseWindow(std::type_index window)
    {
        if (window == _window && _view)
            OnCloseWindow();
    }
};

} // namespace Game::MVP::Presentation::Presenters
