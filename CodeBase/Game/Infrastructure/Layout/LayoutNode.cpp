/*
 * Frees, searches and walks layout trees with explicit stacks and parent links in place of
 * recursion, so a deep tree uses heap memory rather than call stack. Has is the odd one out: it
 * matches a kind name against the specs and component names of a single node.
 */
#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"

#include <algorithm>
#include <utility>

namespace Game::Infrastructure::Layout
{

LayoutNode::~LayoutNode()
{
    std::vector<std::unique_ptr<LayoutNode>> pending = std::move(children);
    while (!pending.empty())
    {
        std::unique_ptr<LayoutNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before `node` is destroyed at the end of this
        // turn, so its own destructor finds nothing left below it and nesting stops at one level.
        for (auto& child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

bool LayoutNode::Contains(const LayoutNode& node) const
{
    // Climbs from `node` towards the root, one step per level, so it depends on the parent links
    // being set.
    for (const LayoutNode* at = &node; at != nullptr; at = at->parent)
        if (at == this)
            return true;
    return false;
}

void LayoutNode::Walk(const std::function<void(const LayoutNode&)>& enter,
                      const std::function<void(const LayoutNode&)>& leave) const
{
    // Each entry: a node and how many of its children have been entered.
    std::vector<std::pair<const LayoutNode*, std::size_t>> stack{{this, 0}};
    if (enter)
        enter(*this);
    while (!stack.empty())
    {
        // Both names refer into the stack's top entry. `next` is advanced before emplace_back,
        // which may reallocate the stack and leave them dangling, so neither may be used after it.
        auto& [node, next] = stack.back();
        if (next < node->children.size())
        {
            const LayoutNode& child = *node->children[next++];
            if (enter)
                enter(child);
            stack.emplace_back(&child, 0);
            continue;
        }
        // For a root with children A and B, `enter` sees root, A, B and `leave` sees A, B, root.
        if (leave)
            leave(*node);
        stack.pop_back();
    }
}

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
    // Any other kind must match a component type name exactly; an unknown one gives false, not an
    // error.
    return std::find(componentTypes.begin(), componentTypes.end(), kind) != componentTypes.end();
}

} // namespace Game::Infrastructure::Layout
