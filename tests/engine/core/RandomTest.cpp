#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {

TEST(Random, ASeedGivesTheSameNumbersEverywhereAndACopySavesTheState)
{
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0xE220A839);
    Random saved = random;
    EXPECT_EQ(random.NextBits(), 0x6E789E6Au);
    EXPECT_EQ(saved.NextBits(), 0x6E789E6Au);
}

TEST(Random, WholeRangesLeaveOutTheirLimit)
{
    Random random(7);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(random.Range(-1, 3));
    EXPECT_EQ(drawn, (std::set{-1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_ANY_THROW(random.Pick(std::vector<int>()));
}

} // namespace Engine
