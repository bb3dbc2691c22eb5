#include "Engine/Render/Letterbox.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine::Render
{

Letterbox::Letterbox(float outputWidth, float outputHeight, float referenceWidth, float referenceHeight)
{
    if (!(referenceWidth > 0.0f) || !(referenceHeight > 0.0f))
        throw std::invalid_argument("Letterbox: the reference size must be positive, got " +
                                    std::to_string(referenceWidth) + " x " + std::to_string(referenceHeight));
    // A minimised window reports 0 x 0; everything then maps to one point and nothing is lost.
    outputWidth = std::max(outputWidth, 0.0f);
    outputHeight = std::max(outputHeight, 0.0f);
    _scale = std::min(outputWidth / referenceWidth, outputHeight / referenceHeight);
    const float width = referenceWidth * _scale;
    const float height = referenceHeight * _scale;
    _viewport = {(outputWidth - width) * 0.5f, (outputHeight - height) * 0.5f, width, height};
}

Vec2 Letterbox::ToOutput(Vec2 reference) const noexcept
{
    return {_viewport.x + reference.x * _scale, _viewport.y + reference.y * _scale};
}

Rect Letterbox::ToOutput(const Rect& reference) const noexcept
{
    const Vec2 origin = ToOutput(Vec2{reference.x, reference.y});
    return {origin.x, origin.y, reference.width * _scale, reference.height * _scale};
}

Vec2 Letterbox::ToReference(Vec2 output) const noexcept
{
    if (_scale <= 0.0f)
        return {};
    return {(output.x - _viewport.x) / _scale, (output.y - _viewport.y) / _scale};
}

} // namespace Engine::Render
