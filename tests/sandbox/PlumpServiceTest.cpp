/*
 * Plays the pet room's feeding and cleaning calls as two new players, ann and ben, against one
 * sandbox server. The fixture fixes the clock, gives both the same food and seats both in the
 * pet's area before each test. The tests then send batches of feeds and compare the replies with
 * the stored belongings and wallet. One test separates what the players share from what is each
 * one's own; the other follows the reward and moves the clock past midnight in Japan.
 */
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/DateTime.h"
#include "plump/plump.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* FreeFeed = "8000-1-000-FO";
constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* Cookie = "8000-1-003-FO";
constexpr const char* PlumpArea = "AREA_001_P";

class PlumpServiceTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Ten in the morning in Japan, so that the test stays within one game day.
        sandbox.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
        // Both players are stocked the same way, so a difference between them later comes from the
        // calls of the test.
        for (SecondPlayer* player : {&ann, &ben})
            player->Edit([](Sandbox::Player owner) {
                auto& items = *owner.State<stored::Inventory>().mutable_items();
                for (const char* id : {Apple, Cookie}) {
                    // A row that is already there is reused, so an id never gets a second row, and
                    // its stock is set to 2 rather than raised by 2. The counts in the tests rest
                    // on exactly two.
                    auto found = std::ranges::find(items, std::string(id), &::item::UserItem::id);
                    auto& item = found == items.end() ? *items.Add() : *found;
                    item.set_id(id);
                    item.set_stock(2);
                }
            });
        for (SecondPlayer* player : {&ann, &ben})
            Visit(*player, PlumpArea);
    }

    /// Takes a seat in a room of the area, as the game does on walking in.
    static void Visit(SecondPlayer& player, const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        player.Send(::roadmap::RoadMapClient(player.Invoker()).DirectJoinChatRoom(request));
    }

    // An id may be repeated; each entry is one feed, so three equal ids use up a whole day.
    static ::plump::FeedRequest Feeds(const std::vector<std::string>& ids)
    {
        ::plump::FeedRequest request;
        for (const std::string& id : ids)
            request.add_feed_item_id_list(id);
        return request;
    }

    Ref<::plump::FeedReply> Feed(SecondPlayer& player, const std::vector<std::string>& ids)
    {
        return player.Send(::plump::PlumpClient(player.Invoker()).Feed(Feeds(ids)));
    }

    std::string Refusal(SecondPlayer& player, const std::vector<std::string>& ids)
    {
        return player.RefusalOf(::plump::PlumpClient(player.Invoker()).Feed(Feeds(ids)));
    }

    int Stock(SecondPlayer& player, const std::string& id)
    {
        // The state is kept in a local so that the rows outlive the loop over them. An id without
        // a row counts as 0.
        const auto inventory = player.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == id)
                return item.stock();
        return 0;
    }

    // Declared before the players, who are built with a reference to it and must be destroyed
    // first.
    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
};

// The colour is one for everybody; the feeds, the free food and the tail are each visitor's own, and a batch is taken
// whole or refused whole.
TEST_F(PlumpServiceTest, AVisitorsFeedsTakeTheirFoodMoveTheSharedColourAndTheDaysLastSetsTheTailWagging)
{
    const auto before = ann.Send(::plump::PlumpClient(ann.Invoker()).GetPlumpRoomBasicInfo({}));
    EXPECT_EQ(before->max_feed_count(), 3);
    EXPECT_FALSE(before->tail_wagging());

    // The apple comes first and would be accepted alone, so the untouched stock shows that the
    // cookie stops the whole batch.
    EXPECT_EQ(Refusal(ann, {Apple, Cookie}), "PlumpNotFood") << "sweets are not its food";
    EXPECT_EQ(Stock(ann, Apple), 2) << "a refused batch takes nothing";

    const auto fed = Feed(ann, {FreeFeed, Apple});
    EXPECT_EQ(fed->feed_count(), 2);
    EXPECT_FALSE(fed->tail_wagging());
    ASSERT_EQ(fed->free_feed_item_list().items_size(), 1);
    // Four left after one free feed, so a day begins with five.
    EXPECT_EQ(fed->free_feed_item_list().items(0).qty(), 4);
    EXPECT_EQ(Stock(ann, Apple), 1);
    EXPECT_NE(fed->diff_color().red(), before->diff_color().red()) << "an apple reddens it";

    const auto seen = ben.Send(::plump::PlumpClient(ben.Invoker()).GetPlumpRoomBasicInfo({}));
    EXPECT_EQ(seen->diff_color().red(), fed->diff_color().red()) << "the colour is shared";
    EXPECT_EQ(seen->feed_count(), 0) << "the feeds are not";

    // Two feeds are made and two more would be 4 of 3. Only one apple is left as well, so the
    // limit is reported ahead of the missing stock.
    EXPECT_EQ(Refusal(ann, {Apple, Apple}), "PlumpFeedLimit") << "two more than the day has left";
    EXPECT_TRUE(Feed(ann, {Apple})->tail_wagging()) << "the day's third feed";
    // The limit is reached too, but a wagging tail is the refusal reported first.
    EXPECT_EQ(Refusal(ann, {FreeFeed}), "PlumpTailWagging");
}

TEST_F(PlumpServiceTest, TheWaggingTailGivesItsDdOnceAndANewDayStartsAfresh)
{
    const auto toilet = [&] { return ::plump::PlumpClient(ann.Invoker()).Toilet({}); };
    EXPECT_EQ(ann.RefusalOf(toilet()), "PlumpNotWagging");
    Feed(ann, {FreeFeed, FreeFeed, FreeFeed});
    // Read beforehand, so that the reward is checked as a difference whatever the account started
    // with.
    const std::int64_t dd = ann.State<stored::Wallet>().free_dd();
    EXPECT_EQ(ann.Send(toilet())->excreted_dd(), 120);
    EXPECT_EQ(ann.State<stored::Wallet>().free_dd(), dd + 120);
    EXPECT_EQ(ann.RefusalOf(toilet()), "PlumpNotWagging") << "once";
    // With the tail at rest again the same feed is refused for the limit, so collecting the reward
    // does not give feeds back.
    EXPECT_EQ(Refusal(ann, {FreeFeed}), "PlumpFeedLimit") << "the day's feeds are used up";

    // 16:00 UTC is one in the morning of the 17th in Japan, while the UTC date is still the 16th.
    sandbox.SetTime(DateTime(2026, 5, 16, 16).UnixMilliseconds());
    // The pet is fed, and cleaned up after, only by those in its room.
    Visit(ann, "AREA_001_01");
    EXPECT_EQ(Refusal(ann, {FreeFeed}), "NotInPlace");
    // The tail is not wagging either, so the place is checked before the tail.
    EXPECT_EQ(ann.RefusalOf(toilet()), "NotInPlace");
    Visit(ann, PlumpArea);
    const auto tomorrow = Feed(ann, {FreeFeed});
    EXPECT_EQ(tomorrow->feed_count(), 1) << "midnight in Japan starts a new day";
    // Five again less one; without a fresh supply, yesterday's three would leave only 1.
    EXPECT_EQ(tomorrow->free_feed_item_list().items(0).qty(), 4);
}

} // namespace
} // namespace Verant::Pomlet
