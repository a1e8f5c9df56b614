/*
 * Filters a harvest's reward ids down to the foods that drop from the tree. The item types come
 * from a master table filled by hand, and a flag says whether plump food drops on the island in
 * question. The test runs one reward list under both settings of the flag.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/field/tree/TreeRewards.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using TreeRewardsTest = EngineTest;

/// A tree's reward of one item of each kind that a harvest can bring.
Ref<ItemMasterRepository> RewardItems()
{
    // A table notes when it was loaded, by the server clock.
    TimeUtility::UpdateServerTime(1'800'000'000'000);
    auto reply = MakeShared<::master::ClientItemMstReply>();
    reply->set_checksum("v1");
    // Three kinds of food and a ticket, which is the one item here that must not drop.
    const std::pair<const char*, ::item_type_enum::ItemType> rows[] = {
        {"food", ::item_type_enum::FOOD},
        {"plump", ::item_type_enum::PLUMP_FOOD},
        {"special", ::item_type_enum::SPECIAL_FOOD},
        {"ticket", ::item_type_enum::AIR_LOTTERY_TICKET_1},
    };
    for (const auto& [id, type] : rows) {
        ::master::ClientItemMst& row = *reply->add_item_list();
        row.set_id(id);
        row.set_type(type);
    }
    auto items = Make<ItemMasterRepository>();
    items->UpdateMaster(reply);
    return items;
}

} // namespace

TEST_F(TreeRewardsTest, OnlyFoodsDropAndAPlumpOneOnlyOnTheOwnIsland)
{
    const Ref<ItemMasterRepository> items = RewardItems();
    // "unknown" has no row in the table, so its type cannot be found and it is left out without an
    // error.
    const std::vector<std::string> reward{"ticket", "food", "plump", "unknown", "special"};
    struct Case {
        const char* island;
        bool plumpFoodDrops;
        std::vector<std::string> dropped;
    };
    const Case cases[] = {
        {"home", true, {"food", "plump", "special"}},
        {"visit", false, {"food", "special"}},
    };
    for (const Case& island : cases) {
        SCOPED_TRACE(island.island);
        // The drops get a plain pointer to the table, so items must outlive them.
        const TreeRewardDrops drops{.items = items.Get(), .plumpFoodDrops = island.plumpFoodDrops};
        // The foods keep the order of the reward list: five ids leave three at home, and two on a
        // visit, where the plump one goes too.
        EXPECT_EQ(TreeRewardDrops::FoodsToDrop(drops, reward), island.dropped);
    }
}

} // namespace Verant::Pomlet
