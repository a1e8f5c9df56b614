/*
 * Follows goods through the shop, from the server's reply to the cart, the purchase, the present
 * and the wish count. The shop's goods are shared objects, so a price, stock or bought count
 * changed on one is seen by the cart that holds it. Orders pass between the parts as maps from
 * product id to count, and ids the shop does not sell are passed over. The tests mostly start from
 * one small shop and check counts at their limits and totals past 32 bits.
 */
#include "app/core/UserPrefs.h"
#include "app/derovershop/DeroverShopCart.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopWishButton.h"
#include "app/derovershop/StreetShopDetail.h"
#include "app/master/MasterHandler.h"
#include "app/model/UserModel.h"
#include "app/model/items/UserWishlistModel.h"
#include "engine/core/Shared.h"
#include "wishlist/wishlist.pb.h"

#include <gtest/gtest.h>

#include <limits>

namespace Verant::Pomlet {
namespace {

// The count that a good without limit still allows.
constexpr int NoLimit = std::numeric_limits<std::int32_t>::max();

::streetstore::ProductInfo Product(const std::string& id, const std::string& itemId, int price, int limit = 0,
                                   int bought = 0, int stock = 10)
{
    ::streetstore::ProductInfo product;
    // By default the limit is 0, which means none, and the stock is 10, which the poll test relies
    // on to see a move.
    product.set_product_id(id);
    auto& item = *product.add_item_list();
    item.set_item_id(itemId);
    item.set_qty(1);
    product.set_price(price);
    product.mutable_stock_item_info()->mutable_base_info()->set_stock_count(stock);
    product.mutable_stock_item_info()->set_buy_limit(limit);
    product.mutable_stock_item_info()->set_buy_count(bought);
    return product;
}

/// A top of limit 3 with one bought, an island item without limit, and the top again under a second product.
Ref<DeroverShopDetail> Shop()
{
    ::streetstore::GetDetailReply reply;
    *reply.add_product_info_list() = Product("top", "item-top", 300, 3, 1);
    *reply.add_product_info_list() = Product("island", "item-island", 500);
    *reply.add_product_info_list() = Product("top-again", "item-top", 250);
    ::streetstore::ProductInfo empty;
    // Has no item at all, so it cannot become a good and must not be counted among the shop's
    // three.
    empty.set_product_id("nothing");
    *reply.add_product_info_list() = empty;
    auto& wrap = *reply.add_gift_wrap_list();
    wrap.set_id("ribbon");
    wrap.set_price(50);
    auto& leaf = *reply.add_gift_wrap_list();
    leaf.set_id("leaf");
    leaf.set_price(30);
    const Ref<DeroverShopDetail> shop = Make<DeroverShopDetail>(DeroverShopIdInfo{});
    // The reply is applied first, as the goods are then made from the products it brought; the
    // empty argument gives no item rows.
    shop->ApplyData(reply);
    shop->UpdateItemList({});
    return shop;
}

::streetstore::BuyRequestDiffInfo Diff(const std::string& id, int desired, int available)
{
    ::streetstore::BuyRequestDiffInfo diff;
    // Desired is the count that was ordered, available the count that can still be sold.
    diff.set_product_id(id);
    diff.set_desired(desired);
    diff.set_available(available);
    return diff;
}

TEST(StreetShopDetail, GoodsAreSharedBookedByTheirItemAndPricedInSixtyFourBits)
{
    const Ref<DeroverShopDetail> shop = Shop();
    ASSERT_EQ(shop->Items().size(), 3u) << "a product without an item is left out";
    // Held across the updates below on purpose: it shows that they change the same object and do
    // not replace it.
    const DeroverShopItemRef top = shop->GetItemDataByProductId("top");
    EXPECT_EQ(top->PurchasableCount(), 2);
    EXPECT_EQ(shop->GetItemDataByProductId("island")->PurchasableCount(), NoLimit);

    // A delivery of the top's item counts for both products that sell it.
    ::common::ItemWithQty given;
    given.set_item_id("item-top");
    given.set_qty(2);
    google::protobuf::RepeatedPtrField<::common::ItemWithQty> delivered;
    *delivered.Add() = given;
    // Two of the item arrive: the top goes from 1 to 3 and reaches its limit, and the second
    // product with that item goes from 0 to 2.
    shop->UpdatePurchased(delivered);
    EXPECT_EQ(top->buyCount, 3);
    EXPECT_EQ(top->PurchasableCount(), 0);
    EXPECT_EQ(shop->GetItemDataByProductId("top-again")->buyCount, 2);

    // A set of three pieces with a limit of two: its delivery of three pieces is one of the two, as the server counts.
    ::streetstore::GetDetailReply sets;
    *sets.add_product_info_list() = Product("seeds", "item-seed", 100, 2);
    sets.mutable_product_info_list(0)->mutable_item_list(0)->set_qty(3);
    const Ref<DeroverShopDetail> seedShop = Make<DeroverShopDetail>(DeroverShopIdInfo{});
    seedShop->ApplyData(sets);
    seedShop->UpdateItemList({});
    given.set_item_id("item-seed");
    given.set_qty(3);
    *delivered.Mutable(0) = given;
    // 3 pieces delivered at 3 to a set are 1 set, so 1 of the 2 is left; booking pieces would use
    // up the limit at once.
    seedShop->UpdatePurchased(delivered);
    EXPECT_EQ(seedShop->GetItemDataByProductId("seeds")->PurchasableCount(), 1);

    // 2 at 500 and 1 at 300; the product that the shop does not know adds nothing.
    EXPECT_EQ(shop->GetTotalPrice({{"island", 2}, {"top", 1}, {"elsewhere", 9}}), 1300);
    EXPECT_EQ(shop->GetTotalPrice({{"island", NoLimit}}), 500LL * NoLimit);

    google::protobuf::Map<std::string, ::streetstore::StockInfo> stocks;
    // Down from 10, so the good is marked as moved.
    stocks["top"].set_stock_count(4);
    const DeroverShopItemRef unlimited = shop->GetItemDataByProductId("top-again");
    // Set by hand, so that the 0 polled for it would mark it and sell it out if the flag were not
    // heeded.
    unlimited->isStockUnlimited = true;
    stocks["top-again"].set_stock_count(0);
    shop->UpdateStock(stocks);
    EXPECT_TRUE(top->isStockUpdated);
    EXPECT_EQ(top->stock, 4);
    EXPECT_FALSE(unlimited->isStockUpdated || unlimited->SoldOut()) << "a poll leaves a good without limit of stock be";
    EXPECT_FALSE(shop->GetItemDataByProductId("island")->isStockUpdated)
        << "a product the poll left out keeps what it had";
}

TEST(DeroverShopCart, CountsStayWithinWhatThePlayerMayStillBuyAndKeepTheCartsOrder)
{
    const Ref<DeroverShopDetail> shop = Shop();
    DeroverShopCartInfo cart;
    cart.AddCart(shop->GetItemDataByProductId("island"), 1);
    // Five are asked for, but 1 of the limit of 3 is bought already, so 2 go in.
    cart.AddCart(shop->GetItemDataByProductId("top"), 5);
    cart.AddCart(shop->GetItemDataByProductId("island"), 2);
    ASSERT_EQ(cart.Items().size(), 2u);
    EXPECT_EQ(cart.Items()[0].itemData->productId, "island") << "a good already in the cart keeps its place";
    EXPECT_EQ(cart.GetCartItemCount("island"), 3);
    EXPECT_EQ(cart.GetCartItemCount("top"), 2) << "cut to the limit left";
    EXPECT_EQ(cart.GetTotalItemCount(), 5);
    EXPECT_EQ(cart.GetTotalPrice(false), 3 * 500 + 2 * 300);
    // Changes the shop's good after it went into the cart; the cart reads prices when asked, so
    // the discount total moves to 195 each and the plain one does not. The island item has no
    // discount and costs 500 either way.
    shop->GetItemDataByProductId("top")->SetPrice(300, 35);
    EXPECT_EQ(cart.GetTotalPrice(true), 3 * 500 + 2 * 195) << "a frequent buyer's total at the discount prices";
    EXPECT_EQ(cart.GetTotalPrice(false), 3 * 500 + 2 * 300);

    // A count at 0 stays until the cart is refreshed, and is never bought.
    cart.UpdateCart({{"island", 0}, {"elsewhere", 4}});
    // The island entry is still listed at 0 beside the top; the unknown id made no entry.
    EXPECT_FALSE(cart.IsEmpty());
    EXPECT_EQ(cart.GetPurchaseItems(), (DeroverShopPurchaseMap{{"top", 2}}));
    cart.Refresh();
    EXPECT_EQ(cart.Items().size(), 1u);

    // The refresh dropped the island item, so it now comes in as a new entry behind the top. The
    // second add would double the largest count and has to stop there.
    cart.AddCart(shop->GetItemDataByProductId("island"), NoLimit);
    cart.AddCart(shop->GetItemDataByProductId("island"), NoLimit);
    EXPECT_EQ(cart.GetCartItemCount("island"), NoLimit) << "no count runs past the largest 32-bit one";
    EXPECT_GT(cart.GetTotalPrice(false), DeroverShopMostTotal);
    // The island item, being the last one added. The reference points into the cart, so it is used
    // up before the entries are deleted.
    auto& entry = cart.Items().back();
    // The result tells whether the count changed: it is full here, then goes down to 0, then
    // cannot go lower.
    EXPECT_FALSE(entry.AddCount(1));
    EXPECT_TRUE(entry.SubCount(NoLimit));
    EXPECT_FALSE(entry.SubCount(1)) << "never below 0";
    cart.DeleteItem(*shop->GetItemDataByProductId("top"));
    cart.Clear();
    EXPECT_TRUE(cart.IsEmpty());
}

// A refusal for stock is a sell-out only when nothing of the order can still be sold; a retry buys what is left and
// never an empty order.
TEST(DeroverShopPurchase, ARetryBuysWhatIsLeftAndASellOutIsANothingLeft)
{
    const DeroverShopPurchaseMap order{{"top", 2}, {"island", 3}};
    struct Case {
        const char* what;
        DeroverShopDiffList diffs;
        bool soldOut;
        DeroverShopPurchaseMap retry;
    };
    // A good without a difference counts as fully available. In the first case the top has none
    // left and drops out, and the island item is cut from 3 to 1. In the last the island item has
    // no difference, so it stays at 3 and the order is not sold out, while the unknown id is not
    // added to the retry.
    const Case cases[] = {
        {"one short, one gone", {Diff("top", 2, 0), Diff("island", 3, 1)}, false, {{"island", 1}}},
        {"one cut, one without a difference", {Diff("island", 3, 2)}, false, {{"top", 2}, {"island", 2}}},
        {"both gone", {Diff("top", 2, 0), Diff("island", 3, 0)}, true, {}},
        {"a count below 0 is none left", {Diff("top", 2, -1), Diff("island", 3, 0)}, true, {}},
        {"a difference for another good", {Diff("top", 2, 0), Diff("elsewhere", 1, 0)}, false, {{"island", 3}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(DeroverShopPurchaseProcessorBase::IsSoldOut(order, each.diffs), each.soldOut);
        EXPECT_EQ(DeroverShopPurchaseProcessorBase::GetAvailablePurchaseItems(order, each.diffs), each.retry);
    }
}

TEST(DeroverShopPresent, TheGoodsKeepTheirOrderAndACountOfNoneStaysButIsNotSent)
{
    const Ref<DeroverShopDetail> shop = Shop();
    DeroverShopPresentListModel list;
    // The present keeps the order given here, so index 0 below is the island item; 500 and 2 at
    // 300 make 1100.
    list.ConvertData(*shop, {{"island", 1}, {"elsewhere", 2}, {"top", 2}});
    ASSERT_EQ(list.List().size(), 2u) << "a good the shop does not sell is dropped";
    EXPECT_EQ(list.GetTotalPrice(false), 1100);

    list.List()[0].count = 0;
    // The flag leaves out the goods at 0: with it the map is fit to be bought, without it the
    // goods at 0 are kept as well.
    EXPECT_EQ(list.GetPurchaseItems(true), (DeroverShopPurchaseMap{{"top", 2}}));
    EXPECT_EQ(list.GetPurchaseItems(false), (DeroverShopPurchaseMap{{"island", 0}, {"top", 2}}));
    EXPECT_FALSE(list.IsEmpty());
    list.List()[1].count = 0;
    // Empty means that no count is above 0, for both entries are still in the list.
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTotalPrice(false), 0);
}

TEST(DeroverShopItemListModel, GoodsAreGroupedSuperRareFirstAndTheKindsAreNamed)
{
    const Ref<DeroverShopDetail> shop = Shop();
    // Both tops are rare and keep the shop's order, while the island item's rarity falls in none
    // of the three lists.
    shop->GetItemDataByProductId("top")->rarity = ::item_enum::RARE;
    shop->GetItemDataByProductId("top")->category = ::item_enum::pomlet_fashion;
    shop->GetItemDataByProductId("island")->rarity = ::item_enum::RETRY;
    shop->GetItemDataByProductId("island")->category = ::item_enum::island;
    shop->GetItemDataByProductId("top-again")->rarity = ::item_enum::RARE;
    const DeroverShopItemListModel model(shop->Items());
    EXPECT_TRUE(model.SuperRareList().empty());
    ASSERT_EQ(model.RareList().size(), 2u);
    EXPECT_EQ(model.RareList()[0]->productId, "top");
    EXPECT_TRUE(model.NormalList().empty()) << "a rarity of another kind is listed nowhere";
    // The island kind is named first although the top stands before it in the shop, so the text
    // does not follow the goods' order. A rarity that is listed nowhere does not hide the kind.
    EXPECT_EQ(model.CategoryText(), "Island / Pomlet");
}

TEST(DeroverShopWishButtonModel, TheCountMovesWithThePlayersOwnChangeOnly)
{
    // The player wishes for the top, not for the island item.
    const Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    const Ref<UserModel> user = Make<UserModel>(Weak<INetworkHandler>(), masters, Make<UserPrefs>("test"));
    const auto list = MakeShared<::wishlist::WishListReply>();
    list->add_item_list()->set_item_id("item-top");
    // Filled before any model is made, as each one takes the player's present wish from it when
    // constructed.
    user->WishlistInternal().UpdateWishList(list);

    struct Case {
        std::string itemId;
        int count;
        bool now;
        int shown;
    };
    // The given count already includes the player's own wish: 10 with the wish kept stays 10, and
    // taking it back gives 9. For the item not wished for, a new wish makes 0 into 1, and setting
    // it to off again leaves 4 as it is.
    for (const auto& [itemId, count, now, shown] :
         {Case{"item-top", 10, true, 10}, Case{"item-top", 10, false, 9}, Case{"item-island", 0, true, 1},
          Case{"item-island", 4, false, 4}}) {
        DeroverShopWishButtonModel model(*user, itemId, count);
        EXPECT_EQ(model.IsWish, itemId == "item-top");
        model.SetWish(now);
        EXPECT_EQ(model.GetWishListCount(), shown) << itemId << " " << count << " " << now;
    }
}

} // namespace
} // namespace Verant::Pomlet
