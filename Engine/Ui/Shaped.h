#pragma once

#include "Engine/Render/DrawList.h"

#include <string>
#include <utility>

namespace Engine::Ui
{

// The outline and picture of a filled shape, shared by screen images and world sprites.
template <class Base> class Shaped : public Base
{
public:
    Render::Shape Shape() const noexcept { return _shape; }
    void SetShape(Render::Shape shape) noexcept { _shape = shape; }

    // The corner radius of a rounded rectangle, in the object's own units.
    float CornerRadius() const noexcept { return _cornerRadius; }
    void SetCornerRadius(float radius) noexcept { _cornerRadius = radius; }

    // A picture file below the content folder; setting one makes the shape a picture.
    const std::string& Picture() const noexcept { return _picture; }
    void SetPicture(std::string path)
    {
        _picture = std::move(path);
        _shape = Render::Shape::Picture;
    }

protected:
    // Fills the shape part of a draw item; `unitScale` converts the object's units to reference units.
    void DescribeShape(Render::DrawItem& item, float unitScale) const
    {
        item.kind = Render::DrawKind::Shape;
        item.shape = _shape;
        item.cornerRadius = _cornerRadius * unitScale;
        if (_shape == Render::Shape::Picture)
            item.picture = _picture;
    }

private:
    Render::Shape _shape = Render::Shape::Rectangle;
    float _cornerRadius = 0.0f;
    std::string _picture;
};

} // namespace Engine::Ui
