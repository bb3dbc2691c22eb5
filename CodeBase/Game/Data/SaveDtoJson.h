#pragma once

#include "CodeBase/Game/Data/SaveDto.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Data
{

// The longest text read as a save record. A record is at most 185 characters; 1 MiB leaves room for any
// spacing an editor adds, and a longer text is not a record.
inline constexpr std::size_t MAX_SAVE_TEXT_BYTES = 1024 * 1024;

enum class SaveDtoReadStatus
{
    Empty,      // an empty text: there is no record
    NotARecord, // the text is not a readable JSON object (not JSON, a number beyond a double, not an
                // object, longer than MAX_SAVE_TEXT_BYTES, or too much to hold in memory)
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
// key, or a value of the wrong kind, leaves its field at 0 or false. Never throws: a text whose parse
// fails in any way, running out of memory included, is NotARecord.
SaveDtoReadResult ReadSaveDto(std::string_view text);

} // namespace Game::Data
