#include "app/creatorshop/CreatorShopPurchasePrice.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

// The GP left follows whichever total applies, through every change, and is shown negative and grouped when the
// balance does not reach it.
TEST(CreatorShopPurchasePriceModel, WhatIsLeftFollowsTheTotalThatApplies)
{
    CreatorShopPurchasePriceModel model;
    model.UpdateCurrentGp(300);
    model.UpdateTotalPrice(1500, 975);
    EXPECT_EQ(model.PurchaseAfterGpText(), "-1,200");
    model.UpdateDiscount(true);
    EXPECT_EQ(model.PurchaseAfterGpText(), "-675");
    model.UpdateCurrentGp(2000);
    EXPECT_EQ(model.PurchaseAfterGpText(), "1,025");
    EXPECT_EQ(model.CurrentGpText(), "2,000");
    EXPECT_EQ(model.TotalPriceText(), "1,500");
    EXPECT_EQ(model.DiscountTotalPriceText(), "975");
    model.UpdateTotalPrice(0, 0);
    EXPECT_EQ(model.PurchaseAfterGpText(), "2,000") << "nothing to pay leaves the balance twice";
}

} // namespace Verant::Pomlet
