#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"

#include <algorithm>

namespace Game::Infrastructure::Layout
{

bool LayoutNode::Has(const std::string& kind) const
{
    if (kind == "Object" || kind == "Transform")
        return true;
    if (kind == "Image")
        return image.has_value();
    if (kind == "Text")
        return text.has_value();
    if (kind == "Sprite")
        return sprite.has_value();
    if (kind == "Collider")
        return collider.has_value();
    if (kind == "Toggle")
        return toggle.has_value();
    if (kind == "Button")
        return button;
    if (kind == "CanvasGroup")
        return canvasGroup.has_value();
    if (kind == "Canvas")
        return canvasSortOrder.has_value();
    if (kind == "MoveAnimation")
        return move.has_value();
    return std::find(componentTypes.begin(), componentTypes.end(), kind) != componentTypes.end();
}

} // namespace Game::Infrastructure::Layout
