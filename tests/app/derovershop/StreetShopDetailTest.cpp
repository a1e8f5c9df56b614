#include "app/derovershop/StreetShopDetail.h"
#include "app/creatorshop/CreatorShopDetail.h"

#include <gtest/gtest.h>

#include <limits>

namespace Verant::Pomlet {

namespace {

::streetstore::ProductInfo Product(const std::string& productId, std::initializer_list<const char*> itemIds)
{
    ::streetstore::ProductInfo product;
    product.set_product_id(productId);
    for (const char* itemId : itemIds)
        product.add_item_list()->set_item_id(itemId);
    return product;
}

} // namespace

// What the server leaves empty takes the street shops' own; the store and term are the reply's once it has come.
TEST(StreetShopDetailTest, TheServersDetailIsTakenWithTheShopsOwnDefaults)
{
    const Ref<DeroverShopDetail> detail = Make<DeroverShopDetail>(DeroverShopIdInfo{"pond-stand", ""});
    EXPECT_EQ(detail->TermId(), "") << "an empty term asks for the open one";
    EXPECT_EQ(detail->StockUpdateInterval(), std::numeric_limits<float>::max()) << "no polls before the detail";

    ::streetstore::GetDetailReply reply;
    reply.set_store_id("pond-stand");
    reply.set_term_id("T1");
    reply.set_stock_update_interval_msec(30000);
    detail->ApplyData(reply);
    EXPECT_EQ(detail->TermId(), "T1");
    EXPECT_EQ(detail->Bgm(), "bgm_derovershop");
    EXPECT_EQ(detail->SeasonalType(), "DeroverShop");
    EXPECT_EQ(detail->StockUpdateInterval(), 30.0f);

    reply.set_bgm_name("bgm_festival");
    reply.set_seasonal_feat_type("Festival");
    reply.set_stock_update_interval_msec(0);
    detail->ApplyData(reply);
    EXPECT_EQ(detail->Bgm(), "bgm_festival");
    EXPECT_EQ(detail->SeasonalType(), "Festival");
    EXPECT_EQ(detail->StockUpdateInterval(), 0.0f) << "polls again as soon as a poll has ended";

    // A creator's shop sets no interval: it never polls by itself.
    const Ref<CreatorShopDetail> creator = Make<CreatorShopDetail>(DeroverShopIdInfo{"CREATOR_SHOP_01", "CT1"});
    creator->ApplyData(reply);
    EXPECT_EQ(creator->StockUpdateInterval(), std::numeric_limits<float>::max());
}

// The goods' downloads are the first item of each product, each once, in the products' order, before the goods are
// built; a product without an item brings none.
TEST(StreetShopDetailTest, TheDownloadsAreTheFirstItemOfEveryProductEachOnce)
{
    ::streetstore::GetDetailReply reply;
    *reply.add_product_info_list() = Product("a", {"item-x", "item-z"});
    *reply.add_product_info_list() = Product("b", {"item-y"});
    *reply.add_product_info_list() = Product("empty", {});
    *reply.add_product_info_list() = Product("c", {"item-x"});
    const Ref<DeroverShopDetail> detail = Make<DeroverShopDetail>(DeroverShopIdInfo{"pond-stand", "T1"});
    detail->ApplyData(reply);
    EXPECT_TRUE(detail->Items().empty()) << "the goods come with the main screen";
    EXPECT_EQ(detail->GetItemIds(), (std::vector<std::string>{"item-x", "item-y"}));
    detail->UpdateItemList({});
    EXPECT_EQ(detail->Items().size(), 3u);
    EXPECT_EQ(detail->GetItemDataByProductId("c")->itemId, "item-x");
    EXPECT_FALSE(detail->GetItemDataByProductId("empty"));
}

} // namespace Verant::Pomlet
