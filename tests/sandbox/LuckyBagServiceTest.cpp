/*
 * Buys lucky bags from a sandbox server and checks price, stock, limits, odds and the guaranteed
 * pick against the server's stored state. The first fixture calls through a plain interceptor and
 * sees each refusal directly. The second buys through the game's own channel while the server
 * injects a fault, to show that repeated attempts still make one purchase. Both begin with a known
 * wallet and an empty inventory, so that the totals can be compared exactly.
 */
#include "account/account.client.h"
#include "app/network/Grpc.h"
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "enum/luckybag_enum.pb.h"
#include "gacha/luckybag.client.h"
#include "gacha/ratio.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/LuckyBagRules.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignUp.h"
#include "support/game/SignedInTest.h"

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace Verant::Pomlet {
namespace {

constexpr const char* Meadow = "LUCKY_MEADOW";
constexpr const char* Bag = "MEADOW_BAG";

/// A player with 5,000 GP before the meadow's lucky bags.
class LuckyBagServiceTest : public SignedInTest {
protected:
    // With no paid GP the whole price must come out of free GP, so the tests can read that one
    // balance. The cleared inventory lets them compare what is held with what was bought.
    LuckyBagServiceTest()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            player.State<stored::Wallet>().set_free_gp(5000);
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Inventory>().Clear();
        });
    }

    // The price is the one the client believes in; the server compares it with its own and refuses
    // a purchase when the two differ.
    static ::luckybag::BuyInfo Buy(int price)
    {
        ::luckybag::BuyInfo buy;
        buy.set_shop_id(Meadow);
        buy.set_lucky_bag_id(Bag);
        buy.set_price(price);
        return buy;
    }

    ::luckybag::LuckyBagClient bags{invoker};
};

} // namespace

TEST_F(LuckyBagServiceTest, ABagIsSoldAtTheServersPriceWithItsSureAndDrawnItemsFromTheSharedStock)
{
    const auto shop = Reply(bags.ShopRequest({}));
    EXPECT_EQ(shop->shop_id(), Meadow) << "an empty id finds the shop that is open";
    ASSERT_EQ(shop->product_info_list_size(), 1);
    EXPECT_EQ(shop->product_info_list(0).stock_info().stock(), 300);

    // This refusal must cost nothing: after the purchase that follows, the wallet holds 5000 -
    // 1200 = 3800 and the stock has dropped by one only.
    EXPECT_EQ(RefusalOf(bags.BuyRequest(Buy(1))), "PriceChanged");
    const auto bought = Reply(bags.BuyRequest(Buy(1200)));
    ASSERT_EQ(bought->must_item_list_size(), 1);
    EXPECT_EQ(bought->item_list_size(), 2);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 3800);
    // Quantities are summed by item id, because the sure and the drawn items may name the same
    // item while the inventory keeps one total for it.
    std::map<std::string, int> expected;
    for (const auto& item : bought->must_item_list())
        expected[item.item_id()] += item.qty();
    for (const auto& item : bought->item_list())
        expected[item.item_id()] += item.qty();
    std::map<std::string, int> held;
    const auto inventory = sandbox.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        held[item.id()] = item.stock();
    EXPECT_EQ(held, expected);

    ::luckybag::ShopId id;
    id.set_shop_id(Meadow);
    EXPECT_EQ(Reply(bags.StockRequest(id))->stock_list().at(Bag).stock(), 299);
    Reply(bags.BuyRequest(Buy(1200)));
    Reply(bags.BuyRequest(Buy(1200)));
    // After three bags 5000 - 3 * 1200 = 1400 is left, enough for a fourth, so it is the limit per
    // player that refuses and not the wallet.
    EXPECT_EQ(RefusalOf(bags.BuyRequest(Buy(1200))), "LuckyBagLimit");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 1400);
}

TEST_F(LuckyBagServiceTest, ASoldOutBagAndAShortWalletAreRefused)
{
    // The count of bags sold is shared by all players. Setting it to the full stock of 300 leaves
    // none, although this player has bought nothing.
    sandbox.Edit([](Sandbox::Context& context) {
        (*context.Shared<stored::LuckyBagSales>("lucky-bags").mutable_sold())[Bag] = 300;
    });
    EXPECT_EQ(RefusalOf(bags.BuyRequest(Buy(1200))), "LuckyBagSoldOut");
    // The stock is restored first, so that the next refusal can only come from the wallet.
    sandbox.Edit([](Sandbox::Context& context) {
        (*context.Shared<stored::LuckyBagSales>("lucky-bags").mutable_sold())[Bag] = 0;
    });
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(100); });
    EXPECT_EQ(RefusalOf(bags.BuyRequest(Buy(1200))), "ZevozuzShortage");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 100);
}

TEST_F(LuckyBagServiceTest, TheOddsOfTheDrawsArePublished)
{
    ::ratio::LuckeyShopId id;
    id.set_shop_id(Meadow);
    const auto odds = Await(::ratio::RatioClient(invoker).LuckeyBagRatioList(id).Response());
    ASSERT_EQ(odds->ratio_map_list_size(), 1);
    EXPECT_EQ(odds->ratio_map_list(0).ratio_map(0).key(), "SUPER_RARE");
    // Ratios are published as text in percent: "10" is a chance of one in ten.
    EXPECT_EQ(odds->ratio_map_list(0).ratio_map(0).value().ratio_list(0).ratio(), "10");
    EXPECT_EQ(odds->ratio_map_list(0).ratio_map(1).value().ratio_list(0).ratio(), "45");
}

TEST_F(LuckyBagServiceTest, DrawsFollowThePublishedOddsOverAHundredThousandDraws)
{
    constexpr int Draws = 100'000;
    for (const std::string shopId : {Meadow, "summer"}) {
        ::ratio::LuckeyShopId id;
        id.set_shop_id(shopId);
        const auto published = Await(::ratio::RatioClient(invoker).LuckeyBagRatioList(id).Response());
        std::vector<std::map<std::string, int>> drawn;
        // Draws by the server's own rule inside an edit, which avoids a hundred thousand purchases
        // with their price, stock and limit checks.
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& shop : context.World<stored::LuckyBagWorld>("lucky-bags").shops()) {
                if (shop.shop().shop_id() != shopId)
                    continue;
                for (const auto& bag : shop.bags()) {
                    stored::GachaRecord record;
                    // The reference is used only within this pass, since adding the next bag's map
                    // may move the earlier ones.
                    auto& counts = drawn.emplace_back();
                    for (const auto& item : Sandbox::DrawBagItems(context, record, 1, bag, Draws))
                        ++counts[item.item_id()];
                }
            }
        });
        // Published bags and drawn bags are paired by index below, so both must have the same
        // number and order.
        ASSERT_EQ(published->ratio_map_list_size(), std::ssize(drawn)) << shopId;
        for (int bag = 0; bag < std::ssize(drawn); ++bag) {
            double shares = 0;
            for (const auto& group : published->ratio_map_list(bag).ratio_map())
                for (const auto& info : group.value().ratio_list()) {
                    const std::string itemId = info.reward().item_list(0).item_id();
                    // For a published "10" the chance is 0.1, so 10,000 draws are expected. The
                    // spread is then 5 * sqrt(100,000 * 0.1 * 0.9), about 474.
                    const double chance = std::stod(info.ratio()) / 100;
                    shares += chance;
                    // Five standard deviations: a sound draw fails this about once in three million.
                    const double spread = 5 * std::sqrt(Draws * chance * (1 - chance));
                    // An item that was published but never drawn is read as 0 here and fails the
                    // comparison, unless its chance is tiny.
                    EXPECT_NEAR(drawn[bag][itemId], Draws * chance, spread) << shopId << " " << bag << " " << itemId;
                    // Checked items are removed, so whatever remains after the loops was drawn
                    // without being published. This relies on an item being published only once
                    // per bag.
                    drawn[bag].erase(itemId);
                }
            // The published chances of a bag must add up to one; the tolerance leaves room for
            // ratios rounded in their text form.
            EXPECT_NEAR(shares, 1.0, 1e-3) << shopId << " " << bag;
            EXPECT_TRUE(drawn[bag].empty()) << "drawn but never published in " << shopId;
        }
    }
}

TEST_F(LuckyBagServiceTest, OneBagOfEveryKindEarnsOnePickOfTheDrawsIntoThePresentBox)
{
    ::luckybag::ShopId summer;
    summer.set_shop_id("summer");
    EXPECT_EQ(Reply(bags.ShopRequest(summer))->tenjou_status(), ::luckybag_enum::NOT_BOUGHT_ALL_BAGS);
    ::luckybag::SelectTenjouItemRequest pick;
    pick.set_shop_id("summer");
    pick.set_item_id("3002-1-140-P");
    EXPECT_EQ(RefusalOf(bags.SelectTenjouItem(pick)), "LuckyBagTenjouNotAvailable");

    std::vector<bool> earned;
    // The set is complete at the fourth purchase, the first SUMMER_POM after beach and wings. The
    // second beach bag does not count towards it, and the fifth purchase must not announce the
    // pick again. The prices add up to 750.
    for (const auto& [bag, price] : {std::pair{"SUMMER_BEACH", 100},
                                     {"SUMMER_BEACH", 100},
                                     {"SUMMER_WINGS", 250},
                                     {"SUMMER_POM", 150},
                                     {"SUMMER_POM", 150}}) {
        ::luckybag::BuyInfo buy;
        buy.set_shop_id("summer");
        buy.set_lucky_bag_id(bag);
        buy.set_price(price);
        earned.push_back(Reply(bags.BuyRequest(buy))->tenjou_available());
    }
    EXPECT_EQ(earned, (std::vector<bool>{false, false, false, true, false}))
        << "only the purchase that completes the set";
    EXPECT_EQ(Reply(bags.ShopRequest(summer))->tenjou_status(), ::luckybag_enum::AVAILABLE);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 5000 - 750);

    pick.set_item_id("1002-1-030-F"); // A sure item, not one of the draws.
    EXPECT_EQ(RefusalOf(bags.SelectTenjouItem(pick)), "InvalidParameter");
    ::luckybag::PutTenjouMessageRequest comment;
    comment.set_shop_id("summer");
    comment.set_message("ありがとう");
    EXPECT_EQ(RefusalOf(bags.PutTenjouMessage(comment)), "InvalidParameter") << "words only after the pick";
    pick.set_item_id("3002-1-140-P");
    // The box may already hold gifts from the sign-up, so the pick is checked as one more gift at
    // the end of the box.
    const int giftsBefore = sandbox.State<stored::Giftbox>().gifts_size();
    EXPECT_TRUE(Reply(bags.SelectTenjouItem(pick))->success());
    // The pick can be made once: the same request that has just succeeded is now refused.
    EXPECT_EQ(RefusalOf(bags.SelectTenjouItem(pick)), "LuckyBagTenjouNotAvailable");
    EXPECT_EQ(Reply(bags.ShopRequest(summer))->tenjou_status(), ::luckybag_enum::ALREADY_USED);
    const auto box = sandbox.State<stored::Giftbox>();
    ASSERT_EQ(box.gifts_size(), giftsBefore + 1);
    EXPECT_EQ(box.gifts(box.gifts_size() - 1).item_id(), "3002-1-140-P");
    Reply(bags.PutTenjouMessage(comment));
    // The comment is filed under the kind of sale and the shop id together.
    EXPECT_EQ(sandbox.State<stored::GuaranteeComments>().comments(0).about(), "luckybag:summer");
}

TEST_F(LuckyBagServiceTest, AClosedShopRefusesItsCallsByName)
{
    sandbox.Edit([](Sandbox::Context& context) {
        // Ends every shop just before the server's present time, so that they are closed without
        // waiting.
        for (auto& shop : *context.EditWorld<stored::LuckyBagWorld>("lucky-bags").mutable_shops())
            shop.mutable_shop()->set_end_at(context.Now() - 1);
    });
    ::luckybag::ShopId summer;
    summer.set_shop_id("summer");
    EXPECT_EQ(RefusalOf(bags.StockRequest(summer)), "LuckyBagShopClosed");
    ::luckybag::SelectTenjouItemRequest pick;
    pick.set_shop_id("summer");
    pick.set_item_id("3002-1-140-P");
    // This player has not earned a pick either, yet the answer names the closed shop: that check
    // comes before the one for the completed set.
    EXPECT_EQ(RefusalOf(bags.SelectTenjouItem(pick)), "LuckyBagShopClosed");
}

namespace {

/// A player who buys through the channel that the game uses, which tries a call again after `Unknown`.
class LuckyBagFaultLoop : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    LuckyBagFaultLoop()
    {
        // This interceptor serves only to sign up. The purchases go through the Grpc object below,
        // which is given the token when it is made.
        Q7Interceptor signIn(RpcLogging::Off);
        signIn.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        grpc = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, SignUpAnew(*this, signIn)->access_token());
        sandbox.EditPlayer([](Sandbox::Player player) {
            // Enough for one bag at 1200 but not for two, so a repeated attempt that was treated
            // as a new purchase could not be paid.
            player.State<stored::Wallet>().set_free_gp(2000);
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Inventory>().Clear();
        });
    }

    Sandbox::Server sandbox;
    // Declared after the server, so the channel is released before the server is destroyed.
    Ref<Grpc> grpc;
};

} // namespace

// The purchase fails by an error status, a dropped connection or a lost answer; the player taps again after a failure
// that the channel did not try again. Every run ends with one bag charged, counted and given once.
TEST_P(LuckyBagFaultLoop, EachPurchaseIsChargedAndGrantedExactlyOnce)
{
    // The test parameter is the index into this array. In the first two cases the client sees a
    // failed call; in the last the server has already handled the purchase when the error is
    // returned.
    const Sandbox::Fault faults[] = {
        Sandbox::Fault::Status(RpcStatusCode::Unavailable),
        Sandbox::Fault::Drop(),
        Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling(),
    };
    // Set before the first attempt, so that the purchase meets the fault rather than a healthy
    // server.
    sandbox.Inject(::luckybag::LuckyBag::BuyRequest, faults[GetParam()]);
    // Wraps the purchase as a recipe that builds the call on a given invoker, so the loop below
    // can send it again without filling in the request each time.
    const ServerRpc purchase([](CallInvoker& invoker) {
        ::luckybag::BuyInfo buy;
        buy.set_shop_id(Meadow);
        buy.set_lucky_bag_id(Bag);
        buy.set_price(1200);
        return ::luckybag::LuckyBagClient(invoker).BuyRequest(buy);
    });
    Ref<::luckybag::BuyReply> bought;
    // A dropped connection leaves the channel failing fast until it has connected again, which on a busy machine
    // takes longer than a few taps.
    for (int attempt = 0; attempt < 20 && !bought; ++attempt) {
        try {
            // The first attempt sends the purchase as it is. Later ones use ForNewAct, standing
            // for the player's new tap, and the loop ends with the first reply that arrives.
            bought = MessageAs<::luckybag::BuyReply>(
                Await(grpc->AsyncUnaryCall(attempt == 0 ? purchase : purchase.ForNewAct())).message);
        } catch (const RpcError&) {
            // Twenty attempts with this pause give the channel about two seconds to connect again
            // before the test gives up.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Still null if all attempts failed; stopping here keeps the checks below from reading a
    // missing reply.
    ASSERT_TRUE(bought);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 800);
    // The server's own count of bags bought must agree with the wallet, where 2000 - 1200 = 800 is
    // left.
    EXPECT_EQ(sandbox.State<stored::LuckyBagRecord>().bought().at(Bag), 1);
    int items = 0;
    const auto inventory = sandbox.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        items += item.stock();
    // Compares units held with rows in the reply, which works because each row of this bag gives a
    // single unit. A bag granted twice would double the left side.
    EXPECT_EQ(items, bought->must_item_list_size() + bought->item_list_size());
}

// The range excludes its end, so the parameters are 0, 1 and 2. A fault added to the array is run
// only if this end is raised too, and an end beyond the array would index past it.
INSTANTIATE_TEST_SUITE_P(Faults, LuckyBagFaultLoop, ::testing::Range(0, 3));

} // namespace Verant::Pomlet
