/*
 * Passes the object's activation on to the bound presenter, and uses the same route to swap
 * presenters by switching the object off and on.
 */
#include "CodeBase/Core/MVP/Views/ViewBase.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "Engine/Core/GameObject.h"

#include <utility>

namespace Core::MVP::Views
{

void ViewBase::Construct(std::shared_ptr<Presenters::IPresenter> presenter)
{
    Extensions::ArgumentNullException::ThrowIfNull(presenter, "presenter");
    // Must precede the assignment, so that OnDisable still reaches the old presenter.
    GetGameObject().SetActive(false);
    OnBeforeConstruct();
    _presenter = std::move(presenter);
    OnAfterConstruct();
    // Activates unconditionally: an object that was inactive before the call ends up active.
    GetGameObject().SetActive(true);
}

void ViewBase::RemovePresenter()
{
    if (_presenter)
        _presenter->Disable();
}

void ViewBase::Destroy()
{
    Engine::Destroy(GetGameObject());
}

void ViewBase::OnEnable()
{
    if (_presenter)
        _presenter->Enable();
}

void ViewBase::OnDisable()
{
    if (_presenter)
        _presenter->Disable();
}

void ViewBase::OnDestroy()
{
    OnBeforeDestroy();
}

} // namespace Core::MVP::Views
