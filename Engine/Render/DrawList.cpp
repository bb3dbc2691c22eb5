#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <utility>

namespace Engine::Render
{

DrawItem& DrawList::Add(DrawItem item)
{
    _items.push_back(std::move(item));
    return _items.back();
}

std::vector<std::string> DrawList::Texts() const
{
    std::vector<std::string> texts;
    for (const DrawItem& item : _items)
    {
        if (item.kind == DrawKind::Text)
            texts.push_back(item.text);
    }
    return texts;
}

bool DrawList::ContainsText(std::string_view text) const
{
    return std::any_of(_items.begin(), _items.end(),
                       [&](const DrawItem& item)
                       { return item.kind == DrawKind::Text && item.text == text; });
}

bool DrawList::Shows(std::uint64_t sourceId) const
{
    return FindBySource(sourceId) != nullptr;
}

bool DrawList::ShowsNamed(std::string_view sourceName) const
{
    return FindByName(sourceName) != nullptr;
}

const DrawItem* DrawList::FindBySource(std::uint64_t sourceId) const
{
    auto it = std::find_if(_items.rbegin(), _items.rend(),
                           [&](const DrawItem& item) { return item.sourceId == sourceId; });
    return it == _items.rend() ? nullptr : &*it;
}

const DrawItem* DrawList::FindByName(std::string_view sourceName) const
{
    auto it = std::find_if(_items.rbegin(), _items.rend(),
                           [&](const DrawItem& item) { return item.sourceName == sourceName; });
    return it == _items.rend() ? nullptr : &*it;
}

} // namespace Engine::Render
