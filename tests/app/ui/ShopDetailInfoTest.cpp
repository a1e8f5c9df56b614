/*
 * Builds an item's shop details by hand and checks which offer is chosen, how the offers are
 * listed and when a sale counts as running. Times are milliseconds around one fixed moment, and
 * the running check reads the server's clock, which its test sets and then resets.
 */
#include "app/ui/items/ShopDetailInfo.h"
#include "app/core/TimeUtility.h"
#include "engine/core/Shared.h"
#include "wishlist/wishlist.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t Now = 1'800'000'000'000;

Ref<const ::wishlist::ItemDetailInfo> Detail()
{
    ::wishlist::ItemDetailInfo detail;
    // The sales differ in name, end and id alone. The last two end together, so the choice between
    // them rests on their order.
    const auto gacha = [&](const char* name, std::int64_t end, int id) {
        auto& sale = *detail.add_gacha_list();
        sale.set_name(name);
        sale.set_start_time(Now - 1000);
        sale.set_end_time(end);
        sale.set_theme_id(3);
        sale.set_gacha_id(id);
    };
    gacha("はるのガチャ", Now + 5000, 1);
    gacha("なつのガチャ", Now + 9000, 2);
    gacha("あきのガチャ", Now + 9000, 3);
    auto& store = *detail.add_store_list();
    store.set_name("ひみつのお店");
    store.set_store_id("YAMI");
    for (const char* club : {"VOX_ITEM_SHOP", "SUPPORTERS_ITEM_SHOP"})
        detail.add_store_list()->set_store_id(club);
    auto& street = *detail.add_street_store_list();
    street.set_name("ろじうら");
    street.set_store_id("S1");
    return MakeShared<const ::wishlist::ItemDetailInfo>(detail);
}

} // namespace

TEST(ShopDetailInfoTest, ChoosesTheLastEndingSaleAndListsEveryShopButTheClubs)
{
    // The second argument is the id of the store that the list marks as hidden; a sale is still
    // chosen ahead of it.
    const ShopDetailInfo chosen(Detail(), "YAMI");
    EXPECT_TRUE(chosen.IsValid);
    // Of two that end together, the later in the list.
    EXPECT_EQ(chosen.ShopName, "あきのガチャ");
    EXPECT_EQ(chosen.Scheme, "theme_id=3,gacha_id=3");
    EXPECT_TRUE(chosen.ShopId.empty());

    std::vector<std::string> listed;
    for (const ShopDetailInfo& entry : chosen.GetAllGachaList())
        listed.push_back(entry.ShopType + ":" + entry.ShopName + ":" + entry.Scheme +
                         (entry.IsYamiShopItem ? ":hidden" : ""));
    // Sales come first, then the street store, then the hidden store; the two club ids leave no
    // entry.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Gacha:はるのガチャ:theme_id=3,gacha_id=1", "Gacha:なつのガチャ:theme_id=3,gacha_id=2",
                          "Gacha:あきのガチャ:theme_id=3,gacha_id=3", "DeroverShop:ろじうら:derover_shop_id=S1",
                          "Yami:ひみつのお店:store_id=YAMI:hidden"}));

    // Details with no sale and no shop give nothing to choose.
    EXPECT_FALSE(ShopDetailInfo(MakeShared<const ::wishlist::ItemDetailInfo>(), "").IsValid);
}

TEST(ShopDetailInfoTest, ASaleRunsFromItsStartToItsEndInclusive)
{
    ShopDetailInfo entry;
    entry.SetParam(ShopDetailInfo::GachaType, "ガチャ", Now, Now + 1000, {});
    // Both ends belong to the sale: it still runs at 1000 milliseconds and is over at 1001.
    for (const auto& [now, running] :
         {std::pair{Now - 1, false}, std::pair{Now, true}, std::pair{Now + 1000, true}, std::pair{Now + 1001, false}}) {
        TimeUtility::UpdateServerTime(now);
        EXPECT_EQ(entry.IsValidTerm(), running) << now;
    }
    TimeUtility::Reset();
}

} // namespace Verant::Pomlet
