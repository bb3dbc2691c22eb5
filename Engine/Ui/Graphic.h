#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"

namespace Engine::Ui
{

// Something drawn on a screen over its object's rectangle: an image or a text label. With the
// raycast target on (the default) it catches the pointer, so taps on it reach its object's click
// handlers, or the nearest parent's. It is drawn in its colour times its tint, channel by channel:
// the colour is the graphic's own, the tint belongs to a widget that shows a state with it (a
// pressed button), so that neither overwrites the other.
class Graphic : public Component
{
public:
    Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    Color Tint() const noexcept { return _tint; }
    void SetTint(Color tint) noexcept { _tint = tint; }

    // The colour times the tint.
    Color DrawnColor() const noexcept
    {
        return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    }

    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool raycastTarget) noexcept { _raycastTarget = raycastTarget; }

    // Fills the kind and appearance of the graphic's draw item; rectangle and colour are the caller's.
    virtual void Describe(Render::DrawItem& item) const = 0;

private:
    Color _color{};
    Color _tint{};
    bool _raycastTarget = true;
};

} // namespace Engine::Ui
