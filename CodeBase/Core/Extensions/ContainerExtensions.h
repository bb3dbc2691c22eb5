#pragma once

#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Core/MVP/Views/ViewBase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Container.h"

#include <concepts>
#include <memory>

// The namespace keeps its historical spelling; callers depend on it.
namespace Core::Extensionst
{

class ContainerExtensions
{
public:
    ContainerExtensions() = delete;

    // Resolves the view and a presenter, binds the presenter to the view (which enables it when the view is
    // active) and returns the container for chaining. A failed resolve leaves the view untouched.
    template <class TView, class TPresenter>
    requires std::derived_from<TView, MVP::Views::ViewBase> &&
        std::derived_from<TPresenter, MVP::Presenters::IPresenter>
    static Engine::Di::Container& ConstructView(Engine::Di::Container& container)
    {
        const Engine::Ref<TView> view = container.Resolve<TView>();
        std::shared_ptr<TPresenter> presenter = container.Resolve<TPresenter>();
        view->Construct(std::move(presenter));
        return container;
    }
};

} // namespace Core::Extensionst
