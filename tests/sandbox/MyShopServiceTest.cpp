#include "account/account.client.h"
#include "block/block.client.h"
#include "myshop/myshop.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "wishlist/wishlist.client.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* Undershirt = "1001-1-022-F"; // Not held by a new player, and sold in no shop.
constexpr const char* GpItem = "9100-0-001-CU";

/// Two new players: Ann runs a shop with an undershirt to sell, Ben has GP to spend.
class MyShopServiceTest : public EngineTest {
protected:
    void SetUp() override
    {
        ann.Hold(Undershirt, 2);
        ben.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(2000); });
    }

    static int Held(SecondPlayer& player, const std::string& id)
    {
        int count = 0;
        const auto inventory = player.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == id)
                count += item.stock();
        const auto box = player.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            if (gift.item_id() == id)
                count += gift.qty();
        return count;
    }

    static std::int64_t Gp(SecondPlayer& player)
    {
        const auto wallet = player.State<stored::Wallet>();
        return wallet.free_gp() + wallet.paid_gp() + Held(player, GpItem);
    }

    ::myshop::UpsertProductReply List(const std::string& id, int price)
    {
        ::myshop::UpsertProductParam request;
        auto& product = *request.add_products();
        product.set_item_id(id);
        product.set_price(price);
        product.set_qty(1);
        return *ann.Send(annShop.UpsertProduct(request));
    }

    ::myshop::MyShopInfoReply Shop(SecondPlayer& viewer, const std::string& owner)
    {
        ::myshop::MyShopInfoParam request;
        request.set_mycode(owner);
        return *viewer.Send(::myshop::MyShopClient(viewer.Invoker()).MyShopInfo(request));
    }

    ::myshop::BuyItemParam Buy(const ::myshop::ProductInfo& product, int price)
    {
        ::myshop::BuyItemParam request;
        request.set_mycode(ann.Mycode());
        request.set_product_idx(product.product_idx());
        request.set_item_id(product.item_id());
        request.set_price(price);
        return request;
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    ::myshop::MyShopClient annShop{ann.Invoker()};
    ::myshop::MyShopClient benShop{ben.Invoker()};
};

// The main road: a listing leaves the belongings, a purchase at the listed price moves the item into the buyer's gift
// box and the takings after the fee into the seller's, and nothing is made or lost.
TEST_F(MyShopServiceTest, ASaleMovesTheItemAndTheTakingsAndKeepsTheFee)
{
    const std::int64_t gpBefore = Gp(ann) + Gp(ben);
    const std::int64_t benBefore = Gp(ben);
    EXPECT_EQ(List(Undershirt, 1000).result_code(), ::myshop_enum::PMR_SUCCESS);
    EXPECT_EQ(Held(ann, Undershirt), 1);

    const auto seen = Shop(ben, ann.Mycode());
    ASSERT_EQ(seen.product_list_size(), 1);
    EXPECT_EQ(seen.percent_fee(), 10);
    EXPECT_FALSE(seen.product_list(0).is_sold());
    const auto bought = ben.Send(benShop.BuyItem(Buy(seen.product_list(0), 1000)));
    EXPECT_EQ(bought->result_code(), ::myshop_enum::BR_SUCCESS);

    EXPECT_EQ(Held(ben, Undershirt), 1);
    EXPECT_EQ(Held(ann, Undershirt), 1);
    EXPECT_EQ(Gp(ben), benBefore - 1000);
    EXPECT_EQ(Gp(ann) + Gp(ben), gpBefore - 100) << "only the fee leaves the players";

    // The owner is shown the sale once.
    const auto own = Shop(ann, "");
    ASSERT_EQ(own.product_list_size(), 1);
    EXPECT_TRUE(own.product_list(0).is_sold());
    EXPECT_TRUE(own.product_list(0).need_sold_effect());
    EXPECT_EQ(own.sold_count_today(), 1);
    EXPECT_FALSE(Shop(ann, "").product_list(0).need_sold_effect());

    // The second buyer of the one piece gets nothing and pays nothing.
    EXPECT_EQ(ben.Send(benShop.BuyItem(Buy(seen.product_list(0), 1000)))->result_code(), ::myshop_enum::BR_DONE);
    EXPECT_EQ(Gp(ben), benBefore - 1000);

    ::myshop::ItemSalesLogParam sales;
    sales.mutable_list_param()->set_limit(50);
    const auto log = ann.Send(annShop.ItemSalesLog(sales));
    ASSERT_EQ(log->log_list_size(), 1);
    EXPECT_EQ(log->log_list(0).user_info().mycode(), ben.Mycode());
    EXPECT_EQ(log->sold_price_total(), 900);
    EXPECT_EQ(log->next_offset(), -1);
    sales.set_is_bought(true);
    EXPECT_EQ(ben.Send(benShop.ItemSalesLog(sales))->log_list_size(), 1);
}

// What the client names is checked against what the server holds, and a refused call changes nothing.
TEST_F(MyShopServiceTest, PricesStockAndWalletsAreTheServersOwn)
{
    EXPECT_EQ(ann.RefusalOf(annShop.UpsertProduct([] {
        ::myshop::UpsertProductParam request;
        auto& product = *request.add_products();
        product.set_item_id(Undershirt);
        product.set_price(99);
        return request;
    }())),
              "MyShopPriceOutOfRange");
    EXPECT_EQ(Held(ann, Undershirt), 2);
    // What the seller does not hold is refused as such, not as in use.
    EXPECT_EQ(ben.RefusalOf(benShop.UpsertProduct([] {
        ::myshop::UpsertProductParam request;
        auto& product = *request.add_products();
        product.set_item_id(Undershirt);
        product.set_price(300);
        return request;
    }())),
              "MyShopItemNotHeld");
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto product = Shop(ben, ann.Mycode()).product_list(0);

    // A buyer who saw another price is told the price that stands.
    const auto changed = ben.Send(benShop.BuyItem(Buy(product, 250)));
    EXPECT_EQ(changed->result_code(), ::myshop_enum::BR_PRICE_CHANGED);
    EXPECT_EQ(changed->new_price(), 300);
    EXPECT_EQ(ann.RefusalOf(annShop.BuyItem(Buy(product, 300))), "MyShopOwnShop");
    ben.Edit([](Sandbox::Player player) {
        player.State<stored::Wallet>().set_free_gp(299);
        player.State<stored::Wallet>().set_paid_gp(0);
    });
    EXPECT_EQ(ben.RefusalOf(benShop.BuyItem(Buy(product, 300))), "ZevozuzShortage");
    EXPECT_FALSE(Shop(ann, "").product_list(0).is_sold());

    // The last copy is worn once the first is listed: it stays.
    ann.Edit([](Sandbox::Player player) {
        player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->add_outers()->set_id(Undershirt);
    });
    EXPECT_EQ(ann.RefusalOf(annShop.UpsertProduct([] {
        ::myshop::UpsertProductParam request;
        auto& entry = *request.add_products();
        entry.set_item_id(Undershirt);
        entry.set_price(300);
        return request;
    }())),
              "MyShopItemInUse");

    // A second listing moved to the top stands first.
    ann.Edit([](Sandbox::Player player) {
        player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->clear_outers();
    });
    ASSERT_EQ(List(Undershirt, 400).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto second = Shop(ann, "").product_list(1);
    ::myshop::OrganizeProductParam top;
    top.set_item_id(Undershirt);
    top.set_item_idx(second.product_idx());
    EXPECT_EQ(ann.Send(annShop.OrganizeProduct(top))->product_list(0).product_idx(), second.product_idx());
    ::myshop::RemoveProductParam removeSecond;
    auto& secondTarget = *removeSecond.add_remove_target_list();
    secondTarget.set_item_id(Undershirt);
    secondTarget.set_product_idx(second.product_idx());
    ann.Send(annShop.RemoveProduct(removeSecond));

    // Withdrawn, the listing comes back to the belongings.
    ::myshop::RemoveProductParam remove;
    auto& target = *remove.add_remove_target_list();
    target.set_item_id(Undershirt);
    target.set_product_idx(product.product_idx());
    const auto removed = ann.Send(annShop.RemoveProduct(remove));
    ASSERT_EQ(removed->remove_results_size(), 1);
    EXPECT_EQ(removed->remove_results(0).result_code(), ::myshop_enum::RR_SUCCESS);
    EXPECT_EQ(Held(ann, Undershirt), 2);
    EXPECT_EQ(Shop(ann, "").product_list_size(), 0);
}

// A buyer whom the seller blocked finds no shop, and naming a product by its number buys nothing either; the shop
// leaves the buyer's favourites and visits, and cannot be marked again.
TEST_F(MyShopServiceTest, ABuyerWhomTheSellerBlockedBuysNothing)
{
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto product = Shop(ben, ann.Mycode()).product_list(0);
    ::myshop::ModifyFavoriteShopParam favourite;
    favourite.add_mycode_list(ann.Mycode());
    favourite.set_is_favorite(true);
    ben.Send(benShop.ModifyFavoriteShop(favourite));
    ::myshop::GetFavoriteShopListParam favourites;
    favourites.mutable_list_param()->set_limit(50);
    ASSERT_EQ(ben.Send(benShop.GetFavoriteShopList(favourites))->cur_favorite_count(), 1);
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ben.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));
    const std::int64_t gpBefore = Gp(ann) + Gp(ben);

    ::myshop::MyShopInfoParam look;
    look.set_mycode(ann.Mycode());
    EXPECT_EQ(ben.RefusalOf(benShop.MyShopInfo(look)), "UserNotFound");
    EXPECT_EQ(ben.RefusalOf(benShop.BuyItem(Buy(product, 300))), "UserNotFound");
    EXPECT_EQ(Held(ben, Undershirt), 0);
    EXPECT_EQ(Gp(ann) + Gp(ben), gpBefore);
    EXPECT_FALSE(Shop(ann, "").product_list(0).is_sold());

    const auto listed = ben.Send(benShop.GetFavoriteShopList(favourites));
    EXPECT_EQ(listed->favorite_shop_list_size(), 0);
    EXPECT_EQ(listed->cur_favorite_count(), 0);
    ::myshop::GetVisitLogParam visits;
    visits.mutable_list_param()->set_limit(50);
    EXPECT_EQ(ben.Send(benShop.GetVisitLog(visits))->visit_log_list_size(), 0);
    EXPECT_EQ(ben.RefusalOf(benShop.ModifyFavoriteShop(favourite)), "UserNotFound");
}

// The shop of a player who left the game sells nothing more, however a buyer who knew it names its products, and a
// buyer who kept it among the favourites finds it closed.
TEST_F(MyShopServiceTest, TheShopOfAPlayerWhoLeftTheGameSellsNothingAndShowsClosed)
{
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto product = Shop(ben, ann.Mycode()).product_list(0);
    ::myshop::ModifyFavoriteShopParam favourite;
    favourite.add_mycode_list(ann.Mycode());
    favourite.set_is_favorite(true);
    ben.Send(benShop.ModifyFavoriteShop(favourite));
    ann.Send(::account::AccountClient(ann.Invoker()).SecedeFromApp({}));
    const std::int64_t gpBefore = Gp(ben);

    EXPECT_EQ(ben.RefusalOf(benShop.BuyItem(Buy(product, 300))), "UserNotFound");
    EXPECT_EQ(Held(ben, Undershirt), 0);
    EXPECT_EQ(Gp(ben), gpBefore);
    const auto favourites = ben.Send(benShop.GetFavoriteShopList({}));
    ASSERT_EQ(favourites->favorite_shop_list_size(), 1);
    EXPECT_TRUE(favourites->favorite_shop_list(0).is_closed());
}

// An item that a sale sells, or sold fewer than the world's thirty days ago, may not be listed: the list of what may
// not be sold names that period for it, and a listing in it is refused. The picnic gacha sells the cardigan through
// 2026; no shop sells the undershirt.
TEST_F(MyShopServiceTest, AnItemOnSaleOrJustOffSaleMayNotBeListedUntilItsDaysHavePassed)
{
    constexpr const char* Cardigan = "1001-1-021-F";
    constexpr std::int64_t Day = 24 * 3600'000LL;
    constexpr std::int64_t SaleStart = 1767225600000; // 2026-01-01
    constexpr std::int64_t SaleEnd = 1798761600000;   // 2027-01-01
    const struct {
        std::int64_t now;
        bool listable;
    } cases[] = {{SaleEnd - 180 * Day, false}, {SaleEnd + 29 * Day, false}, {SaleEnd + 31 * Day, true}};
    for (const auto& [now, listable] : cases) {
        SCOPED_TRACE(testing::Message() << "day " << (now - SaleEnd) / Day << " after the sale");
        sandbox.SetTime(now);
        // The event and the seller begin afresh at that moment.
        sandbox.Edit([](Sandbox::Context& context) { context.Shared<stored::MyShopEvent>("my-shop-event").Clear(); });
        SecondPlayer seller(*this, sandbox, SecondPlayer::NewAccount);
        for (const char* id : {Cardigan, Undershirt})
            seller.Hold(id, 1);
        ::myshop::MyShopClient shop(seller.Invoker());
        const auto unsellable = seller.Send(shop.GetUnsellableItems({}));
        EXPECT_EQ(unsellable->days_after_end_of_sale(), 30);
        const auto& map = unsellable->unsellable_map();
        EXPECT_FALSE(map.contains(Undershirt));
        ::myshop::UpsertProductParam listing;
        auto& product = *listing.add_products();
        product.set_item_id(Cardigan);
        product.set_price(300);
        if (listable) {
            EXPECT_FALSE(map.contains(Cardigan));
            EXPECT_EQ(seller.Send(shop.UpsertProduct(listing))->result_code(), ::myshop_enum::PMR_SUCCESS);
            continue;
        }
        ASSERT_TRUE(map.contains(Cardigan));
        const auto& info = map.at(Cardigan);
        EXPECT_FALSE(info.every_time());
        ASSERT_EQ(info.unsellable_period_list_size(), 1);
        EXPECT_EQ(info.unsellable_period_list(0).start_at(), SaleStart);
        EXPECT_EQ(info.unsellable_period_list(0).end_at(), SaleEnd + 30 * Day);
        EXPECT_EQ(seller.RefusalOf(shop.UpsertProduct(listing)), "MyShopItemOnSale");
        EXPECT_EQ(Held(seller, Cardigan), 1);
    }
}

// After the sales end the shop closes: unsold listings go back through the gift box and nothing more is sold.
TEST_F(MyShopServiceTest, ClosingTheShopReturnsWhatDidNotSell)
{
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto product = Shop(ben, ann.Mycode()).product_list(0);
    EXPECT_EQ(ann.RefusalOf(annShop.ClearUpShop({})), "MyShopStillOpen");
    // A stop for maintenance halts the sales, but the event has not ended: the shop stays as it stands.
    const auto maintain = [&](bool on) {
        sandbox.Edit([on](Sandbox::Context& context) {
            context.Shared<stored::MyShopEvent>("my-shop-event").set_in_maintenance(on);
        });
    };
    maintain(true);
    EXPECT_EQ(ann.RefusalOf(annShop.ClearUpShop({})), "MyShopStillOpen");
    EXPECT_EQ(Held(ann, Undershirt), 1);
    maintain(false);
    sandbox.Edit([](Sandbox::Context& context) {
        context.Shared<stored::MyShopEvent>("my-shop-event").set_event_end_at(context.Now() - 1);
    });
    EXPECT_EQ(ben.RefusalOf(benShop.BuyItem(Buy(product, 300))), "MyShopEventEnd");
    const auto closed = ann.Send(annShop.ClearUpShop({}));
    EXPECT_TRUE(closed->success());
    EXPECT_TRUE(closed->exist_return_product());
    EXPECT_EQ(Held(ann, Undershirt), 2);
    EXPECT_EQ(Shop(ann, "").product_list_size(), 0);
}

// An item's detail tells its owner that a copy stands in their shop, so that its lock is left alone meanwhile, and
// nobody else; once the copy sold it says so no more.
TEST_F(MyShopServiceTest, AnItemsDetailTellsItsOwnerThatACopyIsOnSale)
{
    const auto listed = [](SecondPlayer& player) {
        ::wishlist::ItemActionRequest request;
        request.set_item_id(Undershirt);
        const auto statuses =
            player.Send(::wishlist::WishListClient(player.Invoker()).DetailInfo(request))->item_info().status_list();
        return std::ranges::find(statuses, ::item_enum::MY_SHOP_LISTING) != statuses.end();
    };
    EXPECT_FALSE(listed(ann));
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    EXPECT_TRUE(listed(ann));
    EXPECT_FALSE(listed(ben));
    const auto product = Shop(ben, ann.Mycode()).product_list(0);
    ASSERT_EQ(ben.Send(benShop.BuyItem(Buy(product, 300)))->result_code(), ::myshop_enum::BR_SUCCESS);
    EXPECT_FALSE(listed(ann));
}

// The game tells an owner whose closing period ended that what was still on sale goes home: it does, to the gift box,
// and the sold product beside it brings nothing.
TEST_F(MyShopServiceTest, WhatStillStandsWhenTheClosingPeriodEndsGoesHome)
{
    ASSERT_EQ(List(Undershirt, 300).result_code(), ::myshop_enum::PMR_SUCCESS);
    ASSERT_EQ(List(Undershirt, 400).result_code(), ::myshop_enum::PMR_SUCCESS);
    const auto sold = Shop(ben, ann.Mycode()).product_list(0);
    ASSERT_EQ(ben.Send(benShop.BuyItem(Buy(sold, 300)))->result_code(), ::myshop_enum::BR_SUCCESS);
    sandbox.Edit([](Sandbox::Context& context) {
        auto& event = context.Shared<stored::MyShopEvent>("my-shop-event");
        event.set_event_end_at(context.Now() - 2);
        event.set_item_return_end_at(context.Now() - 1);
    });
    EXPECT_EQ(Held(ann, Undershirt), 0);
    const auto left = Shop(ann, "");
    ASSERT_EQ(left.product_list_size(), 1);
    EXPECT_TRUE(left.product_list(0).is_sold());
    EXPECT_EQ(Held(ann, Undershirt), 1);
    EXPECT_EQ(Held(ben, Undershirt), 1);
    // Looked at again, nothing more comes home.
    Shop(ann, "");
    EXPECT_EQ(Held(ann, Undershirt), 1);
}

// An owner who saves the shop's words as they were shown leaves them the shop's own, which each visitor reads in their
// language; only what the owner wrote reads as written.
TEST_F(MyShopServiceTest, TheShopsWordsAreOneLineAsTheGamesFieldsTypeThem)
{
    struct Case {
        std::string welcome;
        std::string thanks;
        bool taken;
        std::string name = "Ann's";
    };
    const std::vector<Case> cases{
        {"Hi <b>you</b>", "Thanks!", true},
        {"Hi\nthere\nyou", "Thanks!", false},
        {"Hi", "Thanks\u2028again", false},
        {"Hi\x1b[2J", "Thanks!", false},
        // A shop always has a name: white space of any script is none.
        {"Hi", "Thanks!", false, " "},
        {"Hi", "Thanks!", false, "\u3000\u3000"},
        {"Hi", "Thanks!", false, "\u00a0"},
    };
    for (const Case& each : cases) {
        ::myshop::UpsertShopInfoParam request;
        request.set_shop_name(each.name);
        request.set_welcome_messge(each.welcome);
        request.set_thank_you_message(each.thanks);
        EXPECT_EQ(ann.RefusalOf(annShop.UpsertShopInfo(request)) == "none", each.taken)
            << each.welcome << " / " << each.thanks;
    }
    EXPECT_EQ(Shop(ben, ann.Mycode()).welcome_message(), "Hi <b>you</b>");
}

TEST_F(MyShopServiceTest, WordsSavedAsTheyWereShownStayInEachVisitorsLanguage)
{
    SecondPlayer english{*this, sandbox, SecondPlayer::NewAccount, "en"};
    SecondPlayer chinese{*this, sandbox, SecondPlayer::NewAccount, "zh-TW"};
    const ::myshop::MyShopInfoReply shown = Shop(english, "");
    const std::string name = Shop(chinese, english.Mycode()).shop_name();
    ASSERT_NE(name, shown.shop_name());
    ::myshop::UpsertShopInfoParam request;
    request.set_shop_name(shown.shop_name());
    request.set_welcome_messge("<b>Hi</b>{0}");
    request.set_thank_you_message(shown.thank_you_message());
    english.Send(::myshop::MyShopClient(english.Invoker()).UpsertShopInfo(request));

    const ::myshop::MyShopInfoReply visited = Shop(chinese, english.Mycode());
    EXPECT_EQ(visited.shop_name(), name);
    EXPECT_EQ(visited.thank_you_message(), "謝謝你的購買！");
    EXPECT_EQ(visited.welcome_message(), "<b>Hi</b>{0}");
    EXPECT_EQ(Shop(english, "").thank_you_message(), "Thank you for your purchase!");

    // Saved again unchanged, the owner's own words stay as written and the rest stays the shop's.
    request.set_welcome_messge(Shop(english, "").welcome_message());
    english.Send(::myshop::MyShopClient(english.Invoker()).UpsertShopInfo(request));
    EXPECT_EQ(Shop(chinese, english.Mycode()).welcome_message(), "<b>Hi</b>{0}");
    EXPECT_EQ(Shop(chinese, english.Mycode()).thank_you_message(), "謝謝你的購買！");
}

} // namespace
} // namespace Verant::Pomlet
