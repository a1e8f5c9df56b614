/*
 * Checks three static helpers behind the item detail view: how item statuses reduce to one lock
 * status, which lock statuses block the lock and carry a message, and which scene a shop opens.
 * The helpers take plain values and the tests need no fixture, so each one is a table or a short
 * list of inputs and expected results.
 */
#include "app/inventory/ItemDetailViewService.h"
#include "enum/item_enum.pb.h"
#include "wishlist/wishlist.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

TEST(ItemDetailViewServiceTest, ShowReadsWhatThePlayersCopiesAreTiedUpIn)
{
    // One row holds the statuses put on an item and the single lock status expected from them.
    // STATUS_NONE counts as no tie, so it gives Show just as an empty list does. Two different
    // ties collapse into DisableMultipleReason instead of the first one winning.
    struct Case {
        std::vector<::item_enum::ItemStatus> statuses;
        ItemLockStatus derived;
    };
    const Case cases[] = {
        {{}, ItemLockStatus::Show},
        {{::item_enum::STATUS_NONE}, ItemLockStatus::Show},
        {{::item_enum::TRADING}, ItemLockStatus::DisableTrading},
        {{::item_enum::MY_SHOP_LISTING}, ItemLockStatus::DisableMyShopListing},
        {{::item_enum::MY_SHOP_LISTING, ::item_enum::TRADING}, ItemLockStatus::DisableMultipleReason},
    };
    for (const Case& tied : cases) {
        ::wishlist::ItemDetailInfo detail;
        for (const auto status : tied.statuses)
            detail.add_status_list(status);
        EXPECT_EQ(ItemDetailViewService::LockStatusOf(detail), tied.derived);
    }
}

TEST(ItemDetailViewServiceTest, EveryDisabledStatusTellsWhyAndTheOthersSayNothing)
{
    // Hide is not a disabled state, so like Show it must come with an empty message.
    for (const auto status : {ItemLockStatus::Show, ItemLockStatus::Hide}) {
        EXPECT_FALSE(ItemDetailViewService::IsItemLockDisable(status));
        EXPECT_TRUE(ItemDetailViewService::ItemLockDisableMessage(status).empty());
    }
    for (const auto status : {ItemLockStatus::DisableSelect, ItemLockStatus::DisableMyShopListing,
                              ItemLockStatus::DisableTrading, ItemLockStatus::DisableMultipleReason}) {
        EXPECT_TRUE(ItemDetailViewService::IsItemLockDisable(status));
        EXPECT_FALSE(ItemDetailViewService::ItemLockDisableMessage(status).empty());
    }
    EXPECT_EQ(ItemDetailViewService::ItemLockDisableMessage(ItemLockStatus::DisableMultipleReason),
              "アイテムのロック状態を\n変更することができません");
}

TEST(ItemDetailViewServiceTest, AShopLeadsToTheSceneOfItsKind)
{
    const auto scene = [](std::string_view type, std::string shopId) {
        ShopDetailInfo shop;
        shop.ShopType = type;
        shop.ShopId = std::move(shopId);
        return ItemDetailViewService::ShopSceneOf(shop);
    };
    EXPECT_EQ(scene(ShopDetailInfo::GachaType, ""), SceneType::Shop);
    EXPECT_EQ(scene(ShopDetailInfo::StoreType, "ISLAND_GOODS"), SceneType::Shop);
    EXPECT_EQ(scene(ShopDetailInfo::LuckyBagType, "LUCKY_MEADOW"), SceneType::LuckyBag);
    // The type alone does not settle a street shop. These two rows share StreetShopType, and the
    // id decides between the two scenes.
    EXPECT_EQ(scene(ShopDetailInfo::StreetShopType, "STREET_SEASIDE"), SceneType::DeroverShopScene);
    EXPECT_EQ(scene(ShopDetailInfo::StreetShopType, "GUEST_CREATOR_SHOP_7"), SceneType::CreatorShopScene);
}

} // namespace Verant::Pomlet
