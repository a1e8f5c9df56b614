/*
 * Pins down the random source: its exact sequence for a seed, the limits of its ranges, and how
 * one call to SeedAll makes a whole run repeatable. The numbers are compared between copies,
 * between seeds and across a reset of the globals.
 */
#include "engine/core/Random.h"

#include "engine/core/Global.h"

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
    // The width of this range, 4294967295, does not fit in an int, so a plain signed subtraction
    // would overflow.
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_ANY_THROW(random.Pick(std::vector<int>()));
}

TEST(Random, SeedingAllStartsEverySourceWithoutASeedOfItsOwnTheSameAgain)
{
    const auto draws = [](std::uint64_t seed) {
        Random::SeedAll(seed);
        // A braced list is evaluated from left to right, so the order of the draws is fixed.
        std::vector<std::uint32_t> drawn{Random::Shared().NextBits(), Random().NextBits(), Random().NextBits()};
        // The shared source made anew, as after the game's globals are reset.
        ResetGlobals();
        drawn.push_back(Random::Shared().NextBits());
        drawn.push_back(Random::Salted(1).NextBits());
        drawn.push_back(Random::Salted(2).NextBits());
        drawn.push_back(Random(5).NextBits());
        return drawn;
    };
    const std::vector<std::uint32_t> first = draws(11);
    EXPECT_EQ(draws(11), first);
    const std::vector<std::uint32_t> other = draws(12);
    // The bound leaves out the last draw, which comes from a source with its own seed.
    for (std::size_t index = 0; index + 1 < first.size(); ++index)
        EXPECT_NE(other[index], first[index]) << index;
    // A source with a seed of its own is left alone.
    EXPECT_EQ(other.back(), first.back());
    EXPECT_EQ(std::set(first.begin(), first.end()).size(), first.size());
}

} // namespace Engine
