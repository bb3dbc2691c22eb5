/*
 * Checks 32-bit addition and subtraction that stop at the limits instead of wrapping. Each table
 * mixes results just inside, exactly on and beyond a limit with ordinary sums.
 */
#include "CodeBase/Game/Data/SaturatingMath.h"

#include <gtest/gtest.h>

namespace
{

using Game::Data::SaturatingAdd;
using Game::Data::SaturatingSubtract;

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

struct Case
{
    std::int32_t A;
    std::int32_t B;
    std::int32_t Expected;
};

TEST(SaturatingMath, AddStopsAtTheLimitsOfA32BitInteger)
{
    // MAX - 25 plus 25 lands exactly on MAX; plus 26 would be one more and stays there.
    const Case cases[] = {
        {MAX, 1, MAX},      {MAX - 1, 1, MAX}, {MAX - 25, 25, MAX}, {MAX - 25, 26, MAX}, {MAX, MAX, MAX},
        {MIN, -1, MIN},     {MIN, MIN, MIN},   {MIN, 1, MIN + 1},   {MAX, MIN, -1},      {0, MIN, MIN},
        {-1, MIN + 1, MIN}, {20, 25, 45},      {-3, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingAdd(c.A, c.B), c.Expected) << c.A << " + " << c.B;
}

TEST(SaturatingMath, SubtractStopsAtTheLimitsOfA32BitInteger)
{
    // MIN has no positive counterpart in 32 bits: 0 - MIN is one beyond MAX and stops, while -1 -
    // MIN is exactly MAX.
    const Case cases[] = {
        {MIN, 1, MIN},      {MIN + 1, 1, MIN}, {MIN, MAX, MIN}, {MAX, -1, MAX}, {0, MIN, MAX}, {-1, MIN, MAX},
        {-2, MIN, MAX - 1}, {0, MAX, -MAX},    {MAX, MAX, 0},   {60, 60, 0},    {0, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingSubtract(c.A, c.B), c.Expected) << c.A << " - " << c.B;
}

} // namespace
