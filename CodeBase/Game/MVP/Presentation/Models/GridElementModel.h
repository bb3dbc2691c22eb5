#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::MVP::Presentation::Models
{

// One container's piece ids, bottom first and top last, and its lock flag. Shared between the board
// model and the container view that shows it.
class GridElementModel
{
public:
    // `capacity` only reserves room; SetId never refuses.
    explicit GridElementModel(std::int32_t capacity);

    // Appends `id` on top.
    void SetId(std::int32_t id);
    void SetLockType(bool isLocked);
    // Replaces the id list by a new empty one; a list obtained earlier through IDList keeps its ids.
    void ClearList();

    // The current list itself, not a copy.
    std::shared_ptr<const std::vector<std::int32_t>> IDList() const { return _idList; }
    bool IsLocked() const { return _isLocked; }

private:
    std::shared_ptr<std::vector<std::int32_t>> _idList;
    bool _isLocked = false;
};

} // namespace Game::MVP::Presentation::Models
