/*
 * Stores and hands out piece-id lists by position, so the order of the AddToList calls decides
 * which index GetList needs.
 */
#include "CodeBase/Game/Data/Step.h"

#include <stdexcept>
#include <string>

namespace Game::Data
{

void Step::AddToList(const std::vector<std::int32_t>& list)
{
    _idLists.push_back(list);
}

std::vector<std::int32_t> Step::GetList(std::int32_t index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (index < 0 || static_cast<std::size_t>(index) >= _idLists.size())
        throw std::out_of_range("Step::GetList: index " + std::to_string(index) + " outside a record of " +
                                std::to_string(_idLists.size()) + " containers");
    return _idLists[static_cast<std::size_t>(index)];
}

} // namespace Game::Data
