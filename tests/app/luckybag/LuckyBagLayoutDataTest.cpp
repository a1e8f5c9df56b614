/*
 * Checks how a lucky bag shop reply becomes what the shop screen shows, along with the small rules
 * for stamps, scrolling and links. AddBag fills a protobuf reply, Masters supplies the item table,
 * and LuckyBagLayoutData joins the two into one layout entry for each bag. The other tests call
 * static functions of the layer, the product item and the scene. The fixture fixes the shared
 * clock for each test and resets it afterwards.
 */
#include "app/luckybag/LuckyBagLayoutData.h"
#include "app/core/TimeUtility.h"
#include "app/luckybag/LuckyBagLayer.h"
#include "app/luckybag/LuckyBagProductItem.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "enum/item_enum.pb.h"
#include "enum/luckybag_enum.pb.h"
#include "gacha/luckybag.pb.h"
#include "master/item_master.pb.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Verant::Pomlet;
using LuckyBagDefines::ProductCellType;
using LuckyBagDefines::ProductIconType;
namespace Define = LuckyBagDefines::Define;

namespace {

class LuckyBagLayoutDataTest : public EngineTest {
protected:
    void SetUp() override { TimeUtility::UpdateServerTime(1'800'000'000'000); }
    // The time is static state, so without the reset it would carry over into later tests in the
    // same process.
    void TearDown() override { TimeUtility::Reset(); }
};

Ref<ItemMasterRepository> Masters()
{
    // Wings and chair are the super rare rows, and each category that decides an icon appears
    // here. "nobody-knows", used below, must stay out of this table.
    const std::tuple<const char*, ::item_enum::ItemCategory, ::item_enum::ItemRarity> rows[] = {
        {"wings", ::item_enum::fashion, ::item_enum::SUPER_RARE},
        {"cap", ::item_enum::fashion, ::item_enum::NORMAL},
        {"chair", ::item_enum::island, ::item_enum::SUPER_RARE},
        {"ribbon", ::item_enum::pomlet_fashion, ::item_enum::RARE},
        {"cake", ::item_enum::food, ::item_enum::NORMAL},
    };
    auto reply = MakeShared<::master::ClientItemMstReply>();
    reply->set_checksum("v1");
    for (const auto& [id, category, rarity] : rows) {
        auto& row = *reply->add_item_list();
        row.set_id(id);
        row.set_category(category);
        row.set_rarity(rarity);
    }
    auto masters = Make<ItemMasterRepository>();
    masters->UpdateMaster(reply);
    return masters;
}

// The order of the sure items matters, as the first of them decides the bag's icon.
void AddBag(::luckybag::ShopReply& shop, const char* id, const std::vector<const char*>& must, int originPrice,
            int price)
{
    auto& bag = *shop.add_product_info_list();
    bag.set_lucky_bag_id(id);
    for (const char* item : must)
        bag.add_must_get_item_list()->set_item_id(item);
    bag.set_origin_price(originPrice);
    bag.set_price(price);
}

} // namespace

TEST_F(LuckyBagLayoutDataTest, EachBagCountsItsKnownSuperRareSureItemsAndTakesItsLookFromTheFirst)
{
    ::luckybag::ShopReply shop;
    // Of four sure items the unknown one is dropped, leaving 3, and wings and chair make srCount
    // 2. This is also the one bag priced below its origin price.
    AddBag(shop, "wings", {"wings", "nobody-knows", "chair", "cap"}, 300, 250);
    AddBag(shop, "pom", {"ribbon"}, 150, 150);
    AddBag(shop, "island", {"chair"}, 100, 100);
    AddBag(shop, "random", {}, 100, 100);
    AddBag(shop, "food", {"cake"}, 100, 100);
    // The Ref from Masters() is a temporary that ends with this statement, so the layout data has
    // to keep whatever it needs from the master.
    const LuckyBagLayoutData data(shop, *Masters());
    // Bound by reference, because the Find check below compares addresses; a copy of the list
    // would never match.
    const auto& bags = data.ProductLayoutInfos();
    ASSERT_EQ(bags.size(), 5u);

    EXPECT_EQ(bags[0].mustGetItemMasterlist.size(), 3u) << "an item the master does not know is left out";
    EXPECT_EQ(bags[0].srCount, 2);
    EXPECT_TRUE(bags[0].srIcon);
    EXPECT_EQ(bags[0].productCellType, ProductCellType::Sr);
    EXPECT_TRUE(bags[0].firstBalloon);
    EXPECT_EQ(bags[0].productIconType, ProductIconType::Diz);

    EXPECT_EQ(bags[1].srCount, 0);
    EXPECT_EQ(bags[1].productCellType, ProductCellType::Normal);
    EXPECT_FALSE(bags[1].firstBalloon);
    // The icon follows the first item's category: fashion, pomlet fashion, island. A bag without
    // sure items and one that starts with food get no icon.
    const ProductIconType icons[] = {ProductIconType::Diz, ProductIconType::Pomlet, ProductIconType::Island,
                                     ProductIconType::None, ProductIconType::None};
    for (std::size_t index = 0; index < bags.size(); ++index)
        EXPECT_EQ(bags[index].productIconType, icons[index]) << index;
    EXPECT_EQ(data.Find("pom"), &bags[1]);
    EXPECT_EQ(data.Find("gone"), nullptr);
}

TEST_F(LuckyBagLayoutDataTest, TheBoughtStampTellsHowFarThePlayerIsFromThePick)
{
    using enum ::luckybag_enum::LuckyBagTenjouStatus;
    // The bought flag decides between white and red while bags are still missing. Once the pick is
    // available the stamp is red even for a bag not bought, and without a status there is no stamp
    // at all.
    const std::tuple<::luckybag_enum::LuckyBagTenjouStatus, bool, std::optional<Color>> cases[] = {
        {NOT_BOUGHT_ALL_BAGS, false, Define::ClownStampWhite},
        {NOT_BOUGHT_ALL_BAGS, true, Define::ClownStampRed},
        {AVAILABLE, false, Define::ClownStampRed},
        {ALREADY_USED, true, Define::ClownStampGray},
        {LUCKY_BAG_TENJOU_STATUS_NONE, true, std::nullopt},
    };
    for (const auto& [status, bought, colour] : cases)
        EXPECT_EQ(LuckyBagProductItem::ClownStampColor(status, bought), colour) << status << bought;
}

TEST_F(LuckyBagLayoutDataTest, ASectionIsScrolledToWithinTheListAndAShortListStaysAtTheTop)
{
    // Position 1 is the top and 0 the bottom. A list of 1000 in a view of 400 can scroll by 600,
    // so a section 300 down gives 1 - 300 / 600 = 0.5, and one 900 down stops at 0.
    EXPECT_FLOAT_EQ(LuckyBagLayer::SectionScrollPosition(-300, 1000, 400), 0.5f);
    EXPECT_FLOAT_EQ(LuckyBagLayer::SectionScrollPosition(0, 1000, 400), 1);
    EXPECT_FLOAT_EQ(LuckyBagLayer::SectionScrollPosition(-900, 1000, 400), 0);
    // Content as tall as the view leaves a scroll range of 0 to divide by, and shorter content a
    // negative one. Both have to answer 1.
    for (const float content : {400.0f, 300.0f}) {
        const float position = LuckyBagLayer::SectionScrollPosition(-100, content, 400);
        EXPECT_FALSE(std::isnan(position));
        EXPECT_FLOAT_EQ(position, 1);
    }
}

TEST_F(LuckyBagLayoutDataTest, OnlyALoneShopIdPartOfTheSchemeNamesAShop)
{
    // A second part after a comma voids the whole scheme, even though its first part is well
    // formed. The key without a value names no shop either.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"lucky_shop_id=XYZ", "XYZ"},
        {"lucky_shop_id=XYZ,other", std::nullopt},
        {"lucky_shop_id", std::nullopt},
        {"giftbox", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [scheme, shopId] : cases)
        EXPECT_EQ(LuckyBagScene::ShopIdOfScheme(scheme), shopId) << scheme;
}
