/*
 * Copies the label's content, font and alignment into a draw item, touching no other field.
 */
#include "Engine/Ui/Text.h"

namespace Engine::Ui
{

void Text::Describe(Render::DrawItem& item) const
{
    item.kind = Render::DrawKind::Text;
    item.text = _text;
    item.fontSize = _fontSize;
    item.font = _font;
    item.horizontal = _horizontal;
    item.vertical = _vertical;
}

} // namespace Engine::Ui
