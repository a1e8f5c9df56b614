#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "bbs/bbs.client.h"
#include "block/block.client.h"
#include "engine/core/DateTime.h"
#include "engine/net/RpcError.h"
#include "giftbox/giftbox.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/FriendPairTest.h"
#include "trade/trade.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

constexpr const char* Apple = "8000-1-001-FO";      // 5 held by a new player.
constexpr const char* Strawberry = "8000-1-002-FO"; // 3 held.
constexpr const char* Cookie = "8000-1-003-FO";     // 2 held.
constexpr const char* PomFruit = "6000-1-001-FR";   // Charged in verera.

/// The holdings of both players that a trade may move: what must add up before and after.
struct Holdings {
    std::map<std::string, int> items;
    std::int64_t gp = 0;
    std::int64_t dd = 0;

    bool operator==(const Holdings&) const = default;
};

class TradeServiceTest : public FriendPairTest {
protected:
    void SetUp() override
    {
        sandbox.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
        FriendPairTest::SetUp();
    }

    /// What of the item waits for the player in the gift box, from the other player.
    int Boxed(SecondPlayer& player, const std::string& id)
    {
        const std::string& from = (&player == &ann ? ben : ann).Mycode();
        int qty = 0;
        const auto box = player.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            if (gift.item_id() == id && gift.mycode() == from)
                qty += gift.qty();
        return qty;
    }

    Holdings Both()
    {
        Holdings sum;
        for (SecondPlayer* player : {&ann, &ben}) {
            for (const char* id : {Apple, Strawberry, Cookie, PomFruit})
                sum.items[id] += Stock(*player, id) + Boxed(*player, id);
            const auto wallet = player->State<stored::Wallet>();
            sum.gp += wallet.paid_gp() + wallet.free_gp();
            sum.dd += wallet.paid_dd() + wallet.free_dd();
        }
        return sum;
    }

    static void Add(google::protobuf::RepeatedPtrField<::common::ItemWithQty>& list, const char* id, int qty)
    {
        auto& item = *list.Add();
        item.set_item_id(id);
        item.set_qty(qty);
    }

    /// Ann offers two apples and a pom fruit: 20 GP and 5 verera.
    ::trade::TradeRequestParam Offer()
    {
        ::trade::TradeRequestParam offer;
        offer.set_mycode(ben.Mycode());
        // Chosen from the game's fixed messages, as the trade screen sends it.
        offer.set_message("これでどうかな？");
        offer.set_ap_message_id("TradeMessageExample0");
        Add(*offer.mutable_item_list(), Apple, 1);
        Add(*offer.mutable_item_list(), Apple, 1);
        Add(*offer.mutable_item_list(), PomFruit, 1);
        offer.set_commission_total(20);
        offer.set_commission_total_dd(5);
        return offer;
    }

    ::trade::ReplyTradeRequestParam Answer(const std::string& tradeId)
    {
        ::trade::ReplyTradeRequestParam answer;
        answer.set_trade_id(tradeId);
        answer.set_mycode(ann.Mycode());
        answer.set_partner_mycode(ann.Mycode());
        Add(*answer.mutable_item_list(), Strawberry, 2);
        answer.set_commission_total(20);
        return answer;
    }

    std::string OfferedTradeId()
    {
        ::trade::TradeListRequest list;
        list.mutable_list_param()->set_limit(10);
        const auto offered = ben.Send(benTrades.TradeList(list));
        EXPECT_EQ(offered->trade_list_size(), 1);
        return offered->trade_list_size() ? offered->trade_list(0).trade_id() : std::string();
    }

    static ::trade::CheckHaveNeedRespondReply News(::trade::TradeClient& client, SecondPlayer& player)
    {
        return *player.Send(client.CheckHaveNeedRespond({}));
    }

    ::trade::TradeClient annTrades{ann.Invoker()};
    ::trade::TradeClient benTrades{ben.Invoker()};
};

// The main road: each side's items are held while the trade is open and go into the other's gift box on completion;
// only the fees leave, and the news follows whose turn it is.
TEST_F(TradeServiceTest, ATradeMovesBothSidesItemsAndTakesOnlyTheFees)
{
    const Holdings before = Both();
    EXPECT_EQ(ann.Send(annTrades.SendTradeRequest(Offer()))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_EQ(Stock(ann, Apple), 3) << "held back while the trade is open";
    EXPECT_FALSE(News(benTrades, ben).is_receiver_browsed());
    EXPECT_TRUE(News(annTrades, ann).is_sender_browsed());

    const std::string id = OfferedTradeId();
    ::trade::TradeDetailRequest look;
    look.set_trade_id(id);
    const auto detail = ben.Send(benTrades.TradeDetail(look));
    EXPECT_EQ(detail->data().user_info().mycode(), ann.Mycode());
    EXPECT_EQ(detail->data().sender_data().item_list(0).qty(), 2) << "one apple entry of both pieces";
    EXPECT_TRUE(News(benTrades, ben).is_receiver_browsed());

    ::trade::CheckTradingDataRequest busy;
    busy.set_mycode(ben.Mycode());
    EXPECT_TRUE(ann.Send(annTrades.CheckTradingData(busy))->is_trading());

    ::trade::TradeRequest complete;
    complete.set_trade_id(id);
    complete.set_partner_mycode(ben.Mycode());
    EXPECT_EQ(ann.RefusalOf(annTrades.Trade(complete)), "TradeAlreadyEnded") << "not answered yet";
    EXPECT_EQ(ben.Send(benTrades.ReplyTradeRequest(Answer(id)))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_FALSE(News(annTrades, ann).is_sender_browsed());
    EXPECT_EQ(ben.RefusalOf(benTrades.Trade(complete)), "InvalidParameter") << "only the sender completes";
    EXPECT_FALSE(GiftboxMarked(ann) || GiftboxMarked(ben));
    EXPECT_EQ(ann.Send(annTrades.Trade(complete))->log_id(), id);
    EXPECT_TRUE(GiftboxMarked(ann) && GiftboxMarked(ben)) << "both home screens tell of what came";

    // Each side's items wait in the other's gift box, from the giver.
    EXPECT_EQ(Stock(ann, Apple), 3);
    EXPECT_EQ(Stock(ann, Strawberry), 3);
    EXPECT_EQ(Boxed(ann, Strawberry), 2);
    EXPECT_EQ(Stock(ben, Apple), 5);
    EXPECT_EQ(Boxed(ben, Apple), 2);
    EXPECT_EQ(Boxed(ben, PomFruit), 1);
    EXPECT_EQ(Stock(ben, Strawberry), 1);
    const auto box = ann.State<stored::Giftbox>();
    const auto strawberries = std::ranges::find(box.gifts(), Strawberry, &::giftbox::GiftboxItem::item_id);
    ASSERT_NE(strawberries, box.gifts().end());
    EXPECT_TRUE(strawberries->is_user_present());
    EXPECT_EQ(strawberries->mycode(), ben.Mycode());
    ::giftbox::GiftboxOpenRequest take;
    take.set_key(strawberries->key());
    EXPECT_EQ(ann.Send(::giftbox::GiftboxClient(ann.Invoker()).Open(take))->qty(), 2);
    EXPECT_EQ(Stock(ann, Strawberry), 5);
    Holdings after = Both();
    after.gp += 40;
    after.dd += 5;
    EXPECT_EQ(after, before) << "only the fees of both sides have gone";
    EXPECT_FALSE(News(benTrades, ben).is_log_browsed());
    EXPECT_FALSE(ann.Send(annTrades.CheckTradingData(busy))->is_trading());

    ::trade::SendThankyouMessageRequest thanks;
    thanks.set_log_id(id);
    thanks.set_message("ありがとう");
    EXPECT_EQ(ben.Send(benTrades.SendThankyouMessage(thanks))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_EQ(ann.RefusalOf(annTrades.SendThankyouMessage(thanks)), "ThankYouSent");
    // Ann reads Ben's thanks on her own board, as the game tells Ben she will.
    ::bbs::BbsClient annBoard(ann.Invoker());
    ::bbs::ThreadRequestParam newest;
    newest.set_thread_id(ann.Send(annBoard.GetMyBbs({}))->thread_infos(0).thread_id());
    newest.mutable_list_param()->set_limit(1);
    newest.set_order(::common_enum::DESCENDING);
    const auto board = ann.Send(annBoard.GetThreadComments(newest));
    ASSERT_EQ(board->comment_infos_size(), 1);
    EXPECT_EQ(board->comment_infos(0).user_info().mycode(), ben.Mycode());
    EXPECT_EQ(board->comment_infos(0).message(), "ありがとう");
}

// One of the game's fixed messages, chosen rather than typed, is read in each reader's language; typed words, even
// words that look like the server's markup or that are a fixed message's own, are read as typed.
TEST_F(TradeServiceTest, AChosenMessageIsReadInTheReadersLanguageAndTypedWordsAsTyped)
{
    ben.Edit([](Sandbox::Player self) { self.Account().set_lang("en"); });
    EXPECT_EQ(ann.Send(annTrades.SendTradeRequest(Offer()))->process_result(), ::trade_enum::SUCCESS);
    ::trade::TradeDetailRequest look;
    look.set_trade_id(OfferedTradeId());
    EXPECT_EQ(ben.Send(benTrades.TradeDetail(look))->data().sender_data().message(), "How about these?");
    EXPECT_EQ(ann.Send(annTrades.TradeDetail(look))->data().sender_data().message(), "これでどうかな？");

    ::trade::ReplyTradeRequestParam answer = Answer(look.trade_id());
    answer.set_message("{{いいよ|OK|好}} <b>How about these?</b>");
    EXPECT_EQ(ben.Send(benTrades.ReplyTradeRequest(answer))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_EQ(ann.Send(annTrades.TradeDetail(look))->data().receiver_data().message(),
              "{{いいよ|OK|好}} <b>How about these?</b>");

    // Ann types a fixed message's Chinese words herself: Ben reads them as she typed them, not in English.
    ::trade::TradeRequestParam typed = Offer();
    typed.set_message("這些怎麼樣？");
    typed.clear_ap_message_id();
    typed.clear_item_list();
    Add(*typed.mutable_item_list(), Apple, 1);
    typed.set_commission_total(10);
    typed.set_commission_total_dd(0);
    ASSERT_EQ(ann.Send(annTrades.SendTradeRequest(typed))->process_result(), ::trade_enum::SUCCESS);
    ::trade::TradeListRequest sent;
    sent.set_is_sender(true);
    sent.mutable_list_param()->set_limit(10);
    const auto mine = ann.Send(annTrades.TradeList(sent));
    const auto second = std::ranges::find_if(
        mine->trade_list(), [&](const ::trade::TradeData& trade) { return trade.trade_id() != look.trade_id(); });
    ASSERT_NE(second, mine->trade_list().end());
    look.set_trade_id(second->trade_id());
    EXPECT_EQ(ben.Send(benTrades.TradeDetail(look))->data().sender_data().message(), "這些怎麼樣？");
}

// A block ends every open trade between the two, answered or not, as a cancel does: an answered trade no longer
// completes, and everything goes back to whoever put it in.
TEST_F(TradeServiceTest, ABlockEndsTheTradesBetweenTheTwoAndGivesEverythingBack)
{
    for (SecondPlayer* blocker : {&ben, &ann}) {
        SCOPED_TRACE(blocker == &ann ? "Ann blocks" : "Ben blocks");
        const Holdings before = Both();
        ann.Send(annTrades.SendTradeRequest(Offer()));
        const std::string id = OfferedTradeId();
        ben.Send(benTrades.ReplyTradeRequest(Answer(id)));
        ::common::MycodeRequest blocked;
        blocked.set_mycode((blocker == &ann ? ben : ann).Mycode());
        blocker->Send(::block::BlockClient(blocker->Invoker()).Block(blocked));

        ::trade::TradeRequest complete;
        complete.set_trade_id(id);
        complete.set_partner_mycode(ben.Mycode());
        EXPECT_EQ(ann.RefusalOf(annTrades.Trade(complete)), blocker == &ann ? "BlockingUser" : "UserNotFound");
        EXPECT_EQ(Both(), before) << "nothing moved and every fee came back";
        EXPECT_EQ(Boxed(ann, Strawberry) + Boxed(ben, Apple), 0);
        blocker->Send(::block::BlockClient(blocker->Invoker()).Unblock(blocked));
        ann.Befriend(ben);
    }
}

// Thanks for a trade finished before a block are a message that the block stops, either way: refused, written on no
// board and kept off the finished trade, whose one chance to thank stays for after the block is lifted.
TEST_F(TradeServiceTest, NoThanksForAFinishedTradeCrossABlock)
{
    ann.Send(annTrades.SendTradeRequest(Offer()));
    const std::string id = OfferedTradeId();
    ben.Send(benTrades.ReplyTradeRequest(Answer(id)));
    ::trade::TradeRequest complete;
    complete.set_trade_id(id);
    complete.set_partner_mycode(ben.Mycode());
    ann.Send(annTrades.Trade(complete));
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ann.Mycode());
    ben.Send(::block::BlockClient(ben.Invoker()).Block(blocked));

    ::trade::SendThankyouMessageRequest thanks;
    thanks.set_log_id(id);
    thanks.set_message("ありがとう");
    EXPECT_EQ(ann.RefusalOf(annTrades.SendThankyouMessage(thanks)), "UserNotFound");
    EXPECT_EQ(ben.RefusalOf(benTrades.SendThankyouMessage(thanks)), "BlockingUser");
    ::trade::TradeListRequest finished;
    finished.set_is_completed(true);
    finished.mutable_list_param()->set_limit(10);
    const auto list = ben.Send(benTrades.TradeList(finished));
    ASSERT_EQ(list->trade_list_size(), 1);
    EXPECT_EQ(list->trade_list(0).thank_you_msg(), "");

    ben.Send(::block::BlockClient(ben.Invoker()).Unblock(blocked));
    EXPECT_EQ(ben.Send(benTrades.SendThankyouMessage(thanks))->process_result(), ::trade_enum::SUCCESS);
}

// A trade that a block ended is refused to the player blocked as every refusal across the block is, in words that do
// not name the blocker, whose name reaches them nowhere else.
TEST_F(TradeServiceTest, ATradeEndedByABlockIsRefusedWithoutTheBlockersName)
{
    ann.Send(annTrades.SendTradeRequest(Offer()));
    const std::string id = OfferedTradeId();
    ::common::MycodeRequest blocked;
    blocked.set_mycode(ben.Mycode());
    ann.Send(::block::BlockClient(ann.Invoker()).Block(blocked));
    ann.Edit([](Sandbox::Player blocker) { blocker.State<stored::Profile>().set_hom_name("Renamed"); });

    ::trade::SendThankyouMessageRequest thanks;
    thanks.set_log_id(id);
    thanks.set_message("ありがとう");
    try {
        ben.Send(benTrades.SendThankyouMessage(thanks));
        ADD_FAILURE() << "thanks for a trade that never finished";
    } catch (const RpcError& error) {
        const GrpcClientException refusal(error);
        EXPECT_EQ(refusal.StatusMessage(), "TradeAlreadyEnded");
        EXPECT_EQ(refusal.Message().find("Renamed"), std::string::npos) << refusal.Message();
    }
}

// A player who leaves the game ends their open trades: a friend's goods never go to someone who left, and every item
// and fee goes back to whoever put it in.
TEST_F(TradeServiceTest, LeavingTheGameEndsTheTradesAndGivesEverythingBack)
{
    // What each holds, read from the store itself, where a closed account still keeps its belongings.
    const auto holdings = [&](const SecondPlayer& player) {
        std::map<std::string, std::int64_t> held;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player stored(context, player.Mid());
            for (const auto& item : stored.State<stored::Inventory>().items())
                held[item.id()] += item.stock();
            for (const auto& gift : stored.State<stored::Giftbox>().gifts())
                held[gift.item_id()] += gift.qty();
            const auto& wallet = stored.State<stored::Wallet>();
            held["GP"] = wallet.paid_gp() + wallet.free_gp();
            held["dd"] = wallet.paid_dd() + wallet.free_dd();
        });
        return held;
    };
    const auto annBefore = holdings(ann);
    const auto benBefore = holdings(ben);
    ann.Send(annTrades.SendTradeRequest(Offer()));
    const std::string id = OfferedTradeId();
    ben.Send(benTrades.ReplyTradeRequest(Answer(id)));
    ben.Send(::account::AccountClient(ben.Invoker()).SecedeFromApp({}));

    ::trade::TradeRequest complete;
    complete.set_trade_id(id);
    complete.set_partner_mycode(ben.Mycode());
    EXPECT_EQ(ann.RefusalOf(annTrades.Trade(complete)), "TradeAlreadyEnded");
    EXPECT_EQ(holdings(ann), annBefore) << "nothing moved and every fee came back";
    EXPECT_EQ(holdings(ben), benBefore);
}

// Whoever ends a trade, and however (a decline, a withdrawal, the sender's cancel or the clock), every item and every
// fee goes back to whoever put it in, and the other side hears of it once.
TEST_F(TradeServiceTest, ACancelledTradeGivesEverythingBack)
{
    const Holdings before = Both();
    const auto start = [&] {
        ann.Send(annTrades.SendTradeRequest(Offer()));
        return OfferedTradeId();
    };
    const auto cancel = [&](SecondPlayer& who, ::trade::TradeClient& client, const std::string& id,
                            const std::string& partner) {
        ::trade::CancelTradeRequest request;
        request.set_trade_id(id);
        request.set_partner_mycode(partner);
        who.Send(client.CancelTrade(request));
    };

    cancel(ben, benTrades, start(), ann.Mycode()); // Declined.
    EXPECT_EQ(Both(), before);
    std::string id = start();
    ben.Send(benTrades.ReplyTradeRequest(Answer(id)));
    cancel(ben, benTrades, id, ann.Mycode()); // Withdrawn after the answer.
    EXPECT_EQ(Both(), before);
    id = start();
    ben.Send(benTrades.ReplyTradeRequest(Answer(id)));
    cancel(ann, annTrades, id, ben.Mycode()); // Cancelled by the sender.
    EXPECT_EQ(Both(), before);
    EXPECT_EQ(Stock(ben, Strawberry), 3);

    start();
    sandbox.AdvanceClock(73h);
    EXPECT_FALSE(News(annTrades, ann).is_log_browsed()) << "the clock ended it";
    EXPECT_EQ(Both(), before);

    ::trade::TradeListRequest open;
    open.set_is_sender(true);
    const auto told = ann.Send(annTrades.TradeList(open));
    EXPECT_EQ(told->trade_list_size(), 0);
    EXPECT_EQ(told->canceled_list_size(), 3) << "those that ann did not end herself";
    EXPECT_EQ(ann.Send(annTrades.TradeList(open))->canceled_list_size(), 0) << "told once";
    open.set_is_completed(true);
    EXPECT_EQ(ann.Send(annTrades.TradeList(open))->total_cnt(), 4);
}

// The server reckons each step itself: the client's fee, pieces the player lacks, a step out of turn, a friend who is
// none, a word that may not be sent.
TEST_F(TradeServiceTest, RefusesWhatTheRulesDoNotAllowAndChangesNothing)
{
    const Holdings before = Both();
    auto cheap = Offer();
    cheap.set_commission_total(1);
    EXPECT_EQ(ann.Send(annTrades.SendTradeRequest(cheap))->process_result(), ::trade_enum::BADREQUEST);
    auto rude = Offer();
    rude.set_message("ばか");
    const auto refused = ann.Send(annTrades.SendTradeRequest(rude));
    EXPECT_EQ(refused->process_result(), ::trade_enum::NGWORD);
    EXPECT_FALSE(refused->error_message().empty());
    auto last = Offer();
    last.mutable_item_list(0)->set_item_id(Cookie);
    last.mutable_item_list(0)->set_qty(2);
    last.mutable_item_list()->DeleteSubrange(1, 1);
    last.set_commission_total(20);
    EXPECT_EQ(ann.RefusalOf(annTrades.SendTradeRequest(last)), "TradeItemShortage") << "the last piece stays";
    // A new player's island places both of the two planters: neither is spare.
    auto placed = last;
    placed.mutable_item_list(0)->set_item_id("3001-1-003-P");
    placed.mutable_item_list(0)->set_qty(1);
    placed.set_commission_total(10);
    EXPECT_EQ(ann.RefusalOf(annTrades.SendTradeRequest(placed)), "ItemInUse");
    EXPECT_EQ(Stock(ann, "3001-1-003-P"), 2);
    auto stranger = Offer();
    stranger.set_mycode("NOBODY00");
    EXPECT_EQ(ann.RefusalOf(annTrades.SendTradeRequest(stranger)), "NotFriend");
    // Pieces of one item named twice whose sum passes the largest count: refused, however it would wrap.
    auto wrapped = Offer();
    wrapped.mutable_item_list()->DeleteSubrange(2, 1);
    wrapped.mutable_item_list(0)->set_qty(50);
    wrapped.mutable_item_list(1)->set_qty(std::numeric_limits<std::int32_t>::max() - 40);
    wrapped.set_commission_total_dd(0);
    EXPECT_EQ(ann.RefusalOf(annTrades.SendTradeRequest(wrapped)), "InvalidParameter");
    EXPECT_EQ(Both(), before);

    // Two trades that offer the same pieces at once: the second finds them held.
    auto all = Offer();
    all.mutable_item_list()->DeleteSubrange(1, 2);
    all.mutable_item_list(0)->set_qty(4);
    all.set_commission_total(40);
    all.set_commission_total_dd(0);
    EXPECT_EQ(ann.Send(annTrades.SendTradeRequest(all))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_EQ(ann.RefusalOf(annTrades.SendTradeRequest(all)), "TradeItemShortage");
    // A page past the first row whose length runs to the largest count holds the rest and nothing more.
    ::trade::TradeListRequest pastFirst;
    pastFirst.set_is_sender(true);
    pastFirst.mutable_list_param()->set_offset(1);
    pastFirst.mutable_list_param()->set_limit(std::numeric_limits<std::int32_t>::max());
    const auto rest = ann.Send(annTrades.TradeList(pastFirst));
    EXPECT_EQ(rest->total_cnt(), 1);
    EXPECT_EQ(rest->trade_list_size(), 0);

    ben.Edit([](Sandbox::Player edited) { edited.State<stored::Profile>().mutable_level()->set_level(9); });
    EXPECT_EQ(ben.RefusalOf(benTrades.ReplyTradeRequest(Answer(OfferedTradeId()))), "TradeLevel");
}

// An item's detail tells its owner while copies of it are held in an open trade, on either side of it, so that the
// game leaves its lock alone meanwhile; once the trade is done it says so no more.
TEST_F(TradeServiceTest, AnItemsDetailTellsEachSideWhileItsCopiesAreInAnOpenTrade)
{
    const auto trading = [](SecondPlayer& player, const char* id) {
        ::wishlist::ItemActionRequest request;
        request.set_item_id(id);
        const auto statuses =
            player.Send(::wishlist::WishListClient(player.Invoker()).DetailInfo(request))->item_info().status_list();
        return std::ranges::find(statuses, ::item_enum::TRADING) != statuses.end();
    };
    EXPECT_FALSE(trading(ann, Apple));
    ASSERT_EQ(ann.Send(annTrades.SendTradeRequest(Offer()))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_TRUE(trading(ann, Apple));
    EXPECT_FALSE(trading(ben, Apple));
    EXPECT_FALSE(trading(ben, Strawberry)) << "nothing of Ben's is held before he answers";
    const std::string id = OfferedTradeId();
    ASSERT_EQ(ben.Send(benTrades.ReplyTradeRequest(Answer(id)))->process_result(), ::trade_enum::SUCCESS);
    EXPECT_TRUE(trading(ben, Strawberry));
    ::trade::TradeRequest complete;
    complete.set_trade_id(id);
    complete.set_partner_mycode(ben.Mycode());
    ann.Send(annTrades.Trade(complete));
    EXPECT_FALSE(trading(ann, Apple));
    EXPECT_FALSE(trading(ben, Strawberry));
}

} // namespace
} // namespace Verant::Pomlet
