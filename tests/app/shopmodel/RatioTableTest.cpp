#include "app/core/TimeUtility.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/shopmodel/LotteryRatioRequester.h"
#include "engine/core/Shared.h"
#include "enum/item_enum.pb.h"
#include "gacha/ratio.pb.h"
#include "master/item_master.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

/// An item master of rare avatar clothes, one row for each id.
Ref<ItemMasterRepository> Clothes(const std::vector<std::string>& ids)
{
    // The master tells what is on sale by the server's clock.
    TimeUtility::UpdateServerTime(1'800'000'000'000);
    auto reply = MakeShared<::master::ClientItemMstReply>();
    reply->set_checksum("v1");
    for (const std::string& id : ids) {
        ::master::ClientItemMst& row = *reply->add_item_list();
        row.set_id(id);
        row.set_rarity(::item_enum::RARE);
        row.set_category(::item_enum::fashion);
    }
    auto masters = Make<ItemMasterRepository>();
    masters->UpdateMaster(reply);
    return masters;
}

void AddEntry(::ratio::RatioMapInfo& table, const std::string& key, const std::string& itemId)
{
    auto& entry = *table.add_ratio_map();
    entry.set_key(key);
    entry.mutable_value()->add_ratio_list()->mutable_reward()->add_item_list()->set_item_id(itemId);
}

std::vector<std::string> ShownIds(const Ratio& ratio)
{
    std::vector<std::string> ids;
    for (const auto& [rarity, rows] : ratio.RatioLists.at(0).ParamList)
        for (const RatioParam& row : rows)
            ids.push_back(row.Master.front()->id());
    return ids;
}

} // namespace

// The odds keep the order in which the server sent their keys; a key sent again replaces the rows of its first
// place, as reading a map does, rather than showing them twice.
TEST(RatioTable, AKeySentTwiceKeepsItsFirstPlaceWithItsLaterRows)
{
    const auto masters = Clothes({"1001-1-001-F", "1001-1-002-F", "1001-1-003-F"});
    ::ratio::RatioListReply reply;
    ::ratio::RatioMapInfo& table = *reply.add_ratio_map_list();
    AddEntry(table, "cape", "1001-1-001-F");
    AddEntry(table, "boots", "1001-1-002-F");
    AddEntry(table, "cape", "1001-1-003-F");

    EXPECT_EQ(ShownIds(LotteryRatioRequester::ToRatio(reply, *masters)),
              (std::vector<std::string>{"1001-1-003-F", "1001-1-002-F"}));
}

} // namespace Verant::Pomlet
