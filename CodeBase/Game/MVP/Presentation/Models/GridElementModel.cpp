/*
 * Keeps a container's piece ids in a shared list that can be replaced without touching earlier
 * readers.
 */
#include "CodeBase/Game/MVP/Presentation/Models/GridElementModel.h"

namespace Game::MVP::Presentation::Models
{

GridElementModel::GridElementModel(std::int32_t capacity)
    : _idList(std::make_shared<std::vector<std::int32_t>>())
{
    // A negative capacity cast to size_t would become a huge number and make reserve throw.
    if (capacity > 0)
        _idList->reserve(static_cast<std::size_t>(capacity));
}

void GridElementModel::SetId(std::int32_t id)
{
    _idList->push_back(id);
}

void GridElementModel::SetLockType(bool isLocked)
{
    _isLocked = isLocked;
}

void GridElementModel::ClearList()
{
    _idList = std::make_shared<std::vector<std::int32_t>>();
}

} // namespace Game::MVP::Presentation::Models
