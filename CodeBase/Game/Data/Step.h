#pragma once

#include <cstdint>
#include <vector>

namespace Game::Data
{

// An undo record: a private copy of every container's piece ids, in container order, each bottom first.
class Step
{
public:
    // Appends a copy of `list` as the next container's entry.
    void AddToList(const std::vector<std::int32_t>& list);

    // A new copy of entry `index`; std::out_of_range outside the record.
    std::vector<std::int32_t> GetList(std::int32_t index) const;

    const std::vector<std::vector<std::int32_t>>& IdLists() const { return _idLists; }

private:
    std::vector<std::vector<std::int32_t>> _idLists;
};

} // namespace Game::Data
