#pragma once

#include "CodeBase/Core/MVP/Presenters/IPresenter.h"

#include <memory>

namespace Core::MVP::Views
{

// A view that drives one bound presenter.
class IView
{
public:
    virtual ~IView() = default;

    virtual void Construct(std::shared_ptr<Presenters::IPresenter> presenter) = 0;
};

} // namespace Core::MVP::Views
