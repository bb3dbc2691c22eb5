#pragma once

#include "Engine/Ui/Graphic.h"

#include <string>

namespace Engine::Ui
{

// A text label: lines separated by '\n', wrapped at word boundaries to the object's width, aligned
// inside its rectangle, in the regular or bold font. The font size is in reference units.
class Text final : public Graphic
{
public:
    static constexpr float DEFAULT_FONT_SIZE = 48.0f;

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size) noexcept { _fontSize = size; }

    Render::FontStyle Font() const noexcept { return _font; }
    void SetFont(Render::FontStyle font) noexcept { _font = font; }

    Render::HorizontalAlignment Horizontal() const noexcept { return _horizontal; }
    Render::VerticalAlignment Vertical() const noexcept { return _vertical; }
    void SetAlignment(Render::HorizontalAlignment horizontal, Render::VerticalAlignment vertical) noexcept
    {
        _horizontal = horizontal;
        _vertical = vertical;
    }

    void Describe(Render::DrawItem& item) const override;

private:
    std::string _text;
    float _fontSize = DEFAULT_FONT_SIZE;
    Render::FontStyle _font = Render::FontStyle::Regular;
    Render::HorizontalAlignment _horizontal = Render::HorizontalAlignment::Center;
    Render::VerticalAlignment _vertical = Render::VerticalAlignment::Middle;
};

} // namespace Engine::Ui
