#pragma once

#include <cstdint>
#include <limits>

namespace Game::Data
{

// Sums and differences for levels, gold and stocks that stop at the limits of a 32-bit integer
// instead of wrapping.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) noexcept
{
    std::int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

constexpr std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) noexcept
{
    std::int32_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

} // namespace Game::Data
