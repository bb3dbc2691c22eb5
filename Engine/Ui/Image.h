#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Shaped.h"

namespace Engine::Ui
{

// A filled shape on a screen: rectangle, rounded rectangle, circle (the largest that fits the
// rectangle) or a picture tinted by the colour.
class Image final : public Shaped<Graphic>
{
public:
    void Describe(Render::DrawItem& item) const override { DescribeShape(item, 1.0f); }
};

} // namespace Engine::Ui
