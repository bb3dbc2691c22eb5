#pragma once

#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Core/MVP/Views/IView.h"
#include "Engine/Core/Component.h"

#include <memory>

namespace Core::MVP::Views
{

// A view component that keeps one presenter and drives it from its own activation: the engine's enable
// callback enables the presenter and its disable callback disables it.
class ViewBase : public Engine::Component, public IView
{
public:
    // Deactivates the view's object, runs OnBeforeConstruct, stores `presenter` (the earlier one is no
    // longer driven), runs OnAfterConstruct and reactivates the object, so a bound active view gives the
    // old presenter one Disable and the new one one Enable. A missing presenter fails with
    // ArgumentNullException("presenter") and changes nothing.
    void Construct(std::shared_ptr<Presenters::IPresenter> presenter) final;

    // Disables the bound presenter, if any; it stays bound.
    void RemovePresenter();
    // Destroys the view's own object (at the end of the frame).
    void Destroy();

protected:
    ViewBase() = default;

    // Both run while the object is inactive.
    virtual void OnBeforeConstruct() {}
    virtual void OnAfterConstruct() {}
    // Runs when the view is destroyed; the presenter is not touched then.
    virtual void OnBeforeDestroy() {}

private:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    std::shared_ptr<Presenters::IPresenter> _presenter;
};

} // namespace Core::MVP::Views
