/*
 * Turns a tree of layout nodes into scene objects in several passes over the same nodes. A
 * BuildContext local to one BuildInto call maps each node's address to its object: the first pass
 * fills the map, and the later passes, the attach functions and the deferred links look objects up
 * in it. Build only makes and parents the root, then leaves the rest to BuildInto.
 */
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/BoxCollider2D.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/SpriteRenderer.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/Toggle.h"

namespace Game::Infrastructure::Layout
{

Engine::GameObject& BuildContext::ObjectOf(const LayoutNode& node) const
{
    // The key is the node's address, not its name, so nodes that share a name stay apart and a
    // copy of a node would not be found.
    const auto found = _objects.find(&node);
    if (found == _objects.end() || !found->second)
        throw Engine::InvalidOperationError("The object \"" + node.name + "\" was not built with this tree");
    return *found->second;
}

Engine::GameObject& LayoutBuilder::Build(const LayoutNode& node, Engine::Transform* parent)
{
    Engine::GameObject& object = Engine::GameObject::Create(node.name);
    if (parent)
        object.GetTransform().SetParent(parent);
    BuildInto(node, object);
    return object;
}

void LayoutBuilder::BuildInto(const LayoutNode& node, Engine::GameObject& object)
{
    // Lives only for this call. Attach functions receive it by reference and must not keep that
    // reference for later.
    BuildContext context;
    node.Walk(
        [&](const LayoutNode& part)
        {
            // The root's object comes from the caller, so it is filled in but not parented here;
            // this is what lets an existing object keep its place.
            if (&part == &node)
            {
                MakeObject(part, object, context);
                return;
            }
            Engine::GameObject& made = Engine::GameObject::Create(part.name);
            // Walk enters a parent before its children, so the parent's object is already in the
            // context.
            made.GetTransform().SetParent(&context.ObjectOf(*part.parent).GetTransform());
            MakeObject(part, made, context);
        });
    // Once every object of the tree exists, so that a reference may name any of them.
    node.Walk([&](const LayoutNode& part) { AttachToggle(part, context); });
    // With no `enter` and only a `leave`, children come before their parents: for a root holding
    // A, which holds B, the order is B, A, root. A component can thus rely on those below it being
    // attached already.
    node.Walk({},
              [&](const LayoutNode& part)
              {
                  Engine::GameObject& built = context.ObjectOf(part);
                  for (const Attach& attach : part.components)
                      attach(built, context);
              });
    // Links run in the order they were deferred, after the last attach function and before any
    // object is switched off.
    for (std::size_t i = 0; i < context._deferred.size(); ++i)
        context._deferred[i]();
    // Switching objects off waits until here, so that components are attached and linked before
    // the authored inactive state is applied.
    node.Walk({},
              [&](const LayoutNode& part)
              {
                  if (!part.active)
                      context.ObjectOf(part).SetActive(false);
              });
}

void LayoutBuilder::MakeObject(const LayoutNode& node, Engine::GameObject& object, BuildContext& context)
{
    // Recorded before anything else, since the node's children and the later passes find the
    // object through this entry.
    context._objects[&node] = Engine::Ref<Engine::GameObject>(object);
    // Matters for an object passed in to BuildInto, which may bear another name; one just created
    // from the node has this name already.
    object.SetName(node.name);
    Engine::Transform& transform = object.GetTransform();
    // Layout data is two-dimensional: a position of (30, -20) becomes (30, -20, 0), and the z
    // scale stays 1.
    transform.SetLocalPosition({node.position.x, node.position.y, 0.0f});
    transform.SetSize(node.size);
    transform.SetAnchor(node.anchor);
    transform.SetLocalScale({node.scale.x, node.scale.y, 1.0f});

    // Tests whether an order was authored, not its value, so a sort order of 0 still adds a
    // canvas.
    if (node.canvasSortOrder)
        object.AddComponent<Engine::Ui::Canvas>().SetSortOrder(*node.canvasSortOrder);
    if (node.canvasGroup)
    {
        auto& group = object.AddComponent<Engine::Ui::CanvasGroup>();
        group.SetAlpha(node.canvasGroup->alpha);
        group.SetInteractable(node.canvasGroup->interactable);
        group.SetBlocksRaycasts(node.canvasGroup->blocksRaycasts);
    }
    if (node.image)
    {
        auto& image = object.AddComponent<Engine::Ui::Image>();
        image.SetShape(node.image->shape);
        image.SetColor(node.image->color);
        image.SetCornerRadius(node.image->cornerRadius);
        image.SetRaycastTarget(node.image->raycastTarget);
    }
    if (node.text)
    {
        auto& text = object.AddComponent<Engine::Ui::Text>();
        text.SetText(node.text->text);
        text.SetFontSize(node.text->fontSize);
        text.SetFont(node.text->font);
        text.SetColor(node.text->color);
        text.SetAlignment(node.text->horizontal, node.text->vertical);
        text.SetRaycastTarget(node.text->raycastTarget);
    }
    if (node.sprite)
    {
        auto& sprite = object.AddComponent<Engine::Ui::SpriteRenderer>();
        sprite.SetShape(node.sprite->shape);
        sprite.SetColor(node.sprite->color);
        sprite.SetSize(node.sprite->size);
        sprite.SetCornerRadius(node.sprite->cornerRadius);
        sprite.SetSortingOrder(node.sprite->sortingOrder);
    }
    if (node.collider)
    {
        auto& collider = object.AddComponent<Engine::Ui::BoxCollider2D>();
        collider.SetSize(node.collider->size);
        collider.SetOffset(node.collider->offset);
    }
    if (node.button)
        object.AddComponent<Engine::Ui::Button>();
    if (node.move)
        object.AddComponent<Elements::AnimationElements::MoveAnimation>().Setup(node.move->duration,
                                                                                node.move->delay);
}

void LayoutBuilder::AttachToggle(const LayoutNode& node, const BuildContext& context)
{
    if (!node.toggle)
        return;
    auto& toggle = context.ObjectOf(node).AddComponent<Engine::Ui::Toggle>();
    // Sets the authored starting value without raising a change notification, as nobody has
    // switched the toggle.
    toggle.SetIsOnWithoutNotify(node.toggle->isOn);
    // The graphic is optional. Its widget was added in the first pass, so it is found even when
    // its node comes after the toggle's.
    if (node.toggle->graphic)
        toggle.SetGraphic(context.ObjectOf(*node.toggle->graphic).GetComponent<Engine::Ui::Graphic>());
}

} // namespace Game::Infrastructure::Layout
