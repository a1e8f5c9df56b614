/*
 * Checks the lucky jumbo rules behind the purchase, ticket list, prize list and ticket pile
 * screens. The tests call static functions with literal values, so no layer has to be shown.
 * Ticket and Prize build protobuf entries for the two ordering tests, which flatten the sorted
 * result into one string so that a single comparison covers the whole order.
 */
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseController.h"
#include "app/luckyjumbo/purchase/LuckyJumboTicketAnimation.h"
#include "app/luckyjumbo/result/LuckyJumboPrizeListLayer.h"
#include "app/luckyjumbo/tickets/LuckyJumboMyTicketsListLayout.h"
#include "app/luckyjumbo/tickets/LuckyJumboViewMyTicketsLayer.h"
#include "enum/item_enum.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

using BuyState = LuckyJumboBuyTicketsLayer::BuyState;

TEST(LuckyJumboPurchaseTest, TheFirstReasonThatForbidsACountIsTheOneTold)
{
    // A limit of 0 means no limit, so owning 800 does not block a purchase. Otherwise owned plus
    // count may reach the limit but not pass it: 8 + 2 is fine with 10, 8 + 3 is not. Likewise, GP
    // equal to the total is enough.
    const struct {
        int stock, limit, owned, count;
        std::int64_t gp, total;
        BuyState state;
    } cases[] = {
        {0, 0, 0, 1, 1000, 10, BuyState::SOLD_OUT},
        {100, 10, 8, 2, 1000, 20, BuyState::BUY_OK},
        {100, 10, 8, 3, 1000, 30, BuyState::OWN_LIMIT},
        {100, 0, 800, 100, 10000, 1000, BuyState::BUY_OK},
        {5, 0, 0, 6, 1000, 60, BuyState::OVER_TICKETS},
        {100, 0, 0, 10, 100, 100, BuyState::BUY_OK},
        {100, 0, 0, 10, 99, 100, BuyState::LESS_GP},
        // A total beyond 32 bits is compared as it is.
        {1000, 0, 0, 1000, 3'000'000'000, 3'000'000'000, BuyState::BUY_OK},
        {1000, 0, 0, 1000, 2'999'999'999, 3'000'000'000, BuyState::LESS_GP},
    };
    // The first row also asks for more than the stock, yet expects SOLD_OUT, so an empty stock has
    // to be tested before OVER_TICKETS.
    for (const auto& row : cases)
        EXPECT_EQ(LuckyJumboBuyTicketsLayer::BuyStateOf(row.stock, row.limit, row.owned, row.count, row.gp, row.total),
                  row.state)
            << row.stock << " " << row.limit << " " << row.owned << " " << row.count << " " << row.gp;
}

TEST(LuckyJumboPurchaseTest, TheQuestionTellsThePriceAndTheSingleTickets)
{
    // The text shows count times unit price. The second case gives 1,000 × 3,000,000 =
    // 3,000,000,000, which needs 64 bits and grouping commas; its flag adds the note about single
    // tickets.
    EXPECT_EQ(LuckyJumboPurchaseController::ConfirmText(10, 10, false), "100GPを使用して\nくじ10枚を購入しますか？");
    EXPECT_EQ(LuckyJumboPurchaseController::ConfirmText(1000, 3'000'000, true),
              "3,000,000,000GPを使用して\nくじ1,000枚を購入しますか？"
              "<color=#5A76CD><size=10><br><br><size=26>※すべてバラでの購入になります</color>");
    EXPECT_EQ(LuckyJumboViewMyTicketsLayer::OwnText(12, 50), "所持数:12/50");
    // A limit of 0 drops the part after the slash, while owning 0 of 30 still shows both numbers.
    EXPECT_EQ(LuckyJumboViewMyTicketsLayer::OwnText(0, 0), "所持数:0");
    EXPECT_EQ(LuckyJumboViewMyTicketsLayer::OwnText(0, 30), "所持数:0/30");
}

::luckyjumbo::TicketInfo Ticket(const char* number, int prize, std::int64_t date)
{
    ::luckyjumbo::TicketInfo ticket;
    ticket.set_ticket_number(number);
    // Prize number 0 marks a ticket that won nothing.
    ticket.set_prize_number(prize);
    ticket.set_buy_date(date);
    return ticket;
}

std::string Numbers(const std::vector<::luckyjumbo::TicketInfo>& tickets)
{
    std::string text;
    for (const auto& ticket : tickets)
        text += (text.empty() ? "" : " ") + ticket.ticket_number();
    return text;
}

TEST(LuckyJumboTicketListTest, TicketsAreOrderedByTheViewTheyAreShownIn)
{
    // A first prize bought last week, a third bought today, losers of both days; numbers compare as text.
    const std::vector<::luckyjumbo::TicketInfo> tickets = {
        Ticket("45", 0, 200), Ticket("123", 0, 200), Ticket("7", 1, 100),
        Ticket("9", 3, 200),  Ticket("8", 0, 100),   Ticket("6", 3, 200),
    };
    using Layout = LuckyJumboMyTicketsListLayout;
    // The first flag sorts by prize and the second keeps winners only. Prize 1 leads, and the two
    // third prizes follow by number.
    EXPECT_EQ(Numbers(Layout::Ordered(tickets, true, true)), "7 6 9");
    // Losers come after the winners, newest purchase first, and "123" precedes "45" because
    // numbers compare as text.
    EXPECT_EQ(Numbers(Layout::Ordered(tickets, true, false)), "7 6 9 123 45 8");
    // Without the first flag the date leads and the prize is ignored: four tickets of date 200,
    // then the two of date 100, each group by number.
    EXPECT_EQ(Numbers(Layout::Ordered(tickets, false, false)), "123 45 6 9 7 8");
    // A lone loser filtered out leaves an empty list, not an error.
    EXPECT_EQ(Numbers(Layout::Ordered({Ticket("1", 0, 1)}, true, true)), "");
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

::luckyjumbo::GetPrizeInfo Prize(int rank, const char* itemId)
{
    ::luckyjumbo::GetPrizeInfo prize;
    prize.set_prize_number(rank);
    prize.mutable_item_info()->set_item_id(itemId);
    return prize;
}

TEST(LuckyJumboPrizeListTest, RankedPrizesComeFirstAndTheirCountsReadByKind)
{
    // Rank 0 goes last although -1 goes first, so this is no plain numeric sort. Equal ranks are
    // ordered by item id, as with "c" and "z" in rank 3.
    const auto ordered = LuckyJumboPrizeListLayer::Ordered(
        {Prize(0, "b"), Prize(3, "z"), Prize(-1, "a"), Prize(1, "y"), Prize(3, "c"), Prize(0, "a")});
    std::string ranks;
    for (const auto& prize : ordered)
        ranks += std::to_string(prize.prize_number()) + prize.item_info().item_id() + " ";
    EXPECT_EQ(ranks, "-1a 1y 3c 3z 0a 0b ");

    // Currency shows the product, 100 × 2, without a sign. Other kinds show a multiplier, and the
    // single island item shows nothing.
    EXPECT_EQ(LuckyJumboPrizeListItem::GetItemCellText(100, 2, ::item_enum::currency), "200");
    EXPECT_EQ(LuckyJumboPrizeListItem::GetItemCellText(1, 1, ::item_enum::currency), "1");
    EXPECT_EQ(LuckyJumboPrizeListItem::GetItemCellText(1, 1, ::item_enum::island), "");
    EXPECT_EQ(LuckyJumboPrizeListItem::GetItemCellText(1, 2, ::item_enum::food), "×2");
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

TEST(LuckyJumboTicketPileTest, ALargePileStandsForEachHundredUpToFiveHundred)
{
    using Pile = LuckyJumboTicketAnimation;
    // Counts drop to the hundred below, so 250 uses the 200 state, and 1000 is capped at 500.
    // Below 100 there is no animation name, though 1 to 99 still differ from NONE in state.
    const struct {
        float count;
        Pile::AnimState state;
        std::string_view name;
    } cases[] = {
        {0, Pile::AnimState::NONE, ""},
        {1, Pile::AnimState::EqMore1, ""},
        {99, Pile::AnimState::EqMore1, ""},
        {100, Pile::AnimState::EqMore100, "LuckyJumbo_100"},
        {199, Pile::AnimState::EqMore100, "LuckyJumbo_100"},
        {250, Pile::AnimState::EqMore200, "LuckyJumbo_200"},
        {499, Pile::AnimState::EqMore400, "LuckyJumbo_400"},
        {1000, Pile::AnimState::EqMore500, "LuckyJumbo_500"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Pile::GetAnimState(row.count), row.state) << row.count;
        EXPECT_EQ(Pile::StateName(row.state), row.name) << row.count;
    }
}

} // namespace
} // namespace Verant::Pomlet
