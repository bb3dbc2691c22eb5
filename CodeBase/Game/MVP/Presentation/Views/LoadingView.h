#pragma once

#include "CodeBase/Core/MVP/Views/CanvasGroupView.h"

namespace Game::MVP::Presentation::Views
{

// The loading screen. What it displays is authored by the scene builder.
class LoadingView final : public Core::MVP::Views::CanvasGroupView
{
};

} // namespace Game::MVP::Presentation::Views
