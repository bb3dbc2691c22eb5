#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// What a player judges on a drawn frame, measured on its draw list: the contrast of every text with
// what lies behind it, whether texts fit their labels on their lines, and whether texts and shapes
// keep their distance. Rectangles are in reference units (origin top-left, y down).
namespace EndToEnd::Measures
{

using Engine::Color;
using Engine::Vec2;
using Engine::Render::DrawItem;
using Engine::Render::DrawKind;
using Engine::Render::DrawList;
using Engine::Render::Rect;

// The face whose glyphs are the widest the game draws (titles and numbers are bold).
inline const char* const WIDEST_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Texts of this size and more are large: they need less contrast.
constexpr float LARGE_TEXT = 56.0f;
constexpr double TEXT_CONTRAST = 4.5;
constexpr double LARGE_TEXT_CONTRAST = 3.0;
// The least room between a text and a shape it does not sit on, and between two controls.
constexpr float MIN_GAP = 12.0f;

// WCAG relative luminance of an opaque sRGB colour.
inline double Luminance(Color c)
{
    const auto linear = [](double v)
    { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Contrast(Color a, Color b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` blended over an opaque `below`.
inline Color Over(Color top, Color below)
{
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
            1.0f};
}

inline float Right(const Rect& r)
{
    return r.x + r.width;
}
inline float Bottom(const Rect& r)
{
    return r.y + r.height;
}

inline bool Intersects(const Rect& a, const Rect& b)
{
    return a.x < Right(b) && b.x < Right(a) && a.y < Bottom(b) && b.y < Bottom(a);
}

inline bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

inline Rect Grown(const Rect& r, float by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The distance between two rectangles' edges (0 when they touch or overlap).
inline float Gap(const Rect& a, const Rect& b)
{
    const float dx = std::max({0.0f, b.x - Right(a), a.x - Right(b)});
    const float dy = std::max({0.0f, b.y - Bottom(a), a.y - Bottom(b)});
    return std::max(dx, dy);
}

inline std::string Describe(const Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

inline bool IsFullScreen(const DrawItem& item)
{
    return item.kind == DrawKind::Shape && item.rect.x <= 0 && item.rect.y <= 0 &&
           Right(item.rect) >= DrawList::REFERENCE_WIDTH && Bottom(item.rect) >= DrawList::REFERENCE_HEIGHT;
}

// Whether the filled shape covers the point: circles and rounded corners count as drawn.
inline bool Covers(const DrawItem& shape, Vec2 p)
{
    const Rect& r = shape.rect;
    if (!r.Contains(p))
        return false;
    using Engine::Render::Shape;
    if (shape.shape == Shape::Circle)
    {
        const float rx = r.width / 2;
        const float ry = r.height / 2;
        const float dx = (p.x - (r.x + rx)) / rx;
        const float dy = (p.y - (r.y + ry)) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }
    if (shape.shape == Shape::RoundedRectangle)
    {
        const float radius = std::min({shape.cornerRadius, r.width / 2, r.height / 2});
        const float cx = std::clamp(p.x, r.x + radius, Right(r) - radius);
        const float cy = std::clamp(p.y, r.y + radius, Bottom(r) - radius);
        return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= radius * radius;
    }
    return true;
}

// A convex shape covers a rectangle when it covers its corners.
inline bool CoversRect(const DrawItem& shape, const Rect& r)
{
    const float e = 0.01f;
    return Covers(shape, {r.x + e, r.y + e}) && Covers(shape, {Right(r) - e, r.y + e}) &&
           Covers(shape, {r.x + e, Bottom(r) - e}) && Covers(shape, {Right(r) - e, Bottom(r) - e});
}

// Text measures with SDL_ttf, at the sizes the renderer opens fonts at (one pixel per reference unit
// at the reference size).
class Fonts
{
public:
    explicit Fonts(std::string path = WIDEST_FONT) : _path(std::move(path))
    {
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    ~Fonts()
    {
        for (auto& [size, font] : _fonts)
            TTF_CloseFont(font);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    float Width(const std::string& line, float fontSize)
    {
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(&Font(fontSize), line.c_str(), &w, &h) != 0)
            throw std::runtime_error("cannot measure \"" + line + "\"");
        return static_cast<float>(w);
    }

    // The rows the line's glyphs ink, from the top of the line's box: {top, bottom}; {0, 0} for none.
    std::pair<float, float> InkRows(const std::string& line, float fontSize)
    {
        TTF_Font& font = Font(fontSize);
        const int ascent = TTF_FontAscent(&font);
        int top = 0;
        int bottom = 0;
        bool inked = false;
        for (const Uint32 code : CodePoints(line))
        {
            int minX = 0;
            int maxX = 0;
            int minY = 0;
            int maxY = 0;
            int advance = 0;
            if (TTF_GlyphMetrics32(&font, code, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= minY)
                continue;
            top = inked ? std::min(top, ascent - maxY) : ascent - maxY;
            bottom = inked ? std::max(bottom, ascent - minY) : ascent - minY;
            inked = true;
        }
        return {static_cast<float>(top), static_cast<float>(bottom)};
    }

    float LineSkip(float fontSize) { return static_cast<float>(TTF_FontLineSkip(&Font(fontSize))); }
    float Height(float fontSize) { return static_cast<float>(TTF_FontHeight(&Font(fontSize))); }
    float Ascent(float fontSize) { return static_cast<float>(TTF_FontAscent(&Font(fontSize))); }

private:
    static std::vector<Uint32> CodePoints(const std::string& text)
    {
        std::vector<Uint32> codes;
        for (std::size_t i = 0; i < text.size();)
        {
            const auto byte = static_cast<unsigned char>(text[i]);
            const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            Uint32 code = length == 1 ? byte : byte & (0x3F >> (length - 1));
            for (int k = 1; k < length && i + k < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            codes.push_back(code);
            i += static_cast<std::size_t>(length);
        }
        return codes;
    }

    TTF_Font& Font(float fontSize)
    {
        const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
        auto it = _fonts.find(size);
        if (it == _fonts.end())
        {
            TTF_Font* font = TTF_OpenFont(_path.c_str(), size);
            if (font == nullptr)
                throw std::runtime_error("cannot open " + _path + " (install fonts-dejavu-core)");
            it = _fonts.emplace(size, font).first;
        }
        return *it->second;
    }

    std::string _path;
    std::map<int, TTF_Font*> _fonts;
};

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line, '\n');)
        lines.push_back(line);
    return lines;
}

// Where a label's glyphs stand, as the renderer places them: each line as wide as its advances and
// aligned in the label's width, the block of lines aligned in the label's height, from the highest to
// the lowest row any glyph inks.
inline Rect TextExtent(const DrawItem& text, Fonts& fonts)
{
    using Engine::Render::HorizontalAlignment;
    using Engine::Render::VerticalAlignment;
    const std::vector<std::string> lines = Lines(text.text);
    const float skip = fonts.LineSkip(text.fontSize);
    const float blockHeight = skip * static_cast<float>(lines.size() - 1) + fonts.Height(text.fontSize);
    float top = text.rect.y;
    if (text.vertical == VerticalAlignment::Middle)
        top += (text.rect.height - blockHeight) / 2;
    else if (text.vertical == VerticalAlignment::Bottom)
        top += text.rect.height - blockHeight;
    float left = Right(text.rect);
    float right = text.rect.x;
    float inkTop = Bottom(text.rect);
    float inkBottom = text.rect.y;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const float width = fonts.Width(lines[i], text.fontSize);
        float x = text.rect.x;
        if (text.horizontal == HorizontalAlignment::Center)
            x += (text.rect.width - width) / 2;
        else if (text.horizontal == HorizontalAlignment::Right)
            x += text.rect.width - width;
        left = std::min(left, x);
        right = std::max(right, x + width);
        const auto [rowTop, rowBottom] = fonts.InkRows(lines[i], text.fontSize);
        const float lineTop = top + skip * static_cast<float>(i);
        inkTop = std::min(inkTop, lineTop + rowTop);
        inkBottom = std::max(inkBottom, lineTop + rowBottom);
    }
    return {left, inkTop, right - left, std::max(0.0f, inkBottom - inkTop)};
}

// Everything on the frame that a player would find hard to read or cramped, one line each.
//
// A text drawn below a full-screen shape (a popup's backdrop) is not judged. Otherwise its colour and
// the colour behind its middle are blended from the frame's background and every shape there, in draw
// order (a dimming shape drawn over the text dims both). Each line must fit the label's width. The
// text's glyphs must either lie on the shape behind them or keep MIN_GAP from every shape drawn between
// that shape and the text, and from every shape drawn over it; and they must not meet another text.
inline std::vector<std::string> JudgeTexts(const DrawList& frame, Color background, Fonts& fonts)
{
    std::vector<std::string> problems;
    const std::vector<DrawItem>& items = frame.Items();
    std::vector<std::pair<std::size_t, Rect>> judged;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& text = items[i];
        if (text.kind != DrawKind::Text)
            continue;
        bool underBackdrop = false;
        for (std::size_t j = i + 1; j < items.size(); ++j)
            underBackdrop = underBackdrop || IsFullScreen(items[j]);
        if (underBackdrop)
            continue;
        const std::string name = "\"" + text.text + "\" (" + text.sourceName + ")";

        for (const std::string& line : Lines(text.text))
            if (const float width = fonts.Width(line, text.fontSize); width > text.rect.width)
                problems.push_back(name + ": \"" + line + "\" is " + std::to_string(width) +
                                   " wide, its label " + std::to_string(text.rect.width));

        const Rect extent = TextExtent(text, fonts);
        const Vec2 middle = extent.Center();
        Color behind = background;
        std::size_t base = 0; // the shape the text sits on, if any
        bool onShape = false;
        for (std::size_t k = 0; k < i; ++k)
            if (items[k].kind == DrawKind::Shape && Covers(items[k], middle))
            {
                behind = Over(items[k].color, behind);
                if (CoversRect(items[k], extent))
                {
                    base = k;
                    onShape = true;
                }
            }
        Color ink = Over(text.color, behind);
        for (std::size_t k = i + 1; k < items.size(); ++k)
            if (items[k].kind == DrawKind::Shape && Covers(items[k], middle))
            {
                behind = Over(items[k].color, behind);
                ink = Over(items[k].color, ink);
            }
        const double needed = text.fontSize >= LARGE_TEXT ? LARGE_TEXT_CONTRAST : TEXT_CONTRAST;
        if (const double contrast = Contrast(ink, behind); contrast < needed)
            problems.push_back(name + ": contrast " + std::to_string(contrast) + ":1, needs " +
                               std::to_string(needed));

        for (std::size_t k = onShape ? base + 1 : 0; k < items.size(); ++k)
        {
            const DrawItem& shape = items[k];
            if (k == i || shape.kind != DrawKind::Shape || IsFullScreen(shape) || !(shape.color.a > 0.05f))
                continue;
            if (k < i && CoversRect(shape, extent))
                continue; // another shape under the text, as a background
            if (Intersects(Grown(extent, MIN_GAP), shape.rect))
                problems.push_back(name + " at " + Describe(extent) + " is " +
                                   std::to_string(Gap(extent, shape.rect)) + " from the shape " +
                                   shape.sourceName + " at " + Describe(shape.rect));
        }
        for (const auto& [other, otherExtent] : judged)
            if (Intersects(extent, otherExtent))
                problems.push_back(name + " meets \"" + items[other].text + "\" (" + items[other].sourceName +
                                   ")");
        judged.emplace_back(i, extent);
    }
    return problems;
}

} // namespace EndToEnd::Measures
