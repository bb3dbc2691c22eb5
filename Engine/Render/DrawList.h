#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/Rect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render
{

// The outline of a filled shape. Picture draws an image file tinted by the colour.
enum class Shape
{
    Rectangle,
    RoundedRectangle,
    Circle,
    Picture,
};

enum class HorizontalAlignment
{
    Left,
    Center,
    Right,
};

enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom,
};

// The typeface of a text: the regular or the bold cut of the game's font.
enum class FontStyle
{
    Regular,
    Bold,
};

enum class DrawKind
{
    Shape,
    Text,
};

// One thing a player sees, in reference units (1080 x 1920, origin top-left, y down).
// `color` already carries every opacity that applies to it.
struct DrawItem
{
    DrawKind kind = DrawKind::Shape;
    Rect rect;
    Color color;

    Shape shape = Shape::Rectangle;
    float cornerRadius = 0.0f; // RoundedRectangle only
    std::string picture;       // Picture only: a path below the content folder

    std::string text; // Text only: lines separated by '\n', wrapped to the rectangle's width
    float fontSize = 0.0f;
    FontStyle font = FontStyle::Regular;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;

    // The scene object that produced the item: its name for readers, an identity for lookups.
    std::string sourceName;
    std::uint64_t sourceId = 0;

    // Every field alike: two equal items draw the same pixels.
    bool operator==(const DrawItem&) const = default;
};

// A frame's items, back to front.
class DrawList
{
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    void Clear() noexcept { _items.clear(); }
    DrawItem& Add(DrawItem item);

    const std::vector<DrawItem>& Items() const noexcept { return _items; }
    std::size_t Size() const noexcept { return _items.size(); }
    bool Empty() const noexcept { return _items.empty(); }

    // The strings of every text item, back to front.
    std::vector<std::string> Texts() const;
    bool ContainsText(std::string_view text) const;

    // Whether an object of this identity or name drew anything.
    bool Shows(std::uint64_t sourceId) const;
    bool ShowsNamed(std::string_view sourceName) const;

    // The front-most item drawn by that object, or nullptr.
    const DrawItem* FindBySource(std::uint64_t sourceId) const;
    const DrawItem* FindByName(std::string_view sourceName) const;

    // The same items in the same order: the same picture.
    bool operator==(const DrawList&) const = default;

private:
    std::vector<DrawItem> _items;
};

} // namespace Engine::Render
