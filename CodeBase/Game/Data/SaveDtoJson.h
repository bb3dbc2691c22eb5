#pragma once

#include "CodeBase/Game/Data/SaveDto.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Data
{

enum class SaveDtoReadStatus
{
    Empty,      // an empty text: there is no record
    NotARecord, // the text is not a readable JSON object (not JSON, a number beyond a double, not an object)
    Read,       // a record was read, perhaps with warnings
};

struct SaveDtoReadResult
{
    SaveDtoReadStatus Status = SaveDtoReadStatus::Empty;
    std::optional<SaveDto> Dto; // present exactly when Status is Read
    std::vector<std::string>
        Warnings;      // one per field left at 0 or false because its value was of the wrong kind
    std::string Error; // why the text is not a record, when Status is NotARecord
};

// The save file's text: compact JSON, the fields in declared order, nothing else.
std::string ToJsonText(const SaveDto& dto);

// Reads a save file's text. Keys are matched by name in any order and unknown keys are ignored; a missing
// key, or a value of the wrong kind, leaves its field at 0 or false.
SaveDtoReadResult ReadSaveDto(std::string_view text);

} // namespace Game::Data
