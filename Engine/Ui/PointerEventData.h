#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine::Ui
{

// A click as the handlers receive it. Positions are in reference units, origin at the top-left
// corner of the reference area, y down.
struct PointerEventData
{
    Vec2 position;                // where the pointer was released
    Vec2 pressPosition;           // where it was pressed
    Ref<GameObject> hitObject;    // the object the pointer hit on release
    Ref<GameObject> pointerPress; // the object whose handlers receive the click
};

} // namespace Engine::Ui
