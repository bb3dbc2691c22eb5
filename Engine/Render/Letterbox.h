#pragma once

#include "Engine/Render/Rect.h"

namespace Engine::Render
{

// Fits the reference area into an output of any size: one uniform scale, the spare room split
// evenly into bars on two opposite sides.
class Letterbox
{
public:
    Letterbox(float outputWidth, float outputHeight, float referenceWidth, float referenceHeight);

    float Scale() const noexcept { return _scale; }

    // The output area that the reference area covers, in output units.
    Rect Viewport() const noexcept { return _viewport; }

    Vec2 ToOutput(Vec2 reference) const noexcept;
    Rect ToOutput(const Rect& reference) const noexcept;

    // An output point in reference units; points in the bars fall outside the reference area.
    Vec2 ToReference(Vec2 output) const noexcept;
    bool InsideReference(Vec2 output) const noexcept { return _viewport.Contains(output); }

private:
    float _scale = 1.0f;
    Rect _viewport;
};

} // namespace Engine::Render
