#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopDisplayItemList.h"
#include "app/creatorshop/CreatorShopView.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

using Situation = ::streetstore_enum::BalloonDisplaySituation;

::streetstore::GetDetailReply ReplyWithBalloons(std::initializer_list<std::pair<Situation, const char*>> balloons)
{
    ::streetstore::GetDetailReply reply;
    reply.set_store_id("CREATOR_SHOP_01");
    reply.mutable_owner_info()->set_name("くるみ");
    reply.mutable_vip_info()->set_product_discount(35);
    for (const auto& [situation, text] : balloons) {
        auto& balloon = *reply.mutable_header_info()->add_balloon_list();
        balloon.set_display_situation(situation);
        balloon.set_text(text);
    }
    return reply;
}

/// The detail as the shop takes it from the server.
Ref<CreatorShopDetail> Loaded(const ::streetstore::GetDetailReply& reply)
{
    const Ref<CreatorShopDetail> detail = Make<CreatorShopDetail>(DeroverShopIdInfo{reply.store_id(), reply.term_id()});
    detail->ApplyData(reply);
    return detail;
}

} // namespace

// A situation without its own words falls back on the default ones, and on nothing without them; the first words of
// a situation named twice stand.
TEST(CreatorShopViewModelsTest, TheBalloonSaysTheSituationsWordsElseTheDefaultOnes)
{
    const Ref<CreatorShopDetail> detail =
        Loaded(ReplyWithBalloons({{::streetstore_enum::DEFAULT, "いらっしゃい"},
                                  {::streetstore_enum::AFTER_BUY_SR_ITEM, "すごい！"},
                                  {::streetstore_enum::AFTER_BUY_SR_ITEM, "あとのことば"}}));
    CreatorShopViewBalloonModel model(*detail);
    EXPECT_EQ(model.Name(), "くるみ");
    EXPECT_EQ(model.Situation(), ::streetstore_enum::DEFAULT);
    EXPECT_EQ(model.Text(), "いらっしゃい");
    EXPECT_EQ(model.TextFor(::streetstore_enum::AFTER_BUY_ITEM), "いらっしゃい");
    model.SetSituation(::streetstore_enum::AFTER_BUY_SR_ITEM);
    EXPECT_EQ(model.Text(), "すごい！");

    const Ref<CreatorShopDetail> silent =
        Loaded(ReplyWithBalloons({{::streetstore_enum::AFTER_BUY_ITEM, "ありがとう"}}));
    EXPECT_EQ(CreatorShopViewBalloonModel(*silent).Text(), "");
}

// The price shown is the discount one while the status is held, grouped, with the full one beside it.
TEST(CreatorShopViewModelsTest, AGoodShowsTheDiscountPriceWhileTheStatusIsHeld)
{
    auto reply = ReplyWithBalloons({});
    const Ref<CreatorShopDetail> detail = Loaded(reply);
    const auto good = std::make_shared<DeroverShopItemData>(DeroverShopItemData{.productId = "kurumi-gown"});
    good->SetPrice(1500, detail->VipInfo()->ProductDiscount());
    CreatorShopDisplayItemListCellModel model(
        std::make_shared<DeroverShopDisplayItemData>(DeroverShopDisplayItemData{good}), *detail);
    EXPECT_FALSE(model.IsVip());
    EXPECT_EQ(model.PriceText(), "1,500");
    EXPECT_EQ(model.DiscountPriceText(), "975");
    EXPECT_EQ(model.GetViewPriceText(), "1,500");
    model.SetVip(true);
    EXPECT_EQ(model.GetViewPriceText(), "975");
    EXPECT_EQ(model.PriceText(), "1,500");
}

} // namespace Verant::Pomlet
