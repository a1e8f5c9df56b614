/*
 * Checks which drops an area shows, how many pieces fly from a reward and how far to the side
 * several rewards start. Drop builds the server's message with a fixed gate, so that a case varies
 * only in times, rewards and area, and Ids reduces a result to its ids, which makes the order part
 * of each comparison.
 */
#include "app/park/drops/ParkDropItemData.h"
#include "engine/core/Shared.h"
#include "street/streetdropitem.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

using Adjuster = ParkDropItemAnimationAdjuster;

ParkDropItemData::DropItem Drop(std::string id, std::int64_t start, std::int64_t end, int rewards = 1,
                                std::string area = "AREA_001_01")
{
    auto drop = Engine::MakeShared<::street::StreetDropItemInfo>();
    drop->set_street_drop_item_event_id(std::move(id));
    drop->set_gate_id("GATE_001");
    drop->set_area_id(std::move(area));
    drop->set_start_time(start);
    drop->set_end_time(end);
    for (int reward = 0; reward < rewards; ++reward)
        drop->add_reward_list()->mutable_reward()->set_quantity(1);
    return drop;
}

std::vector<std::string> Ids(const std::vector<ParkDropItemData::DropItem>& drops)
{
    std::vector<std::string> ids;
    ids.reserve(drops.size());
    for (const auto& drop : drops)
        ids.push_back(drop->street_drop_item_event_id());
    return ids;
}

TEST(ParkDropItemData, AnAreaShowsItsDropsThatLieNowAndGiveSomethingInTheServersOrder)
{
    // The time asked about is 100. A start of 100 already counts and an end of 100 is already
    // over, while zero or a negative value sets no bound, so "negative" is shown although its end
    // is -5.
    const std::vector<ParkDropItemData::DropItem> all{
        Drop("open", 0, 0),     Drop("started", 100, 0),         Drop("later", 101, 0),
        Drop("ending", 0, 101), Drop("ended", 0, 100),           Drop("empty", 0, 0, 0),
        Drop("taken", 0, 0),    Drop("elsewhere", 0, 0, 1, "x"), Drop("negative", -5, -5),
    };
    const std::vector<std::string> acquired{"taken"};
    EXPECT_EQ(Ids(ParkDropItemData::AreaDropItems(all, acquired, "AREA_001_01", "GATE_001", false, 100)),
              (std::vector<std::string>{"open", "started", "ending", "negative"}));
    // With the flag set, the acquired drop returns to its own place in the order, not to the end.
    EXPECT_EQ(Ids(ParkDropItemData::AreaDropItems(all, acquired, "AREA_001_01", "GATE_001", true, 100)),
              (std::vector<std::string>{"open", "started", "ending", "taken", "negative"}));
    EXPECT_TRUE(ParkDropItemData::AreaDropItems(all, acquired, "AREA_001_01", "GATE_002", true, 100).empty());
}

TEST(ParkDropItemData, GpFliesACoinForEveryTenAndOtherRewardsOneForEachPieceUpToAHundredAndTwentyFive)
{
    // GP is divided by ten and rounded down, so 15 gives 1 and 25 gives 2. The result is kept
    // between 1 and 125: 5 would give 0 but flies one coin, and 5000 would give 500 but flies 125.
    for (const auto& [quantity, isGp, coins] :
         {std::tuple{15, true, 1}, {25, true, 2}, {5, true, 1}, {5000, true, 125}, {3, false, 3}, {400, false, 125}})
        EXPECT_EQ(Adjuster::GetFlyItemCount(quantity, isGp), coins) << quantity;
}

TEST(ParkDropItemData, SeveralRewardsFlyFromBesideTheDropTheFourthFromTheLastPlace)
{
    EXPECT_EQ(Adjuster::GetShiftPosition(1, 0), 0);
    EXPECT_EQ(Adjuster::GetShiftPosition(2, 0), -50);
    EXPECT_EQ(Adjuster::GetShiftPosition(2, 1), 50);
    // There are three places, at -50, 0 and 50, so index 3 shares the last one with index 2.
    for (const auto& [index, shift] : {std::pair{0, -50.0f}, {1, 0.0f}, {2, 50.0f}, {3, 50.0f}})
        EXPECT_EQ(Adjuster::GetShiftPosition(4, index), shift) << index;
}

} // namespace
} // namespace Verant::Pomlet::Park
