/*
 * Checks coin presents between accounts that share one sandbox server: sending, receiving,
 * returning and the limits of a day. The tests start with ann and ben as new accounts who are
 * friends, and add further players where needed. Send hands back the reply of a call that should
 * succeed, while RefusalOf gives the name of a refusal. Stored wallets and present lists are read
 * beside the replies, and steps of 24 hours open a new game day.
 */
#include "engine/core/DateTime.h"
#include "friend/friend.client.h"
#include "island/visitor.client.h"
#include "present/coin_present.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <chrono>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

class CoinPresentServiceTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Ten in the morning in Japan, so that the test stays within one game day.
        sandbox.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
        // One call makes the friendship count both ways: the tests send from ann to ben and back
        // without another.
        ann.Befriend(ben);
    }

    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    // Fifty is well above the one or two presents that wait in these tests, so the first page
    // holds them all.
    static ::common::ListParam FirstPage()
    {
        ::common::ListParam page;
        page.set_limit(50);
        return page;
    }

    // Reads the free part alone, which is where received coins land.
    std::int64_t Gp(SecondPlayer& player) { return player.State<stored::Wallet>().free_gp(); }

    // Members are built in declaration order: the players need the sandbox, and the clients need
    // the players' invokers. Both accounts therefore exist before SetUp sets the clock.
    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    ::present::CoinPresentClient annPresents{ann.Invoker()};
    ::present::CoinPresentClient benPresents{ben.Invoker()};
};

// A present waits for its friend, who receives it once into the wallet; it then shows in the history, and the
// receiver may send one back, once.
TEST_F(CoinPresentServiceTest, APresentWaitsIsReceivedOnceAndCanBeReturned)
{
    const std::int64_t annGp = Gp(ann);
    const std::int64_t benGp = Gp(ben);
    EXPECT_EQ(ann.Send(annPresents.SendCoinPresent(Code(ben.Mycode())))->send_total(), 1);
    // Sending costs ann nothing, and ben is not credited until he receives.
    EXPECT_EQ(Gp(ann), annGp);
    EXPECT_EQ(Gp(ben), benGp);
    ::friend_::FriendListParam friends;
    friends.mutable_list_param()->set_limit(50);
    EXPECT_EQ(ben.Send(::friend_::FriendClient(ben.Invoker()).GetFriendList(friends))->receivable_coin_present_num(),
              1);

    const auto list = ben.Send(benPresents.GetReceiveCoinPresentList(FirstPage()));
    ASSERT_EQ(list->receive_info_list_size(), 1);
    // This refers into list, which must stay alive while it is used. It is also a snapshot: its id
    // and coin amount still serve after the present has been received.
    const auto& waiting = list->receive_info_list(0);
    EXPECT_EQ(waiting.user().mycode(), ann.Mycode());
    EXPECT_FALSE(waiting.received());
    EXPECT_TRUE(waiting.can_return());
    EXPECT_EQ(list->receive_total(), 0);

    ::present::ReceiveCoinPresentRequest receive;
    receive.set_coin_present_id(waiting.coin_present_id());
    const auto received = ben.Send(benPresents.ReceiveCoinPresent(receive));
    ASSERT_EQ(received->rewards_size(), 1);
    EXPECT_EQ(received->rewards(0).qty(), waiting.receive_coin());
    EXPECT_EQ(received->receive_total(), 1);
    EXPECT_EQ(Gp(ben), benGp + waiting.receive_coin());
    EXPECT_EQ(ben.RefusalOf(benPresents.ReceiveCoinPresent(receive)), "AlreadyReceived");
    EXPECT_EQ(Gp(ben), benGp + waiting.receive_coin());
    const auto history = ben.Send(benPresents.GetReceiveCoinPresentHistory(FirstPage()));
    ASSERT_EQ(history->receive_history_list_size(), 1);
    EXPECT_TRUE(history->receive_history_list(0).received());

    // A return is an ordinary send to the original sender. It uses up ben's present to ann for the
    // day, so can_return turns false and another send is refused.
    ben.Send(benPresents.SendCoinPresent(Code(ann.Mycode())));
    EXPECT_FALSE(ben.Send(benPresents.GetReceiveCoinPresentList(FirstPage()))->receive_info_list(0).can_return());
    EXPECT_EQ(ben.RefusalOf(benPresents.SendCoinPresent(Code(ann.Mycode()))), "AlreadySent");
}

// Receiving all takes every waiting present and names the senders that may be sent one back; sending to many at once
// is all or nothing within the day's limit of people.
TEST_F(CoinPresentServiceTest, AllPresentsAreReceivedAtOnceAndReturnedToAllWithinTheLimit)
{
    SecondPlayer cat(*this, sandbox, SecondPlayer::NewAccount);
    cat.Befriend(ben);
    ann.Send(annPresents.SendCoinPresent(Code(ben.Mycode())));
    cat.Send(::present::CoinPresentClient(cat.Invoker()).SendCoinPresent(Code(ben.Mycode())));
    const std::int64_t benGp = Gp(ben);

    const auto bulk = ben.Send(benPresents.ReceiveCoinPresentBulk(FirstPage()));
    ASSERT_EQ(bulk->rewards_size(), 1);
    // Both presents are merged into one reward entry of 20 coins, not one entry each.
    EXPECT_EQ(bulk->rewards(0).qty(), 20);
    EXPECT_EQ(Gp(ben), benGp + 20);
    EXPECT_EQ(bulk->receive_coin_present_list().receive_total(), 2);
    for (const auto& info : bulk->receive_coin_present_list().receive_info_list())
        EXPECT_TRUE(info.received());
    std::vector<std::string> senders;
    for (const auto& user : bulk->user_list())
        senders.push_back(user.mycode());
    // Vectors compare in order, so ann, who sent first, must come before cat.
    EXPECT_EQ(senders, (std::vector{ann.Mycode(), cat.Mycode()}));
    EXPECT_FALSE(bulk->message().empty());

    // One who is no friend spoils the whole send.
    SecondPlayer stranger(*this, sandbox, SecondPlayer::NewAccount);
    ::present::SendCoinPresentListRequest all;
    all.add_mycode_list(ann.Mycode());
    all.add_mycode_list(stranger.Mycode());
    EXPECT_EQ(ben.RefusalOf(benPresents.SendCoinPresentList(all)), "NotFriend");
    // Ann is a friend and stands first in the list, yet she must hold nothing: a refused list is
    // not delivered in part.
    EXPECT_EQ(ann.State<stored::CoinPresents>().presents_size(), 0);
    // Puts cat in the stranger's place and then names ann again. For ann, cat, ann the repeat is
    // ignored: the total is 2 and each holds one present.
    all.set_mycode_list(1, cat.Mycode());
    all.add_mycode_list(ann.Mycode());
    EXPECT_EQ(ben.Send(benPresents.SendCoinPresentList(all))->send_total(), 2);
    EXPECT_EQ(ann.State<stored::CoinPresents>().presents_size(), 1);
    EXPECT_EQ(cat.State<stored::CoinPresents>().presents_size(), 1);

    // The next game day counts afresh.
    sandbox.AdvanceClock(24h);
    EXPECT_EQ(ben.Send(benPresents.GetReceiveCoinPresentList(FirstPage()))->send_total(), 0);
}

// Every reply that offers a present to a friend predicts it by the limits that the send keeps: the visited island's
// button, the friend list's row and the return of a present taken. Each says no exactly when the send is refused, for
// every limit in turn.
TEST_F(CoinPresentServiceTest, EveryPredictionOfAPresentSaysNoExactlyWhenTheSendIsRefused)
{
    SecondPlayer cat(*this, sandbox, SecondPlayer::NewAccount);
    ann.Befriend(cat);
    // Ann never receives this present, so it stays listed and supplies can_return in each round,
    // across both day changes.
    ben.Send(benPresents.SendCoinPresent(Code(ann.Mycode())));
    ::friend_::FriendListParam list;
    list.mutable_list_param()->set_limit(50);
    ::friend_::FriendClient friends(ann.Invoker());
    const int limit = ann.Send(friends.GetFriendList(list))->send_coin_present_limit();
    // With a limit of 1, the send to cat would fill the day and the loop below would have nothing
    // to add.
    ASSERT_GT(limit, 1);

    // The predictions are read before the send, because a send that goes through changes them.
    // Each round has this side effect: the first really sends ben a present, which is why the
    // second expects AlreadySent.
    const auto expectPredicted = [&](const std::string& when, const std::string& refusal) {
        SCOPED_TRACE(when);
        ::island::VisitorHomeParam home;
        home.set_mycode(ben.Mycode());
        const bool island = ann.Send(::island::VisitorClient(ann.Invoker()).GetVisitorHome(home))->can_coin_present();
        // Stays false when ben is not in the list, so a removed friend counts as a no.
        bool row = false;
        const auto friendList = ann.Send(friends.GetFriendList(list));
        for (const auto& info : friendList->friend_infos())
            if (info.user_info().mycode() == ben.Mycode())
                row = info.can_send_coin_present();
        const auto received = ann.Send(annPresents.GetReceiveCoinPresentList(FirstPage()));
        // A failed ASSERT leaves the lambda but not the test, so the later rounds still run.
        ASSERT_EQ(received->receive_info_list_size(), 1);
        const bool giveBack = received->receive_info_list(0).can_return();
        const std::string answer = ann.RefusalOf(annPresents.SendCoinPresent(Code(ben.Mycode())));
        EXPECT_EQ(answer, refusal);
        const bool goes = answer == "none";
        EXPECT_EQ(island, goes) << "the visited island's button";
        EXPECT_EQ(row, goes) << "the friend list's row";
        EXPECT_EQ(giveBack, goes) << "the present's return";
    };
    expectPredicted("a friend sent nothing yet", "none");
    expectPredicted("the friend sent one today", "AlreadySent");

    // Ben already got a present today, and AlreadySent would hide the limit, so this round needs a
    // new day.
    sandbox.AdvanceClock(24h);
    ann.Send(annPresents.SendCoinPresent(Code(cat.Mycode())));
    // Fills the day with made-up codes in place of real accounts. With one entry stored and a
    // limit of 5, it adds OTHER1 to OTHER4.
    ann.Edit([&](Sandbox::Player player) {
        auto& presents = player.State<stored::CoinPresents>();
        while (presents.sent_to_size() < limit)
            presents.add_sent_to("OTHER" + std::to_string(presents.sent_to_size()));
    });
    expectPredicted("the day's friends all sent to", "SendLimit");

    // A fresh day lifts the limit, which leaves the ended friendship as the reason for the
    // refusal.
    sandbox.AdvanceClock(24h);
    ann.Send(friends.Delete(Code(ben.Mycode())));
    expectPredicted("no friend any more", "NotFriend");
}

} // namespace
} // namespace Verant::Pomlet
