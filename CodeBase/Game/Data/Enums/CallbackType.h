#pragma once

#include <cstdint>

namespace Game::Data::Enums
{

// What a start-up completion callback reports.
enum class CallbackType : std::int32_t
{
    Invalid = 0,
    Loading = 1, // the save record has been loaded or created
    Timer = 2,   // the least loading time has passed
};

} // namespace Game::Data::Enums
