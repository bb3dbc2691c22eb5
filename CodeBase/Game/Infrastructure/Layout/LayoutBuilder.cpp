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
    BuildContext context;
    MakeObjects(node, object, context);
    AttachComponents(node, context);
    for (std::size_t i = 0; i < context._deferred.size(); ++i)
        context._deferred[i]();
    ApplyActivation(node, context);
}

void LayoutBuilder::MakeObjects(const LayoutNode& node, Engine::GameObject& object, BuildContext& context)
{
    context._objects[&node] = Engine::Ref<Engine::GameObject>(object);
    object.SetName(node.name);
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({node.position.x, node.position.y, 0.0f});
    transform.SetSize(node.size);
    transform.SetAnchor(node.anchor);
    transform.SetLocalScale({node.scale.x, node.scale.y, 1.0f});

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

    for (const auto& child : node.children)
    {
        Engine::GameObject& childObject = Engine::GameObject::Create(child->name);
        childObject.GetTransform().SetParent(&transform);
        MakeObjects(*child, childObject, context);
    }

    // After the children exist, so that a child can be the toggle's graphic.
    if (node.toggle)
    {
        auto& toggle = object.AddComponent<Engine::Ui::Toggle>();
        toggle.SetIsOnWithoutNotify(node.toggle->isOn);
        if (node.toggle->graphic)
        {
            Engine::GameObject& graphicObject = context.ObjectOf(*node.toggle->graphic);
            Engine::Ui::Graphic* graphic = graphicObject.GetComponent<Engine::Ui::Graphic>();
            toggle.SetGraphic(graphic);
        }
    }
}

void LayoutBuilder::AttachComponents(const LayoutNode& node, const BuildContext& context)
{
    for (const auto& child : node.children)
        AttachComponents(*child, context);
    Engine::GameObject& object = context.ObjectOf(node);
    for (const Attach& attach : node.components)
        attach(object, context);
}

void LayoutBuilder::ApplyActivation(const LayoutNode& node, const BuildContext& context)
{
    for (const auto& child : node.children)
        ApplyActivation(*child, context);
    if (!node.active)
        context.ObjectOf(node).SetActive(false);
}

} // namespace Game::Infrastructure::Layout
