#include "bourse/bourse.client.h"
#include "giftbox/giftbox.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/bourse.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Coconut = "6000-1-002-FR";

class BourseServiceTest : public EngineTest {
protected:
    /// The product of that id in the catalogue as the server lists it now.
    ::bourse::BourseProductDetail Listed(const std::string& productId)
    {
        const auto reply = ann.Send(bourse.GetCatalogList({}));
        for (const auto& catalog : reply->catalog_list())
            for (const auto& product : catalog.product_detail_list())
                if (product.product_id() == productId)
                    return product;
        ADD_FAILURE() << productId << " is not listed";
        return {};
    }

    /// The lot tickets of a grade, which the player holds as goods.
    int Tickets(::score_enum::UserScoreType grade)
    {
        const std::string id = "1500-1-00" + std::to_string(static_cast<int>(grade)) + "-LT";
        const auto inventory = ann.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == id)
                return item.stock();
        return 0;
    }

    ::bourse::ExchangeScoreForProductListRequest Order(const std::string& productId, int qty)
    {
        const auto product = Listed(productId);
        ::bourse::ExchangeScoreForProductListRequest order;
        order.set_product_id(productId);
        order.set_qty(qty);
        *order.mutable_price_info() = product.price_info();
        return order;
    }

    static void AddFruit(::bourse::ExchangeScoreForProductListRequest& order, const std::string& id, int qty)
    {
        auto& item = *order.add_item_list();
        item.set_item_id(id);
        item.set_qty(qty);
    }

    int WaitingGifts(const std::string& id)
    {
        int pieces = 0;
        const auto box = ann.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            if (gift.item_id() == id)
                pieces += gift.qty();
        return pieces;
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    ::bourse::BourseClient bourse{ann.Invoker()};
};

// The catalogue without an id is the current one, with the player's tickets of every grade and the orders made of
// each product.
TEST_F(BourseServiceTest, TheCurrentCatalogueListsTheTicketsAndThePlayersOrders)
{
    const auto reply = ann.Send(bourse.GetCatalogList({}));
    ASSERT_EQ(reply->catalog_list_size(), 3);
    EXPECT_EQ(reply->catalog_list(2).catalog_type(), ::bourse_enum::GOLD_TAB);
    ASSERT_EQ(reply->score_desc_list_size(), 3);
    EXPECT_EQ(reply->score_desc_list(2).score_type(), ::score_enum::GACHA_LOT_GRADE_3);
    EXPECT_EQ(reply->score_desc_list(2).amount(), 3);
    EXPECT_EQ(Listed("gold-wings").exchange_count(), 1);
    EXPECT_EQ(Listed("gold-plush").stock(), 5);
    ::bourse::GetCatalogListRequest byId;
    byId.set_bourse_id("1");
    EXPECT_EQ(ann.Send(bourse.GetCatalogList(byId))->catalog_list_size(), 3);
}

// An order takes its tickets and sends the goods to the gift box; orders past the limit, beyond the tickets or at a
// price other than the listed one are refused and take nothing.
TEST_F(BourseServiceTest, AnOrderIsPaidInTicketsAndStopsAtItsLimitAndTheTickets)
{
    const auto answer = ann.Send(bourse.ExchangeScoreForProductList(Order("gold-wings", 2)));
    EXPECT_TRUE(answer->send_present_box());
    EXPECT_EQ(answer->score_desc_list(2).amount(), 1);
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_3), 1);
    EXPECT_EQ(WaitingGifts("1001-1-036-F"), 2);
    EXPECT_EQ(Listed("gold-wings").exchange_count(), 3);

    EXPECT_EQ(ann.RefusalOf(bourse.ExchangeScoreForProductList(Order("gold-wings", 1))), "ExchangeLimit");
    EXPECT_EQ(ann.RefusalOf(bourse.ExchangeScoreForProductList(Order("silver-crown", 4))), "ScoreShortage");
    auto cheap = Order("silver-crown", 1);
    cheap.mutable_price_info()->set_amount(1);
    EXPECT_NE(ann.RefusalOf(bourse.ExchangeScoreForProductList(cheap)), "none");
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_2), 6) << "a refused order takes nothing";

    // A prize draw takes the entry and sends nothing; its stock is everyone's.
    const auto entered = ann.Send(bourse.ExchangeScoreForProductList(Order("gold-plush", 1)));
    EXPECT_FALSE(entered->send_present_box());
    EXPECT_EQ(Listed("gold-plush").stock(), 4);
}

// A fruit selection names as many fruits as its orders give, all of them offered, and they wait in the gift box;
// a count that does not add up or a fruit not offered is refused.
TEST_F(BourseServiceTest, AFruitSelectionSendsTheFruitsPicked)
{
    auto wrong = Order("bronze-fruits", 3);
    AddFruit(wrong, PomFruit, 10);
    EXPECT_NE(ann.RefusalOf(bourse.ExchangeScoreForProductList(wrong)), "none");
    auto unoffered = Order("bronze-fruits", 1);
    AddFruit(unoffered, "8000-1-001-FO", 5);
    EXPECT_NE(ann.RefusalOf(bourse.ExchangeScoreForProductList(unoffered)), "none");
    // Two counts of one fruit that add up past what a count can hold, to as many as the orders give.
    auto huge = Order("bronze-fruits", 858'993'458);
    AddFruit(huge, PomFruit, 2'147'483'645);
    AddFruit(huge, PomFruit, 2'147'483'645);
    EXPECT_EQ(ann.RefusalOf(bourse.ExchangeScoreForProductList(huge)), "ScoreShortage");

    auto order = Order("bronze-fruits", 3);
    AddFruit(order, PomFruit, 10);
    AddFruit(order, Coconut, 5);
    const int fruit = WaitingGifts(PomFruit);
    ann.Send(bourse.ExchangeScoreForProductList(order));
    EXPECT_EQ(WaitingGifts(PomFruit), fruit + 10);
    EXPECT_EQ(WaitingGifts(Coconut), 5);
    EXPECT_EQ(Tickets(::score_enum::GACHA_LOT_GRADE_1), 4);
}

// The fruits on offer come with what the player holds, newest or most held first as asked, and of one kind only when
// a filter is on.
TEST_F(BourseServiceTest, TheFruitsOnOfferAreSortedAndFilteredByKind)
{
    ::bourse::FruitSelectionRequest request;
    request.set_fruit_order(::bourse_enum::FRUIT_ORDER_RELEASE);
    request.set_order_type(::common_enum::DESCENDING);
    auto fruits = ann.Send(bourse.GetFruitSelection(request));
    ASSERT_EQ(fruits->fruit_list_size(), 2);
    EXPECT_EQ(fruits->fruit_list(0).item_id(), Coconut);
    EXPECT_EQ(fruits->fruit_list(1).amount(), 1) << "a new player holds one pom fruit";

    request.set_fruit_order(::bourse_enum::FRUIT_ORDER_AMOUNT);
    fruits = ann.Send(bourse.GetFruitSelection(request));
    EXPECT_EQ(fruits->fruit_list(0).item_id(), PomFruit);

    request.set_is_dozodozaz(true);
    fruits = ann.Send(bourse.GetFruitSelection(request));
    ASSERT_EQ(fruits->fruit_list_size(), 1);
    EXPECT_EQ(fruits->fruit_list(0).item_id(), Coconut);
}

} // namespace
} // namespace Verant::Pomlet
