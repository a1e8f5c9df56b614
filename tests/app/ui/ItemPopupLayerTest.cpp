/*
 * Opens the item popup twice with different items and checks what it shows and that its finish
 * callback runs once for each closing. One counter runs through both cases, so it must read 1
 * after the close button and 2 after the back key.
 */
#include "support/game/ScreenTest.h"

#include "app/model/items/UserItemData.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "engine/core/Shared.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using ItemPopupLayerTest = ScreenTest;

// Id and name are the same for both cases, so what differs in the item comes from these three
// arguments.
UserItemData Received(::item_enum::ItemCategory category, ::item_enum::ItemRarity rarity, int amount)
{
    ::master::ClientItemMst master;
    master.set_id("1000-1-010-F");
    master.set_name("ひまわりのワンピース");
    master.set_category(category);
    master.set_rarity(rarity);
    return {.Master = MakeShared<const ::master::ClientItemMst>(master), .Amount = amount};
}

} // namespace

TEST_F(ItemPopupLayerTest, ShowsTheItemAndFinishesOnceHoweverItCloses)
{
    int finished = 0;
    const auto popup = Open(layers->AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer));
    popup->Setup("アイテムをゲット！", "", Received(::item_enum::fashion, ::item_enum::RARE, 3), nullptr,
                 {this, [&] { ++finished; }});
    Advance(0.5);
    // The empty second text given to Setup hides the whole message object.
    EXPECT_FALSE(IsShown("messageObject"));
    EXPECT_EQ(TextOf("itemCountText"), "×3");
    EXPECT_TRUE(IsShown("rarityIcon"));
    EXPECT_TRUE(IsShown("categoryIcon"));
    Screenshot("rare");
    Tap("closeButton");
    Advance(0.5);
    EXPECT_EQ(finished, 1);

    const auto fruit = Open(layers->AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer));
    fruit->Setup("しゅうかく", "たくさんとれました", Received(::item_enum::fruit, ::item_enum::SUPER_RARE, 1200),
                 nullptr, {this, [&] { ++finished; }});
    Advance(0.5);
    EXPECT_TRUE(IsShown("messageObject"));
    // A count above 999 is written without a thousands separator.
    EXPECT_EQ(TextOf("itemCountText"), "×1200");
    // A fruit shows neither icon, even with the rarity SUPER_RARE.
    EXPECT_FALSE(IsShown("rarityIcon"));
    EXPECT_FALSE(IsShown("categoryIcon"));
    EXPECT_TRUE(layers->OnBack());
    Advance(0.5);
    EXPECT_EQ(finished, 2);
}

} // namespace Verant::Pomlet
