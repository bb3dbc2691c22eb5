#pragma once

#include "CodeBase/Game/Data/Settings/JsonNode.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Infrastructure::Layout
{

// Where a reference may lead from the object that holds it.
enum class Reach
{
    Any,   // any object of the tree, the holder itself included (".")
    Below, // strictly below the holder: a part that it shows and hides, which must not take it along
};

// Resolves references between nodes of one tree, given as paths relative to the node that holds
// the reference: "." is the node itself, "Panel/Close" a child's child, ".." the parent.
class LayoutScope
{
public:
    explicit LayoutScope(const LayoutNode& owner) : _owner(owner) {}

    const LayoutNode& Owner() const noexcept { return _owner; }

    // The node that the path at `key` names; it must carry `kind` (a widget such as "Button" or
    // "Text", a component type, or "Object" for any node) and lie within `reach`. Fails naming the
    // file, field and rule.
    const LayoutNode& Find(const Data::Settings::JsonNode& spec, std::string_view key, const std::string& kind,
                           Reach reach = Reach::Any) const;
    // Each path of the array at `key`, resolved as Find does.
    std::vector<const LayoutNode*> FindAll(const Data::Settings::JsonNode& spec, std::string_view key,
                                           const std::string& kind, Reach reach = Reach::Any) const;

private:
    const LayoutNode* Walk(const std::string& path) const;
    const LayoutNode& Check(const Data::Settings::JsonNode& spec, const std::string& field,
                            const std::string& path, const std::string& kind, Reach reach) const;

    const LayoutNode& _owner;
};

// Reads a tree of authored scene objects from a layout file, at most LayoutNode::MAX_DEPTH deep. A node
// is an object with a "Name" and
// optional "Position", "Size", "Anchor", "Scale" ([x, y]), "Active", "Canvas" (sort order),
// "CanvasGroup", "Image", "Text", "Sprite", "Collider", "Toggle", "Button", "Move" (a move
// animation), "Components" (the game's component types, each with a "Type") and "Children".
// Everything is checked while reading: a broken node fails with Data::Settings::SettingsError.
class LayoutReader
{
public:
    // Reads one component of a registered type; returns how to attach it at build time.
    using ComponentParser =
        std::function<Attach(const Data::Settings::JsonNode& spec, const LayoutScope& scope)>;

    void Register(std::string type, ComponentParser parser);

    std::unique_ptr<LayoutNode> Read(const Data::Settings::JsonNode& node) const;

private:
    struct Pending
    {
        LayoutNode* node;
        std::vector<Data::Settings::JsonNode> components;
        std::optional<Data::Settings::JsonNode> toggle;
    };

    std::unique_ptr<LayoutNode> ReadStructure(const Data::Settings::JsonNode& node, const LayoutNode* parent,
                                              int depth, std::vector<Pending>& pending) const;

    std::map<std::string, ComponentParser, std::less<>> _parsers;
};

// "#RRGGBB" or "#RRGGBBAA" at `key`.
Engine::Color ReadColor(const Data::Settings::JsonNode& node, std::string_view key);
// [x, y] at `key`.
Engine::Vec2 ReadVec2(const Data::Settings::JsonNode& node, std::string_view key);
// An array of [x, y] at `key`.
std::vector<Engine::Vec2> ReadVec2List(const Data::Settings::JsonNode& node, std::string_view key);
// Reads each element of the array at `key` with `read(element, "value")`, where `element` holds the
// element as its one member, so that messages name it ("Slots[2]"). The elements must not nest
// (`read` expects a number, a text or an array of them).
template <class T, class Read>
std::vector<T> ReadEach(const Data::Settings::JsonNode& node, std::string_view key, Read read)
{
    const auto& array = node.Value().find(key);
    if (array == node.Value().end() || !array->is_array())
        node.Floats(key); // fails: missing, or not an array
    std::vector<T> values;
    for (std::size_t i = 0; i < array->size(); ++i)
    {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        const auto& value = (*array)[i];
        if (value.is_structured())
            for (const auto& member : value)
                if (member.is_structured())
                    node.Fail(field, "expected a number, a text or an array of them, found an " +
                                         std::string(value.type_name()) + " holding an " + member.type_name());
        // A shallow value, copied without deep recursion.
        const Data::Settings::JsonNode::Json wrapper = {{"value", value}};
        const Data::Settings::JsonNode element(wrapper, node.PathOf(field), node.File());
        try
        {
            values.push_back(read(element, "value"));
        }
        catch (const Data::Settings::SettingsError& error)
        {
            throw Data::Settings::SettingsError(error.File(), element.Path(), error.Rule());
        }
    }
    return values;
}

} // namespace Game::Infrastructure::Layout
