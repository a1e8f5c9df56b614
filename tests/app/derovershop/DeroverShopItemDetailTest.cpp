/*
 * Checks the figures behind a good's detail page: how many the player holds, how many creatures
 * wear it, and what a purchase comes to. The first test fills a real user model with creatures and
 * owned items and reads it back through the page's view model, also with no user at all. The
 * second needs no user and only changes the purchase model's public fields between readings.
 */
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/master/MasterHandler.h"
#include "app/model/UserModel.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/items/UserItemModel.h"
#include "pomlet/pomlet.pb.h"

#include <gtest/gtest.h>

#include <limits>

namespace Verant::Pomlet {
namespace {

::pomlet::PomletInfo Wearing(std::string uid, const std::vector<std::string>& itemIds)
{
    ::pomlet::PomletInfo info;
    info.set_pomlet_uid(std::move(uid));
    info.set_member_status(::pomlet_enum::SUB_POMLET_1);
    for (const std::string& id : itemIds) {
        auto& worn = *info.add_wearing_items();
        worn.set_id(id);
        // Read after the entry was added, so the orders count from 1.
        worn.set_order(info.wearing_items_size());
    }
    return info;
}

DeroverShopItemRef Good(std::string itemId, ::item_enum::ItemCategory category)
{
    auto item = std::make_shared<DeroverShopItemData>();
    // Must come before the next line, which moves the id away and would leave nothing to build the
    // product id from.
    item->productId = "product-" + itemId;
    item->itemId = std::move(itemId);
    item->category = category;
    // The text holds a backslash and an n as two characters, which the view model is to turn into
    // a real line break.
    item->description = "ふわふわの\\nかんむり";
    return item;
}

class DeroverShopGoodsPageInfo : public testing::Test {
protected:
    // The server time is shared by the whole process, hence the reset after each test.
    void SetUp() override { TimeUtility::UpdateServerTime(1'800'000'000'000); }
    void TearDown() override { TimeUtility::Reset(); }
};

TEST_F(DeroverShopGoodsPageInfo, ACreaturesFashionCountsTheCreaturesThatWearItAndNothingElseDoes)
{
    const Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    const Ref<UserModel> user = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("test"));
    // The crown is worn by a and b, so its used count is 2, apart from the 3 owned below.
    user->AccountInternal().UpsertPomletProperties(
        {Wearing("a", {"crown", "ribbon"}), Wearing("b", {"crown"}), Wearing("c", {"ribbon"})});
    user->OwnItemInternal().UpsertItem("crown", 3, ::item_enum::pomlet_fashion);

    struct Case {
        const char* itemId;
        ::item_enum::ItemCategory category;
        const IUserModel* userModel;
        int held;
        int used;
    };
    // Held and used are independent: the crown listed as plain fashion is still held 3 times, but
    // its used count is -1, which marks a kind that is not counted, unlike the tiara's 0. Without
    // a user both are 0.
    for (const auto& [itemId, category, userModel, held, used] :
         {Case{"crown", ::item_enum::pomlet_fashion, user.Get(), 3, 2},
          Case{"tiara", ::item_enum::pomlet_fashion, user.Get(), 0, 0},
          Case{"crown", ::item_enum::fashion, user.Get(), 3, -1},
          Case{"crown", ::item_enum::pomlet_fashion, nullptr, 0, 0}}) {
        const DeroverShopItemDetailItemInfoViewModel model(*masters, userModel, Good(itemId, category));
        EXPECT_EQ(model.UserStockCount(), held) << itemId << " " << category;
        EXPECT_EQ(model.UserUsedCount(), used) << itemId << " " << category;
        EXPECT_EQ(model.Description(), "ふわふわの\nかんむり") << "the good's own words, with their line break";
    }
}

TEST(DeroverShopItemDetailPurchaseModel, TheTotalIsTheCountAtThePriceThatAppliesInSixtyFourBits)
{
    auto item = Good("crown", ::item_enum::pomlet_fashion);
    item->price = 200;
    item->discountPrice = 130;
    DeroverShopItemDetailPurchaseModel model(item, 3, false);
    EXPECT_EQ(model.TotalPrice(), 600);
    // The total is worked out at each call, so a changed field shows at once: 3 at 200 is 600, and
    // 3 at 130 is 390.
    model.IsDiscount = true;
    EXPECT_EQ(model.TotalPrice(), 390);
    model.PurchaseCount = std::numeric_limits<std::int32_t>::max();
    // 279,172,874,110, far past 32 bits, so the product has to be made in 64.
    EXPECT_EQ(model.TotalPrice(), 130LL * std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(model.IsZero());
    model.PurchaseCount = 0;
    EXPECT_TRUE(model.IsZero());
}

} // namespace
} // namespace Verant::Pomlet
