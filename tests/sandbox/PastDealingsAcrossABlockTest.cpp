/*
 * Plays two friends, Ann and Ben, through trades, GP presents, shop sales and gifts, has Ann block
 * Ben, and then reads the lists of those dealings back. The fixture's helpers make the dealings
 * through the service clients and turn list replies into plain vectors of rows. Order matters in
 * both tests: the dealings come first, then the block, then the reads, since the rows under test
 * are those that already stood when the block fell. Ben's rows about Ann must keep her code and
 * lose the rest of her, while Ann's rows about Ben stay full.
 */
#include "block/block.client.h"
#include "engine/core/DateTime.h"
#include "giftbox/giftbox.client.h"
#include "myshop/myshop.client.h"
#include "present/coin_present.client.h"
#include "present/present.client.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"
#include "support/game/FriendPairTest.h"
#include "support/game/Presents.h"
#include "trade/trade.client.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* Strawberry = "8000-1-002-FO";
constexpr const char* Undershirt = "1001-1-022-F"; // Sold in no shop.

// The lists of past dealings keep their rows across a block, and to the player whom the other blocks they name the
// blocker as the blocker's profile does, by the code alone: nothing the blocker has since become reaches them.
class PastDealingsAcrossABlockTest : public FriendPairTest {
protected:
    void SetUp() override
    {
        // The clock is set before the base fixture's setup, so whatever that setup does already
        // runs at this fixed time.
        sandbox.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
        FriendPairTest::SetUp();
        // Both players get the same goods and money because each of them sells and buys: an
        // undershirt goes each way at 300 GP, well within the 2000.
        for (SecondPlayer* player : {&ann, &ben}) {
            player->Hold(Undershirt, 2);
            player->Edit([](Sandbox::Player edited) { edited.State<stored::Wallet>().set_free_gp(2000); });
        }
    }

    /// Ann offers Ben an apple for 10 GP, and gives the trade's id.
    std::string Offer()
    {
        ::trade::TradeRequestParam offer;
        offer.set_mycode(ben.Mycode());
        auto& item = *offer.add_item_list();
        item.set_item_id(Apple);
        item.set_qty(1);
        offer.set_commission_total(10);
        EXPECT_EQ(ann.Send(annTrades.SendTradeRequest(offer))->process_result(), ::trade_enum::SUCCESS);
        ::trade::TradeListRequest sent;
        // The id is read back from Ann's sent list, with row 0 taken as the offer just made. The
        // first test calls this again after a finished trade, so it relies on that trade not
        // standing first in this list.
        sent.set_is_sender(true);
        sent.mutable_list_param()->set_limit(10);
        return ann.Send(annTrades.TradeList(sent))->trade_list(0).trade_id();
    }

    /// Ben answers with a strawberry, and Ann completes the trade.
    void Complete(const std::string& tradeId)
    {
        ::trade::ReplyTradeRequestParam answer;
        answer.set_trade_id(tradeId);
        answer.set_mycode(ann.Mycode());
        answer.set_partner_mycode(ann.Mycode());
        auto& item = *answer.add_item_list();
        item.set_item_id(Strawberry);
        item.set_qty(1);
        answer.set_commission_total(10);
        EXPECT_EQ(ben.Send(benTrades.ReplyTradeRequest(answer))->process_result(), ::trade_enum::SUCCESS);
        ::trade::TradeRequest complete;
        complete.set_trade_id(tradeId);
        complete.set_partner_mycode(ben.Mycode());
        // The outcome shows in the callers: the first test needs a row among the finished trades,
        // and the second counts the traded apple among Ben's three gifts.
        ann.Send(annTrades.Trade(complete));
    }

    /// The buyer buys the seller's undershirt, which the seller lists for 300 GP.
    static void Sell(SecondPlayer& seller, SecondPlayer& buyer)
    {
        ::myshop::UpsertProductParam listing;
        auto& listed = *listing.add_products();
        listed.set_item_id(Undershirt);
        listed.set_price(300);
        listed.set_qty(1);
        // A fatal assertion can only stand in a function returning void, and it leaves this helper
        // alone, not the test that called it.
        ASSERT_EQ(seller.Send(::myshop::MyShopClient(seller.Invoker()).UpsertProduct(listing))->result_code(),
                  ::myshop_enum::PMR_SUCCESS);
        ::myshop::MyShopInfoParam look;
        look.set_mycode(seller.Mycode());
        ::myshop::MyShopClient shop(buyer.Invoker());
        // The buyer looks up the listing to learn its product_idx. Row 0 is the right one as long
        // as the seller has nothing else on sale.
        const auto product = buyer.Send(shop.MyShopInfo(look))->product_list(0);
        ::myshop::BuyItemParam buy;
        buy.set_mycode(seller.Mycode());
        buy.set_product_idx(product.product_idx());
        buy.set_item_id(product.item_id());
        buy.set_price(300);
        ASSERT_EQ(buyer.Send(shop.BuyItem(buy))->result_code(), ::myshop_enum::BR_SUCCESS);
    }

    /// The other side of each trade in Ben's list of finished trades, or of each ended one that his open list tells.
    std::vector<::common::SimpleUserInfo> TradePartners(bool finished)
    {
        ::trade::TradeListRequest request;
        request.set_is_completed(finished);
        request.mutable_list_param()->set_limit(10);
        const auto list = ben.Send(benTrades.TradeList(request));
        std::vector<::common::SimpleUserInfo> rows;
        // A trade that the block ended is read from canceled_list in the reply for open trades,
        // not from the finished list.
        for (const auto& trade : finished ? list->trade_list() : list->canceled_list())
            rows.push_back(trade.user_info());
        return rows;
    }

    // The other side of each row in the reader's sales log: the purchases if bought is true, the
    // sales otherwise.
    static std::vector<::common::SimpleUserInfo> SalesLog(SecondPlayer& reader, bool bought)
    {
        ::myshop::ItemSalesLogParam request;
        request.set_is_bought(bought);
        request.mutable_list_param()->set_limit(50);
        std::vector<::common::SimpleUserInfo> rows;
        const auto log = reader.Send(::myshop::MyShopClient(reader.Invoker()).ItemSalesLog(request));
        for (const auto& row : log->log_list())
            rows.push_back(row.user_info());
        return rows;
    }

    ::trade::TradeClient annTrades{ann.Invoker()};
    ::trade::TradeClient benTrades{ben.Invoker()};
};

TEST_F(PastDealingsAcrossABlockTest, EachListNamesABlockerByTheCodeAloneToThePlayerItBlocks)
{
    const std::string finished = Offer();
    Complete(finished);
    // This offer stays unanswered, so it is still open when the block falls and gives
    // TradePartners(false) its row.
    const std::string open = Offer();
    ::common::MycodeRequest gp;
    gp.set_mycode(ben.Mycode());
    ann.Send(::present::CoinPresentClient(ann.Invoker()).SendCoinPresent(gp));
    // One sale each way puts Ann into both halves of Ben's log, once as the seller and once as the
    // buyer.
    Sell(ann, ben);
    Sell(ben, ann);

    ::common::MycodeRequest blocked;
    blocked.set_mycode(ben.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));
    // The profile changes after the block, so a list that filled its rows from Ann's current
    // profile would carry the new name and fail the has_hom check below.
    ann.Edit([](Sandbox::Player blocker) {
        blocker.State<stored::Profile>().set_hom_name("Renamed");
        blocker.State<stored::Profile>().set_hom_comment("New words");
    });

    struct List {
        const char* what;
        // A function rather than ready rows, so each list is requested inside the loop, under the
        // trace that names it.
        std::function<std::vector<::common::SimpleUserInfo>()> rows;
    };
    const List lists[] = {
        {"the finished trades", [&] { return TradePartners(true); }},
        {"the open trades, told the one the block ended", [&] { return TradePartners(false); }},
        {"a trade's detail",
         [&] {
             ::trade::TradeDetailRequest request;
             request.set_trade_id(finished);
             // A detail reply holds a single user, wrapped here in a vector of one so that the
             // same loop can check it.
             return std::vector{ben.Send(benTrades.TradeDetail(request))->data().user_info()};
         }},
        {"the GP presents received",
         [&] {
             ::common::ListParam page;
             page.set_limit(50);
             std::vector<::common::SimpleUserInfo> rows;
             const auto list = ben.Send(::present::CoinPresentClient(ben.Invoker()).GetReceiveCoinPresentList(page));
             for (const auto& present : list->receive_info_list())
                 rows.push_back(present.user());
             return rows;
         }},
        {"the shop's sales", [&] { return SalesLog(ben, false); }},
        {"the shop's purchases", [&] { return SalesLog(ben, true); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        const auto rows = list.rows();
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(rows.empty()) << "the rows still read";
        for (const auto& row : rows) {
            EXPECT_EQ(row.mycode(), ann.Mycode());
            // This asks whether the message is present at all, so even a hom with an empty name
            // would fail.
            EXPECT_FALSE(row.has_hom()) << "no name, words or face";
            EXPECT_EQ(row.island_name(), "");
            EXPECT_EQ(row.pomlet_list_size(), 0);
        }
    }
    // The blocker, whom nobody blocks, still finds the other in full in the same lists.
    const auto own = SalesLog(ann, false);
    // Ann sold one undershirt; the one she bought from Ben falls under the other value of
    // is_bought.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].mycode(), ben.Mycode());
    EXPECT_FALSE(own[0].hom().name().empty());
    EXPECT_GT(own[0].pomlet_list_size(), 0);
}

// The gift box keeps what a player gave until it is taken and a record of it after. Its rows carry the giver's
// pictures by address, and an address shows whatever picture the giver has now: to the player whom the giver then
// blocks, the box names the giver by the code alone, as the trade log beside it does, and the gifts are still taken.
TEST_F(PastDealingsAcrossABlockTest, TheGiftBoxNamesABlockerByTheCodeAloneToThePlayerItBlocks)
{
    ann.Edit([&](Sandbox::Player giver) {
        giver.State<stored::Thumbnails>().set_avatar_url("http://images/" + ann.Mycode() + "_hom.png");
    });
    Complete(Offer());
    const auto present = [](SecondPlayer& from, const std::string& to) {
        auto request = PresentOfOne(to, Apple, 1, 10);
        request.set_message("for you");
        from.Send(::present::PresentClient(from.Invoker()).SendPresent(request));
    };
    present(ann, ben.Mycode());
    present(ann, ben.Mycode());
    // Ben's gift serves two later checks: it gives Ann's box a row from him, and his own history
    // of sent presents a row about her.
    present(ben, ann.Mycode());
    ::giftbox::GiftboxClient benBox(ben.Invoker());
    // Picks rows by Ann's code, which still works after the block because the code is what
    // remains. The rows are copied, so they outlast the reply.
    const auto fromAnn = [&](const ::giftbox::GiftboxListReply& list) {
        std::vector<::giftbox::GiftboxItem> rows;
        for (const auto& gift : list.giftboxes())
            if (gift.mycode() == ann.Mycode())
                rows.push_back(gift);
        return rows;
    };
    const auto waiting = fromAnn(*ben.Send(benBox.List({})));
    ASSERT_EQ(waiting.size(), 3u) << "the trade's apple and the two given";
    // These show that name and pictures are filled before the block, so that finding them empty
    // afterwards means something.
    EXPECT_FALSE(waiting[0].nickname().empty());
    EXPECT_FALSE(waiting[0].thumb_url1().empty());
    EXPECT_FALSE(waiting[0].thumb_url2().empty());
    ::giftbox::GiftboxOpenRequest open;
    // Taking one of the three gifts now leaves two waiting and gives the history of taken gifts a
    // row.
    open.set_key(waiting[0].key());
    ben.Send(benBox.Open(open));

    ::common::MycodeRequest blocked;
    blocked.set_mycode(ben.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));

    // Counted after the first gift was opened and before the other two are, so opening those must
    // raise the sum by exactly two.
    const int apples = Stock(ann, Apple) + Stock(ben, Apple);
    struct List {
        const char* what;
        std::vector<::giftbox::GiftboxItem> rows;
        // False for the presents sent, where the filter on Ann's code finds her as the receiver;
        // the pictures are then left unchecked.
        bool givers;
    };
    // All three lists are read here, after the block and before the remaining gifts are opened.
    const List lists[] = {
        {"the gifts waiting", fromAnn(*ben.Send(benBox.List({}))), true},
        {"the gifts taken", fromAnn(*ben.Send(benBox.History({}))), true},
        {"the presents sent", fromAnn(*ben.Send(benBox.PresentHistory({}))), false},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        ASSERT_FALSE(list.rows.empty()) << "the rows still read";
        for (const auto& gift : list.rows) {
            EXPECT_EQ(gift.nickname(), "");
            // The gift itself must still be told; only the person is withheld.
            EXPECT_FALSE(gift.item_id().empty());
            if (list.givers) {
                EXPECT_EQ(gift.thumb_url1(), "");
                EXPECT_EQ(gift.thumb_url2(), "");
            }
        }
    }
    // Index 0 is the list of waiting gifts, so the order of the array above matters. Its keys were
    // read after the block and must still open the gifts.
    for (const auto& gift : lists[0].rows) {
        open.set_key(gift.key());
        ben.Send(benBox.Open(open));
    }
    EXPECT_EQ(fromAnn(*ben.Send(benBox.List({}))).size(), 0u);
    EXPECT_EQ(Stock(ann, Apple) + Stock(ben, Apple), apples + 2) << "the two apples that waited are Ben's now";
    // The blocker's own records still name the player she blocks.
    const auto sent = ann.Send(::giftbox::GiftboxClient(ann.Invoker()).PresentHistory({}));
    // Both presents Ann sent in this test went to Ben, so the first row serves whichever comes
    // first.
    ASSERT_GT(sent->giftboxes_size(), 0);
    EXPECT_FALSE(sent->giftboxes(0).nickname().empty());
    const auto given = ann.Send(::giftbox::GiftboxClient(ann.Invoker()).List({}));
    // Searches by code for the first row from Ben. The iterator points into the reply, so given
    // must stay alive through the checks below.
    const auto fromBen = std::ranges::find(given->giftboxes(), ben.Mycode(), &::giftbox::GiftboxItem::mycode);
    ASSERT_NE(fromBen, given->giftboxes().end());
    EXPECT_FALSE(fromBen->nickname().empty());
    EXPECT_FALSE(fromBen->thumb_url2().empty());
}

} // namespace
} // namespace Verant::Pomlet
