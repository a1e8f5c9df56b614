#include "sandbox/services/PlayerRules.h"

#include <gtest/gtest.h>

namespace Sandbox {
namespace {

constexpr std::int64_t Start = 1'000'000'000'000;
constexpr std::int64_t Quarter = CreatureStateInterval;

::pomlet::PomletInfo Creature(int satiation, int smell, std::int64_t next)
{
    ::pomlet::PomletInfo pomlet;
    pomlet.mutable_feed_info()->set_satiation(satiation);
    pomlet.mutable_feed_info()->set_next_update_time(next);
    pomlet.mutable_smell_info()->set_smell(smell);
    pomlet.mutable_smell_info()->set_next_update_time(next);
    return pomlet;
}

// Each quarter of a day that has begun makes a creature hungrier and smellier, within 0 and 100.
TEST(CreatureClock, QuartersMakeCreaturesHungryAndSmelly)
{
    struct Case {
        int satiation, smell;
        std::int64_t later;
        int wantSatiation, wantSmell;
        std::int64_t wantNext;
    } cases[] = {
        {60, 20, -1, 60, 20, Start},                           // before its time nothing changes
        {60, 20, 0, 40, 35, Start + Quarter},                  // its time has come: one quarter
        {60, 20, 2 * Quarter + 5, 0, 65, Start + 3 * Quarter}, // three quarters, and the belly stops at 0
        {100, 90, Quarter, 60, 100, Start + 2 * Quarter},      // the smell stops at 100
    };
    for (const Case& c : cases) {
        auto pomlet = Creature(c.satiation, c.smell, Start);
        AgeCreature(pomlet, Start + c.later);
        EXPECT_EQ(pomlet.feed_info().satiation(), c.wantSatiation) << c.later;
        EXPECT_EQ(pomlet.smell_info().smell(), c.wantSmell) << c.later;
        EXPECT_EQ(pomlet.feed_info().next_update_time(), c.wantNext) << c.later;
    }

    // A creature without a time yet starts its clock and loses nothing.
    auto fresh = Creature(60, 20, 0);
    AgeCreature(fresh, Start);
    EXPECT_EQ(fresh.feed_info().satiation(), 60);
    EXPECT_EQ(fresh.feed_info().next_update_time(), Start + Quarter);
}

// Once its potty time has come a creature leaves a fifth of its belly as dd, and nothing more until the next.
TEST(CreatureClock, ADroppingIsAFifthOfTheBellyOnceAQuarter)
{
    auto pomlet = Creature(48, 0, Start);
    pomlet.mutable_toilet_info()->set_next_update_time(Start);
    EXPECT_EQ(Excrete(pomlet, Start), 9);
    EXPECT_EQ(pomlet.feed_info().satiation(), 48); // the server reports no change of belly on the potty
    EXPECT_EQ(pomlet.toilet_info().next_update_time(), Start + Quarter);
    EXPECT_EQ(Excrete(pomlet, Start + Quarter - 1), 0);
    EXPECT_EQ(Excrete(pomlet, Start + Quarter), 9);

    auto empty = Creature(4, 0, Start);
    EXPECT_EQ(Excrete(empty, Start), 0);
}

} // namespace
} // namespace Sandbox
