#include "app/derovershop/DeroverShopDisplayItemListModel.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

DeroverShopItemRef Good(const char* productId, ::item_enum::ItemCategory category)
{
    auto good = std::make_shared<DeroverShopItemData>();
    good->productId = productId;
    good->category = category;
    return good;
}

std::vector<std::string> Shown(const DeroverShopDisplayItemListModel& model)
{
    std::vector<std::string> ids;
    for (const DeroverShopDisplayItemRef& shown : model.ViewList())
        ids.push_back(shown->item->productId);
    return ids;
}

} // namespace

// A tab shows its kind's goods in the shop's order, and the same entries serve every tab, so a count chosen under one
// is still there under another.
TEST(DeroverShopDisplayItemListModelTest, ATabShowsItsKindInTheShopsOrderAndKeepsTheChosenCounts)
{
    DeroverShopDisplayItemListModel model;
    model.CreateItemList({Good("dress", ::item_enum::fashion), Good("bench", ::item_enum::island),
                          Good("crown", ::item_enum::pomlet_fashion), Good("hat", ::item_enum::fashion)});
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"dress", "bench", "crown", "hat"}));
    model.At(3)->purchaseCount = 2;

    const struct {
        DeroverShopItemCategory category;
        std::vector<std::string> shown;
    } cases[] = {
        {DeroverShopItemCategory::Diz, {"dress", "hat"}},
        {DeroverShopItemCategory::Island, {"bench"}},
        {DeroverShopItemCategory::Pomlet, {"crown"}},
        {DeroverShopItemCategory::All, {"dress", "bench", "crown", "hat"}},
    };
    for (const auto& each : cases) {
        model.SelectCategory(each.category);
        EXPECT_EQ(Shown(model), each.shown) << static_cast<int>(each.category);
    }
    model.SelectCategory(DeroverShopItemCategory::Diz);
    EXPECT_EQ(model.At(1)->purchaseCount, 2);
    EXPECT_EQ(model.At(2), nullptr);
    EXPECT_EQ(model.At(-1), nullptr);
}

// A cell's count stays within what the player may still buy, and with what the cart holds already it reaches the
// limit sooner; its model offers the cart only a count above 0.
TEST(DeroverShopDisplayItemListModelTest, ACellsCountKeepsWithinTheLimitWithWhatTheCartHolds)
{
    const DeroverShopItemRef dress = Good("dress", ::item_enum::fashion);
    dress->buyLimit = 3;
    dress->buyCount = 1;
    auto shown = std::make_shared<DeroverShopDisplayItemData>(DeroverShopDisplayItemData{dress});
    DeroverShopDisplayItemListCellModel cell;
    cell.SetData(shown);
    EXPECT_FALSE(cell.CanAddCart());
    shown->SubCount();
    EXPECT_EQ(cell.Count(), 0) << "never below 0";
    shown->AddCount();
    EXPECT_TRUE(cell.CanAddCart());
    EXPECT_FALSE(shown->IsLimitWithCart(0));
    EXPECT_TRUE(shown->IsLimitWithCart(1)) << "one chosen and one in the cart reach the two left";
    shown->AddCount();
    shown->AddCount();
    EXPECT_EQ(cell.Count(), 2) << "no more than the limit leaves";
    shown->SetCount(-5);
    EXPECT_EQ(cell.Count(), 0);
    shown->SetCount(9);
    shown->ClearCount();
    EXPECT_EQ(cell.Count(), 0);
}

} // namespace Verant::Pomlet
