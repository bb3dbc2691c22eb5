/*
 * Awake gives the canvas transform the full reference size.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Core/Transform.h"

namespace Engine::Ui
{

void Canvas::Awake()
{
    GetTransform().SetSize({REFERENCE_WIDTH, REFERENCE_HEIGHT});
}

} // namespace Engine::Ui
