/*
 * Turns a JSON description into a tree of LayoutNode objects in two passes. ReadStructure recurses
 * through the nodes, checks and copies their plain fields and queues one Pending entry per node.
 * Read then works through that queue, once every node exists, resolving paths through LayoutScope
 * and running the registered component parsers. A component type must be registered before a tree
 * that uses it is read, because the first pass already rejects unknown types. Broken input leaves
 * through JsonNode::Fail, which does not return, so the code after a check relies on the check
 * having held.
 */
#include "CodeBase/Game/Infrastructure/Layout/LayoutReader.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace Game::Infrastructure::Layout
{

using Data::Settings::JsonNode;
using Engine::Render::HorizontalAlignment;
using Engine::Render::Shape;
using Engine::Render::VerticalAlignment;

namespace
{

// ReadStructure rejects a key outside this list, so a new property has to be added here as well as
// read there, or layouts that use it fail.
constexpr const char* NODE_KEYS[] = {"Name",   "Position",    "Size",  "Anchor",     "Scale",   "Active",
                                     "Canvas", "CanvasGroup", "Image", "Text",       "Sprite",  "Collider",
                                     "Toggle", "Button",      "Move",  "Components", "Children"};

// Limits a move's Duration and its Delay separately, so the two together may last up to 20
// seconds.
constexpr float MAX_SECONDS = 10.0f;

// Gives 0 to 15, or -1 for any other character, which ReadColor tests before it combines two
// digits. Both cases count: 'f' and 'F' give 15.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the detour through unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A missing Shape means a rectangle, but a present one must match exactly, case included: "circle"
// fails.
Shape ReadShape(const JsonNode& node)
{
    if (!node.Has("Shape"))
        return Shape::Rectangle;
    const std::string name = node.Text("Shape");
    if (name == "Rectangle")
        return Shape::Rectangle;
    if (name == "RoundedRectangle")
        return Shape::RoundedRectangle;
    if (name == "Circle")
        return Shape::Circle;
    node.Fail("Shape",
              "expected one of \"Rectangle\", \"RoundedRectangle\", \"Circle\", found \"" + name + "\"");
}

// The fallback stands in only for a missing key; a present value is always read, so it is never
// silently replaced by the default.
float OptionalFloat(const JsonNode& node, std::string_view key, float fallback)
{
    return node.Has(key) ? node.Float(key) : fallback;
}

bool OptionalBool(const JsonNode& node, std::string_view key, bool fallback)
{
    return node.Has(key) ? node.Bool(key) : fallback;
}

// Hands the value back so that the check can wrap a read inside an assignment. Zero passes.
float NotNegative(const JsonNode& node, std::string_view key, float value)
{
    if (value < 0.0f)
        node.Fail(key, "must not be negative, is " + std::to_string(value));
    return value;
}

// A moment of an animation: longer ones would leave what moves standing where it was.
float Seconds(const JsonNode& node, std::string_view key, float value)
{
    // The sign is checked first, then the upper limit: 0 and 10 pass, 10.5 fails.
    NotNegative(node, key, value);
    if (value > MAX_SECONDS)
        node.Fail(key, "must be at most " + std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds, is " +
                           std::to_string(value));
    return value;
}

// Color is the one field read without a default. An image catches taps unless the layout says
// otherwise.
ImageSpec ReadImage(const JsonNode& node)
{
    ImageSpec image;
    image.shape = ReadShape(node);
    image.color = ReadColor(node, "Color");
    image.cornerRadius = NotNegative(node, "CornerRadius", OptionalFloat(node, "CornerRadius", 0.0f));
    image.raycastTarget = OptionalBool(node, "RaycastTarget", true);
    return image;
}

TextSpec ReadText(const JsonNode& node)
{
    TextSpec text;
    text.text = node.Has("Text") ? node.Text("Text") : std::string();
    // Falls back to the size that TextSpec starts with, so the default lives in one place and
    // still goes through the range check below.
    text.fontSize = OptionalFloat(node, "FontSize", text.fontSize);
    // No glyph is taller than the screen; the renderer cannot open a font much larger than that.
    constexpr float MAX_FONT_SIZE = Engine::Render::DrawList::REFERENCE_HEIGHT;
    // Written as a negated range so that NaN, for which both comparisons are false, fails too.
    if (!(text.fontSize > 0.0f && text.fontSize <= MAX_FONT_SIZE))
        node.Fail("FontSize", "must be above 0 and at most " +
                                  std::to_string(static_cast<int>(MAX_FONT_SIZE)) +
                                  " (the reference height), is " + std::to_string(text.fontSize));
    text.color = ReadColor(node, "Color");
    // "Regular", and "Center" and "Middle" further down, assign nothing: they keep what TextSpec
    // starts with, just as a missing key does.
    if (node.Has("Font"))
    {
        const std::string font = node.Text("Font");
        if (font == "Bold")
            text.font = Engine::Render::FontStyle::Bold;
        else if (font != "Regular")
            node.Fail("Font", "expected one of \"Regular\", \"Bold\", found \"" + font + "\"");
    }
    if (node.Has("Align"))
    {
        const std::string align = node.Text("Align");
        if (align == "Left")
            text.horizontal = HorizontalAlignment::Left;
        else if (align == "Right")
            text.horizontal = HorizontalAlignment::Right;
        else if (align != "Center")
            node.Fail("Align", "expected one of \"Left\", \"Center\", \"Right\", found \"" + align + "\"");
    }
    if (node.Has("VerticalAlign"))
    {
        const std::string align = node.Text("VerticalAlign");
        if (align == "Top")
            text.vertical = VerticalAlignment::Top;
        else if (align == "Bottom")
            text.vertical = VerticalAlignment::Bottom;
        else if (align != "Middle")
            node.Fail("VerticalAlign",
                      "expected one of \"Top\", \"Middle\", \"Bottom\", found \"" + align + "\"");
    }
    // Unlike an image, a text lets taps through by default, so a label laid over a control does
    // not take its taps.
    text.raycastTarget = OptionalBool(node, "RaycastTarget", false);
    return text;
}

// A sprite carries its own required Size, apart from the Size of the node it sits on.
SpriteSpec ReadSprite(const JsonNode& node)
{
    SpriteSpec sprite;
    sprite.shape = ReadShape(node);
    sprite.color = ReadColor(node, "Color");
    sprite.size = ReadVec2(node, "Size");
    sprite.cornerRadius = NotNegative(node, "CornerRadius", OptionalFloat(node, "CornerRadius", 0.0f));
    sprite.sortingOrder = node.Has("SortingOrder") ? node.Integer<int>("SortingOrder") : 0;
    return sprite;
}

} // namespace

// Alpha starts at 255, so the six-digit form is opaque. For example, "#FF8000" gives the channels
// 255, 128, 0 and 255, which become 1, about 0.5, 0 and 1.
Engine::Color ReadColor(const JsonNode& node, std::string_view key)
{
    const std::string text = node.Text(key);
    // A length of 7 or 9 leaves an even number of digits after the '#', which keeps text[i + 1] in
    // the loop within the string.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    int channels[4] = {0, 0, 0, 255};
    bool valid = shaped;
    for (std::size_t i = 1; valid && i < text.size(); i += 2)
    {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        valid = high >= 0 && low >= 0;
        // The positions 1, 3, 5 and 7 map to the channels 0 to 3. The digits "80" give 8 * 16 + 0
        // = 128.
        if (valid)
            channels[(i - 1) / 2] = high * 16 + low;
    }
    if (!valid)
        node.Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    return Engine::Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                         channels[3] / 255.0f};
}

Engine::Vec2 ReadVec2(const JsonNode& node, std::string_view key)
{
    const std::vector<float> numbers = node.Floats(key);
    if (numbers.size() != 2)
        node.Fail(key, "expected [x, y], found " + std::to_string(numbers.size()) + " numbers");
    return {numbers[0], numbers[1]};
}

std::vector<Engine::Vec2> ReadVec2List(const JsonNode& node, std::string_view key)
{
    return ReadEach<Engine::Vec2>(node, key, ReadVec2);
}

// Follows the path part by part from the owner and gives null as soon as a name has no match or
// ".." climbs above the root. Empty parts are skipped, so "Panel//Close" equals "Panel/Close", an
// empty path names the owner, and a leading slash does not jump to the root.
const LayoutNode* LayoutScope::Walk(const std::string& path) const
{
    const LayoutNode* node = &_owner;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
    {
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
        {
            node = node->parent;
            if (!node)
                return nullptr;
            continue;
        }
        const LayoutNode* next = nullptr;
        // Only direct children are searched. Going on after a match changes nothing, because
        // ReadStructure refuses siblings with equal names.
        for (const auto& child : node->children)
            if (child->name == part)
                next = child.get();
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

// Tests existence, then kind, then reach, and reports the first rule broken. The field comes in as
// text of its own so that FindAll can name a single array element, such as "Key[2]".
const LayoutNode& LayoutScope::Check(const JsonNode& spec, const std::string& field, const std::string& path,
                                     const std::string& kind, Reach reach) const
{
    const LayoutNode* node = Walk(path);
    if (!node)
        spec.Fail(field, "names no object: \"" + path + "\" is not below \"" + _owner.name + "\"");
    if (!node->Has(kind))
        spec.Fail(field, "must name an object with a " + kind + ": \"" + path + "\" has none");
    // The owner is ruled out by address, so "." fails here; a parent or a sibling fails because
    // the owner does not contain it.
    if (reach == Reach::Below && (node == &_owner || !_owner.Contains(*node)))
        spec.Fail(field, "must name an object strictly below \"" + _owner.name +
                             "\", a part that it shows and hides: \"" + path + "\" is not below it");
    return *node;
}

const LayoutNode& LayoutScope::Find(const JsonNode& spec, std::string_view key, const std::string& kind,
                                    Reach reach) const
{
    return Check(spec, std::string(key), spec.Text(key), kind, reach);
}

// Keeps the order of the array, and a repeated path gives a repeated pointer. No pointer is null,
// since Check fails first; they point into the tree and are valid only while it lives.
std::vector<const LayoutNode*> LayoutScope::FindAll(const JsonNode& spec, std::string_view key,
                                                    const std::string& kind, Reach reach) const
{
    std::vector<const LayoutNode*> nodes;
    const std::vector<std::string> paths = spec.Texts(key);
    for (std::size_t i = 0; i < paths.size(); ++i)
        nodes.push_back(&Check(spec, std::string(key) + "[" + std::to_string(i) + "]", paths[i], kind, reach));
    return nodes;
}

// Registering a type name again replaces the earlier parser.
void LayoutReader::Register(std::string type, ComponentParser parser)
{
    _parsers[std::move(type)] = std::move(parser);
}

// The returned root owns the whole tree. What the parsers return may keep pointers to its nodes,
// so the tree has to outlive its use in building.
std::unique_ptr<LayoutNode> LayoutReader::Read(const JsonNode& node) const
{
    std::vector<Pending> pending;
    std::unique_ptr<LayoutNode> root = ReadStructure(node, nullptr, 1, pending);
    // References are resolved once the whole tree is known.
    for (Pending& entry : pending)
    {
        const LayoutScope scope(*entry.node);
        // ReadStructure fills the node's toggle whenever it fills the entry's, so the dereference
        // holds. "Object" accepts any node, the toggle's own included.
        if (entry.toggle && entry.toggle->Has("Graphic"))
            entry.node->toggle->graphic = &scope.Find(*entry.toggle, "Graphic", "Object");
        for (const JsonNode& component : entry.components)
        {
            const std::string type = component.Text("Type");
            // The lookup needs no test for a missing parser, because the first pass queued only
            // registered types. Results are appended in the order of componentTypes, so equal
            // indices belong to the same component.
            entry.node->components.push_back(_parsers.find(type)->second(component, scope));
        }
    }
    return root;
}

std::unique_ptr<LayoutNode> LayoutReader::ReadStructure(const JsonNode& node, const LayoutNode* parent, int depth,
                                                        std::vector<Pending>& pending) const
{
    // The node lives on the heap from the start, so its address stays the same when the pointer is
    // returned. The children's parent links and the Pending entry depend on that.
    auto result = std::make_unique<LayoutNode>();
    LayoutNode& spec = *result;
    spec.parent = parent;
    // Kept so that checks made after reading, such as the one for the screen's bounds, can still
    // name the place in the layout.
    spec.field = node.Path();
    // Keys are checked before values are read, so a misspelt "Postion" fails instead of quietly
    // leaving the default position.
    for (const auto& [key, value] : node.Value().items())
    {
        bool known = false;
        for (const char* allowed : NODE_KEYS)
            known = known || key == allowed;
        if (!known)
            node.Fail(key, "is not a property of an object");
    }
    spec.name = node.Text("Name");
    // Walk gives '/', "." and ".." a meaning and skips empty parts, so a child with such a name
    // could not be reached by a path.
    if (spec.name.empty() || spec.name.find('/') != std::string::npos || spec.name == "." ||
        spec.name == "..")
        node.Fail("Name", "must be a name without '/', not empty, \".\" or \"..\"");
    if (node.Has("Position"))
        spec.position = ReadVec2(node, "Position");
    if (node.Has("Size"))
        spec.size = ReadVec2(node, "Size");
    if (node.Has("Anchor"))
        spec.anchor = ReadVec2(node, "Anchor");
    if (node.Has("Scale"))
        spec.scale = ReadVec2(node, "Scale");
    spec.active = OptionalBool(node, "Active", true);
    if (node.Has("Canvas"))
        spec.canvasSortOrder = node.Object("Canvas").Integer<int>("SortOrder");
    if (node.Has("CanvasGroup"))
    {
        // An empty CanvasGroup object still gives the node a group, opaque and interactive,
        // whereas leaving the key out gives it none.
        const JsonNode group = node.Object("CanvasGroup");
        Engine::Ui::GroupState state;
        state.alpha = OptionalFloat(group, "Alpha", 1.0f);
        state.interactable = OptionalBool(group, "Interactable", true);
        state.blocksRaycasts = OptionalBool(group, "BlocksRaycasts", true);
        spec.canvasGroup = state;
    }
    if (node.Has("Image"))
        spec.image = ReadImage(node.Object("Image"));
    if (node.Has("Text"))
        spec.text = ReadText(node.Object("Text"));
    if (node.Has("Sprite"))
        spec.sprite = ReadSprite(node.Object("Sprite"));
    if (node.Has("Collider"))
    {
        const JsonNode collider = node.Object("Collider");
        spec.collider = ColliderSpec{ReadVec2(collider, "Size"),
                                     collider.Has("Offset") ? ReadVec2(collider, "Offset") : Engine::Vec2{}};
    }
    spec.button = OptionalBool(node, "Button", false);
    if (node.Has("Move"))
    {
        const JsonNode move = node.Object("Move");
        spec.move = MoveSpec{Seconds(move, "Duration", move.Float("Duration")),
                             Seconds(move, "Delay", OptionalFloat(move, "Delay", 0.0f))};
    }

    // A button a player cannot tap is no button: the pointer reaches an object through a graphic of its
    // own that is a raycast target, over the object's size.
    const bool caught = (spec.image && spec.image->raycastTarget) || (spec.text && spec.text->raycastTarget);
    // Has to come after Size, Image and Text are read, as it draws on all three. A button with
    // only a text fails unless that text sets RaycastTarget to true.
    if (spec.button && !(caught && spec.size.x > 0.0f && spec.size.y > 0.0f))
        node.Fail("Button", "needs a Size above 0 and an Image or a Text that is a raycast target on its object, "
                            "or no tap reaches it");

    Pending entry{&spec, {}, std::nullopt};
    if (node.Has("Toggle"))
    {
        const JsonNode toggle = node.Object("Toggle");
        // The graphic may name a child that has not been read yet, so it stays null until Read
        // resolves it, and for good if no Graphic is given.
        spec.toggle = ToggleSpec{OptionalBool(toggle, "IsOn", false), nullptr};
        entry.toggle.emplace(toggle);
    }
    if (node.Has("Components"))
    {
        for (const JsonNode& component : node.Objects("Components"))
        {
            const std::string type = component.Text("Type");
            if (_parsers.find(type) == _parsers.end())
            {
                std::string known;
                for (const auto& [name, parser] : _parsers)
                    known += (known.empty() ? "" : ", ") + name;
                component.Fail("Type", "names no component type: \"" + type + "\" (known: " + known + ")");
            }
            // The object's components are looked up by type: a second one would be left unset.
            const auto twin = std::find(spec.componentTypes.begin(), spec.componentTypes.end(), type);
            // The distance from the beginning is the index of the earlier component, which the
            // message quotes.
            if (twin != spec.componentTypes.end())
                component.Fail("Type", "repeats the type of Components[" +
                                           std::to_string(twin - spec.componentTypes.begin()) +
                                           "]: an object holds one component of a type");
            // Recorded in the first pass, so the types on every node are known before Read runs
            // any parser.
            spec.componentTypes.push_back(type);
            entry.components.push_back(component);
        }
    }
    // Queued before the children are read, so parsers run for a parent first and then for its
    // children in file order.
    pending.push_back(std::move(entry));

    if (node.Has("Children"))
    {
        std::set<std::string> names;
        const std::vector<JsonNode> children = node.Objects("Children");
        // The root counts as level 1. A node at the deepest level may exist, and may even have an
        // empty Children array, but no child. This also bounds the recursion.
        if (!children.empty() && depth >= LayoutNode::MAX_DEPTH)
            node.Fail("Children", "nests objects deeper than " + std::to_string(LayoutNode::MAX_DEPTH) +
                                      " levels, the most a layout may");
        for (const JsonNode& child : children)
        {
            spec.children.push_back(ReadStructure(child, &spec, depth + 1, pending));
            // Tested once the child has been read, when its name is known to be valid. Equal names
            // are refused only among siblings; elsewhere in the tree they may repeat.
            if (!names.insert(spec.children.back()->name).second)
                child.Fail("Name", "repeats the name of a sibling, \"" + spec.children.back()->name + "\"");
        }
    }
    return result;
}

} // namespace Game::Infrastructure::Layout
