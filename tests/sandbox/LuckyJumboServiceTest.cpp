/*
 * Drives the number lottery through its RPC client against a sandbox server, from looking up a
 * term to buying tickets, reading results and redeeming prizes. The fixture fixes the clock and
 * the wallet, and the tests set the sales counters of the spring term directly to stand for other
 * players' purchases. Within a test the calls build on each other, since the wallet, the held
 * tickets and a receipt carry over to the next step. The last test needs no server: it calls the
 * number and prize rules directly and counts every ticket of a term.
 */
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/LuckyJumboRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/luckyjumbo.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include <map>
#include <set>

namespace Verant::Pomlet {
namespace {

constexpr const char* Spring = "JUMBO_SPRING";
constexpr const char* NewYear = "JUMBO_NEWYEAR";

/// A player with 1,000 GP before the sample world's lotteries: the spring one on sale, the New Year one drawn.
class LuckyJumboServiceTest : public SignedInTest {
protected:
    LuckyJumboServiceTest()
    {
        // Both terms depend on this moment: the spring one must be on sale and the New Year one
        // already drawn. Moving it changes which term the server offers.
        SetTime(DateTime(2026, 5, 16, 6));
        sandbox.EditPlayer([](Sandbox::Player player) {
            // Paid GP is emptied so that free GP is the whole balance, because Gp() reads nothing
            // else.
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Wallet>().set_free_gp(1000);
        });
    }

    static ::luckyjumbo::BuyInfo Buy(int count, bool single = false, const char* shop = Spring)
    {
        ::luckyjumbo::BuyInfo buy;
        buy.set_shop_id(shop);
        buy.set_buy_cnt(count);
        buy.set_is_buy_single(single);
        return buy;
    }

    static ::luckyjumbo::ShopId Id(const char* shop)
    {
        ::luckyjumbo::ShopId id;
        id.set_shop_id(shop);
        return id;
    }

    // Overwrites both counters of the spring term rather than adding to them, and gives the player
    // no tickets. The run counter also decides the next consecutive number: after 123 sold, the
    // next ticket is "123".
    void SetSold(int run, int single)
    {
        sandbox.Edit([run, single](Sandbox::Context& context) {
            auto& sales = context.Shared<stored::LuckyJumboSales>(std::string("lucky-jumbo/") + Spring);
            sales.set_run_sold(run);
            sales.set_single_sold(single);
        });
    }

    std::int64_t Gp() { return sandbox.State<stored::Wallet>().free_gp(); }

    ::luckyjumbo::LuckyJumboClient lottery{invoker};
};

} // namespace

TEST_F(LuckyJumboServiceTest, AWaitingPrizeComesFirstAndTheTermOnSaleAfterItsReceipt)
{
    // No shop ID is sent, so the server chooses the term. The same empty request returns the
    // spring term further down, once the prize is received.
    const auto drawn = Reply(lottery.GetLuckyJumboShopInfo({}));
    EXPECT_EQ(drawn->shop_id(), NewYear) << "the new player's tickets of the drawn lottery wait";
    EXPECT_EQ(drawn->lottery_info().buy_count(), 9);
    EXPECT_FALSE(drawn->lottery_info().isreceived());

    const auto result = Reply(lottery.GetLuckyJumboWinningResult(Id(NewYear)));
    ASSERT_EQ(result->winning_info_list_size(), 5);
    EXPECT_EQ(result->winning_info_list(0).prize_number(), 1);
    EXPECT_EQ(result->winning_info_list(0).winning_number(), "66119");
    EXPECT_EQ(result->winning_info_list(0).stock(), 1) << "five digits of 100,000 numbers: one lot";
    // A one-digit ending wins on a tenth of the 100,000 numbers.
    EXPECT_EQ(result->winning_info_list(4).stock(), 10000);
    std::map<std::string, int> prizes;
    for (const auto& ticket : result->ticket_info_list())
        prizes[ticket.ticket_number()] = ticket.prize_number();
    // Prize 0 marks a ticket that matches no winning number: five of the nine here.
    EXPECT_EQ(prizes, (std::map<std::string, int>{{"31200", 0},
                                                  {"31201", 0},
                                                  {"31202", 5},
                                                  {"31203", 0},
                                                  {"31204", 0},
                                                  {"31205", 0},
                                                  {"31218", 4},
                                                  {"52470", 3},
                                                  {"66119", 1}}));

    const auto received = Reply(lottery.RedeemLuckyJumboPrize(Id(NewYear)));
    std::map<int, int> counts;
    for (const auto& prize : received->get_prize_info_list())
        counts[prize.prize_number()] = prize.get_cnt();
    // The five losing tickets count as a single prize 0, so the receipt has five entries of one
    // each, not nine prizes.
    EXPECT_EQ(counts, (std::map<int, int>{{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 1}}));
    std::map<std::string, int> gifts;
    const auto box = sandbox.State<stored::Giftbox>();
    // The title filter keeps out gifts that the new player has from elsewhere, and quantities are
    // summed because several gifts may hold the same item.
    for (const auto& gift : box.gifts())
        if (gift.title().find("ナンバーくじ") != std::string::npos)
            gifts[gift.item_id()] += gift.qty();
    EXPECT_EQ(gifts, (std::map<std::string, int>{{"3002-1-140-P", 1},
                                                 {"9100-0-001-CU", 500},
                                                 {"3001-1-104-P", 1},
                                                 {"8000-1-002-FO", 3},
                                                 {"8000-1-001-FO", 1}}));
    EXPECT_EQ(RefusalOf(lottery.RedeemLuckyJumboPrize(Id(NewYear))), "LuckyJumboReceived") << "once a term";
    EXPECT_EQ(Reply(lottery.GetLuckyJumboShopInfo({}))->shop_id(), Spring);
    EXPECT_EQ(RefusalOf(lottery.GetLuckyJumboWinningResult(Id(Spring))), "LuckyJumboOutOfExchange");
    EXPECT_EQ(Reply(lottery.GetLuckyJumboStockInfo({}))->stockinfo().stock(), 0) << "no term asked: none left";
    EXPECT_EQ(RefusalOf(lottery.RedeemLuckyJumboPrize(Id(Spring))), "LuckyJumboOutOfExchange");
}

TEST_F(LuckyJumboServiceTest, TicketsAreSoldAtTheServersPriceAsAConsecutiveRunFromTheSharedNumbers)
{
    SetSold(123, 0);
    const auto bought = Reply(lottery.BuyLuckyJumbo(Buy(10)));
    EXPECT_EQ(bought->buy_reply_type(), ::luckyjumbo::NONE);
    EXPECT_EQ(bought->consecutive_purchase_cnt(), 10);
    ASSERT_EQ(bought->ticket_info_list_size(), 10);
    EXPECT_EQ(bought->ticket_info_list(0).ticket_number(), "123");
    EXPECT_EQ(bought->ticket_info_list(9).ticket_number(), "132");
    EXPECT_EQ(bought->lottery_info().buy_count(), 10);
    // Sold numbers are 0 to 132: the 123 set above and the ten just bought.
    EXPECT_EQ(bought->stockinfo().stock(), 100000 - 133);
    // The request names a count but no price; ten tickets cost 100 GP, so one costs 10.
    EXPECT_EQ(Gp(), 900);

    // A neighbour's purchase lowers the stock that the player sees.
    SetSold(50000, 100);
    EXPECT_EQ(Reply(lottery.GetLuckyJumboStockInfo(Id(Spring)))->stockinfo().stock(), 49900);
    const auto singles = Reply(lottery.BuyLuckyJumbo(Buy(5, true)));
    ASSERT_EQ(singles->ticket_info_list_size(), 15) << "the reply holds all the player's tickets";
    std::set<std::string> numbers;
    // The first ten entries are the run bought earlier; the new singles follow them.
    for (int index = 10; index < 15; ++index) {
        const std::string& number = singles->ticket_info_list(index).ticket_number();
        EXPECT_GE(std::stoi(number), 80000) << "single tickets come from the top range";
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_EQ(singles->consecutive_purchase_cnt(), 0);
    EXPECT_EQ(Gp(), 850);

    EXPECT_EQ(RefusalOf(lottery.BuyLuckyJumbo(Buy(36))), "LuckyJumboLimit") << "15 held of 50";
    EXPECT_EQ(RefusalOf(lottery.BuyLuckyJumbo(Buy(0))), "InvalidParameter");
    // 35 more tickets would reach the limit of 50 exactly, so the limit does not refuse them. They
    // cost 350 GP, and the wallet is one short.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(349); });
    EXPECT_EQ(RefusalOf(lottery.BuyLuckyJumbo(Buy(35))), "ZevozuzShortage");
    EXPECT_EQ(Gp(), 349);
    EXPECT_EQ(Reply(lottery.GetLuckyJumboTicketInfo(Id(Spring)))->ticket_info_list_size(), 15);
}

TEST_F(LuckyJumboServiceTest, APurchaseThatCannotGoAsAskedSaysWhyAndTakesNothing)
{
    // The term has 80,000 run numbers and 20,000 singles. With 79,995 and 19,998 sold, 5 and 2 are
    // left: ten singles fail with 7 in stock, while seven succeed by taking the 2 singles and the
    // 5 left of the run. A run of ten cannot fit in 5 numbers, even with 20,005 tickets in stock.
    const struct {
        int runSold;
        int singleSold;
        int count;
        bool single;
        ::luckyjumbo::BuyReplyType type;
        int stock;
    } cases[] = {
        {80000, 20000, 1, false, ::luckyjumbo::NO_STOCK, 0},
        {79995, 0, 10, false, ::luckyjumbo::NO_CONSECUTIVE_TICKET, 20005},
        {79995, 19998, 10, true, ::luckyjumbo::NO_BARA_TICKET, 7},
        {79995, 19998, 7, true, ::luckyjumbo::NONE, 0},
    };
    for (const auto& row : cases) {
        // The counters start afresh for each row, but the wallet does not. Seven tickets at 10 GP
        // in the last row leave 930 of 1,000.
        SetSold(row.runSold, row.singleSold);
        const auto reply = Reply(lottery.BuyLuckyJumbo(Buy(row.count, row.single)));
        EXPECT_EQ(reply->buy_reply_type(), row.type) << row.count;
        EXPECT_EQ(reply->stockinfo().stock(), row.stock) << row.count;
    }
    EXPECT_EQ(Gp(), 930) << "only the last purchase was paid";

    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& term : *context.EditWorld<stored::LuckyJumboWorld>("lucky-jumbos").mutable_terms())
            term.set_members_only(true);
    });
    // The last row sold the term out; without this reset, stock could be the reason for the
    // refusal instead of membership.
    SetSold(0, 0);
    EXPECT_EQ(Reply(lottery.BuyLuckyJumbo(Buy(1)))->buy_reply_type(), ::luckyjumbo::VOX_EXPIRED);
    EXPECT_EQ(Gp(), 930);
    // The New Year term is now for members only too, yet its ended sale is what the server
    // reports, and as an error instead of a reply type.
    EXPECT_EQ(RefusalOf(lottery.BuyLuckyJumbo(Buy(1, false, NewYear))), "LuckyJumboSaleEnded");
}

TEST(LuckyJumboRulesTest, AHundredThousandTicketsHoldThePublishedRates)
{
    stored::LuckyJumboWorld::Term term;
    term.set_numbers(100000);
    term.set_single_numbers(20000);
    for (int prize = 1; prize <= 5; ++prize) {
        auto& row = *term.add_prizes();
        row.set_prize_number(prize);
        // Prize 1 needs five matching digits and prize 5 only one, which gives 1, 10, 100, 1,000
        // and 10,000 winning lots.
        row.set_digits(6 - prize);
    }
    // Every number once, in a consecutive run and in singles: each prize wins on as many tickets as it publishes.
    stored::LuckyJumboSales sales;
    std::set<std::string> sold;
    // Both calls share one sales record, which TakeNumbers advances; that is how the singles avoid
    // the run's numbers and nothing remains afterwards.
    for (const auto& number : Sandbox::LuckyJumboRules::TakeNumbers(term, sales, 80000, false))
        sold.insert(number);
    for (const auto& number : Sandbox::LuckyJumboRules::TakeNumbers(term, sales, 20000, true))
        sold.insert(number);
    ASSERT_EQ(sold.size(), 100000u) << "no number is sold twice";
    EXPECT_EQ(Sandbox::LuckyJumboRules::Remaining(term, sales), 0);
    for (const auto& prize : term.prizes()) {
        const std::string digits = Sandbox::LuckyJumboRules::WinningDigits(term.seed(), prize);
        int matching = 0;
        for (const auto& number : sold)
            matching += Sandbox::LuckyJumboRules::EndsWith(number, digits) ? 1 : 0;
        // Each prize is counted on its own, so a number whose ending fits two prizes counts for
        // both.
        EXPECT_EQ(matching, Sandbox::LuckyJumboRules::WinningLots(term, prize)) << prize.prize_number();
    }

    // Over 100,000 terms the drawn digits are even: each of ten within 5 % of its share.
    std::map<char, int> lastDigits;
    for (std::uint64_t seed = 1; seed <= 100000; ++seed)
        ++lastDigits[Sandbox::LuckyJumboRules::WinningDigits(seed, term.prizes(0)).back()];
    // A digit that was never drawn has no map entry and the loop below would pass over it, so the
    // ten entries are checked first.
    ASSERT_EQ(lastDigits.size(), 10u);
    for (const auto& [digit, count] : lastDigits)
        EXPECT_NEAR(count, 10000, 500) << digit;
}

} // namespace Verant::Pomlet
