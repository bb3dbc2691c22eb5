#pragma once

#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game::Infrastructure::Layout
{

// What a node must carry to be referred to as a T: any node for an object or its transform, else the
// widget or component of that type, by the name the layout gives it.
template <class T> std::string KindOf()
{
    if constexpr (std::is_same_v<T, Engine::GameObject> || std::is_same_v<T, Engine::Transform>)
        return "Object";
    else if constexpr (std::is_same_v<T, Engine::Ui::SpriteRenderer>)
        return "Sprite";
    else
    {
        const std::string name = Engine::TypeName<T>();
        const std::size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
}

// One object of the tree that a component refers to: read and checked with the component, resolved to
// the built object's T once the tree is built. Every reference a component holds is read through here.
template <class T> class LayoutPart
{
public:
    // The path at `key`, which must name a node carrying a T within `reach` of the holder.
    static LayoutPart Read(const Data::Settings::JsonNode& spec, const LayoutScope& scope, std::string_view key,
                           Reach reach = Reach::Any)
    {
        return LayoutPart(scope.Find(spec, key, KindOf<T>(), reach));
    }

    // Each path of the array at `key`, read as Read does.
    static std::vector<LayoutPart> ReadAll(const Data::Settings::JsonNode& spec, const LayoutScope& scope,
                                           std::string_view key, Reach reach = Reach::Any)
    {
        std::vector<LayoutPart> parts;
        for (const LayoutNode* node : scope.FindAll(spec, key, KindOf<T>(), reach))
            parts.push_back(LayoutPart(*node));
        return parts;
    }

    const LayoutNode& Node() const noexcept { return *_node; }

    // The T on the object built for the node.
    T& In(const BuildContext& context) const
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return context.ObjectOf(*_node);
        else if constexpr (std::is_same_v<T, Engine::Transform>)
            return context.ObjectOf(*_node).GetTransform();
        else
            return context.Get<T>(*_node);
    }

    // Handles to the T of each part.
    static std::vector<Engine::Ref<T>> RefsIn(const BuildContext& context, const std::vector<LayoutPart>& parts)
    {
        std::vector<Engine::Ref<T>> refs;
        for (const LayoutPart& part : parts)
            refs.emplace_back(part.In(context));
        return refs;
    }

private:
    explicit LayoutPart(const LayoutNode& node) : _node(&node) {}

    const LayoutNode* _node;
};

} // namespace Game::Infrastructure::Layout
