/*
 * Plays a signed-in player against a sandbox server and checks its street air lottery from the
 * client's side. The fixture sets the clock, purse, gift box and seat; a test then changes the
 * lottery in the world, calls GetInfo or Draw, and compares the reply with the wallet and gift box
 * that the server holds. Place, day, price and time window can each refuse a draw, so a test that
 * aims at one of them keeps the others satisfied. The last test needs no server and calls the
 * weight and random functions directly.
 */
#include "app/network/GrpcClientException.h"
#include "app/network/RequestKey.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/DateTime.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/AirLotteryRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "street/streetairlottery.client.h"
#include "support/game/SignedInTest.h"

#include <cmath>
#include <functional>
#include <map>

namespace Verant::Pomlet {
namespace {

constexpr const char* Lane = "lane-balloons";
constexpr const char* Gp = "9100-0-001-CU";

/// A player before the lane's air lottery, at noon in Japan, with 100 GP and an empty gift box.
class StreetAirLotteryServiceTest : public SignedInTest {
protected:
    StreetAirLotteryServiceTest()
    {
        // Times are given in UTC and Japan is nine hours ahead, so 3:00 here is noon there, twelve
        // hours before the game's day turns.
        SetTime(DateTime(2026, 5, 1, 3, 0, 0));
        sandbox.EditPlayer([](Sandbox::Player player) {
            player.State<stored::Wallet>().set_free_gp(100);
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Giftbox>().Clear();
        });
        // A draw is refused with NotInPlace unless the player sits in the machine's area, so a
        // test that moves away has to come back here before it can draw.
        StandIn("AREA_001_02");
    }

    /// Takes a seat in a room of the area, as the game does on walking in.
    void StandIn(const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        Reply(::roadmap::RoadMapClient(invoker).DirectJoinChatRoom(request));
    }

    /// The lane's lottery as the world sets it, changed by `edit`.
    void EditLane(const std::function<void(::street::StreetAirLotteryInfo&)>& edit)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (auto& lottery : *context.EditWorld<::street::GetInfoResponse>("air-lotteries").mutable_lottery_list())
                if (lottery.event_id() == Lane)
                    edit(lottery);
        });
    }

    ::street::StreetAirLotteryInfo ListedLane()
    {
        // The lane is looked up afresh on each call, so the answer follows the current clock and
        // player. If it is missing, the failure is recorded and an empty entry returned, whose
        // flags read false.
        const auto listed = Reply(lotteries.GetInfo({}));
        for (const auto& lottery : listed->lottery_list())
            if (lottery.event_id() == Lane)
                return lottery;
        ADD_FAILURE() << "the lane's lottery is not listed";
        return {};
    }

    static ::street::DrawRequest DrawAt(const std::string& eventId)
    {
        ::street::DrawRequest request;
        request.set_event_id(eventId);
        return request;
    }

    std::int64_t GpHeld()
    {
        // Both purses are summed, so the expectations hold whichever of them the price is taken
        // from.
        return sandbox.State<stored::Wallet>().free_gp() + sandbox.State<stored::Wallet>().paid_gp();
    }

    ::street::StreetAirLotteryClient lotteries{invoker};
};

TEST_F(StreetAirLotteryServiceTest, EachPlayerDrawsOnceAGameDayAndThePrizeWaitsInThePresentBox)
{
    EXPECT_TRUE(ListedLane().is_remain_draw_count_today());
    // One key is made before the loop and stamped on both attempts, which makes the second a
    // repeat of the first call and not a new draw. The repeat is answered like the first, not
    // refused, and `prize` keeps its item, so the comparison with the single gift also shows that
    // both replies named the same prize.
    const std::string key = NewRequestKey();
    std::string prize;
    for (int attempt = 0; attempt < 2; ++attempt) {
        RequestKeyStamp stamp(invoker, key);
        const auto drawn = Await(::street::StreetAirLotteryClient(stamp).Draw(DrawAt(Lane)).Response());
        EXPECT_FALSE(drawn->is_remain_draw_count_today());
        EXPECT_FALSE(drawn->got_item().item_id().empty());
        prize = drawn->got_item().item_id();
    }
    const auto box = sandbox.State<stored::Giftbox>();
    ASSERT_EQ(box.gifts_size(), 1) << "the repeat under its key drew nothing more";
    EXPECT_EQ(box.gifts(0).item_id(), prize);
    EXPECT_FALSE(ListedLane().is_remain_draw_count_today());

    // This client does not carry the stamped key, so the call counts as a second draw of the same
    // day.
    EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt(Lane))), "AirLotteryDrawnToday");
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), 1);

    // The game's day turns at midnight in Japan.
    SetTime(DateTime(2026, 5, 1, 15, 0, 0));
    // 15:00 UTC on 1 May is 0:00 on 2 May in Japan: the draw comes back at that moment, not 24
    // hours after the last one.
    EXPECT_TRUE(ListedLane().is_remain_draw_count_today());
    EXPECT_NO_THROW(Reply(lotteries.Draw(DrawAt(Lane))));
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), 2);
}

// The machine is drawn at where it stands: a client that names it from another room of the park, or from outside the
// park, draws nothing and pays nothing.
TEST_F(StreetAirLotteryServiceTest, ADrawIsTakenOnlyFromARoomWhereTheMachineStands)
{
    // The price of 60 out of 100 GP is there so that a refused draw which still charged would show
    // in the purse.
    EditLane([](::street::StreetAirLotteryInfo& lottery) {
        lottery.mutable_required_item()->set_item_id(Gp);
        lottery.mutable_required_item()->set_quantity(60);
    });
    StandIn("AREA_001_01");
    EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt(Lane))), "NotInPlace");
    ::roadmap::ExitChatReq leave;
    Reply(::roadmap::RoadMapClient(invoker).ExitChat(leave));
    EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt(Lane))), "NotInPlace");
    EXPECT_EQ(GpHeld(), 100);
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), 0);
    EXPECT_TRUE(ListedLane().is_remain_draw_count_today());

    StandIn("AREA_001_02");
    // Going through on the same day proves that the two refusals had not used up the draw; 100 -
    // 60 leaves 40.
    EXPECT_NO_THROW(Reply(lotteries.Draw(DrawAt(Lane))));
    EXPECT_EQ(GpHeld(), 40);
}

TEST_F(StreetAirLotteryServiceTest, ADrawThatCostsGpTakesItOnceAndIsRefusedWholeWhenThePlayerIsShort)
{
    EditLane([](::street::StreetAirLotteryInfo& lottery) {
        lottery.mutable_required_item()->set_item_id(Gp);
        lottery.mutable_required_item()->set_quantity(60);
    });
    // `required_item_own` is what the player holds of the required item, not the price: 100 before
    // the draw and 40 after it.
    EXPECT_EQ(ListedLane().required_item_own().quantity(), 100);
    const auto drawn = Reply(lotteries.Draw(DrawAt(Lane)));
    EXPECT_EQ(drawn->required_item_own().item_id(), Gp);
    EXPECT_EQ(drawn->required_item_own().quantity(), 40);
    EXPECT_EQ(GpHeld(), 40) << "a prize waits in the present box";

    // It must be the next game day, or the daily limit could refuse the draw first. The 40 GP left
    // are then less than the 60 asked.
    SetTime(DateTime(2026, 5, 2, 3, 0, 0));
    EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt(Lane))), "AirLotteryShortage");
    EXPECT_EQ(GpHeld(), 40);
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), 1);
    EXPECT_TRUE(ListedLane().is_remain_draw_count_today()) << "a refused draw used up nothing";
}

TEST_F(StreetAirLotteryServiceTest, ADrawIsTakenWithinTheLotterysWindowAndRefusedOutsideIt)
{
    // The window runs from 9:00 on 1 May to 9:00 on 3 May in Japan. The two draws that succeed
    // therefore fall on different game days, and the daily limit does not get in the way.
    const std::int64_t start = DateTime(2026, 5, 1, 0, 0, 0).UnixMilliseconds();
    const std::int64_t end = DateTime(2026, 5, 3, 0, 0, 0).UnixMilliseconds();
    EditLane([&](::street::StreetAirLotteryInfo& lottery) {
        lottery.set_start_time(start);
        lottery.set_end_time(end);
    });
    struct Case {
        std::int64_t moment;
        const char* error;
    };
    // The server's clock runs on from each moment while the call is on its way.
    for (const auto& [moment, error] : {Case{start - 1000, "AirLotteryClosed"}, Case{start, "none"},
                                        Case{end - 200, "none"}, Case{end + 1000, "AirLotteryClosed"}}) {
        // The margins allow for the running clock: a call set 1000 ms before the start must not
        // slip into the window, and one set 200 ms before the end must arrive within it. "none"
        // stands for a call that was not refused.
        sandbox.SetTime(moment);
        EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt(Lane))), error) << moment - start;
    }
    EXPECT_EQ(RefusalOf(lotteries.Draw(DrawAt("nowhere"))), "AirLotteryNotFound");
}

TEST(AirLotteryRulesTest, TheDrawsKeepToThePublishedChances)
{
    // A chance is a percentage in text and its weight is in thousandths of a percent: 12.5 x 1000
    // = 12500, and 0.001 gives 1. Text that is not wholly a number, as "7%", weighs 0, and so do
    // negative and empty chances.
    for (const auto& [text, weight] : std::map<std::string, std::int64_t>{
             {"5", 5000}, {"12.5", 12500}, {"0.001", 1}, {"", 0}, {"-3", 0}, {"abc", 0}, {"7%", 0}, {"nan", 0}})
        EXPECT_EQ(Sandbox::AirLotteryRules::Weight(text), weight) << text;

    // The lane's chances, over 100,000 draws of one player's generator.
    const std::vector<std::int64_t> weights{5000, 35000, 60000};
    // The fixed seed makes each run draw the same sequence, so the test cannot fail by chance.
    std::uint64_t state = 12345;
    std::vector<int> counts(weights.size());
    constexpr int Draws = 100000;
    for (int draw = 0; draw < Draws; ++draw)
        ++counts[Sandbox::PickByWeight(weights, Sandbox::AirLotteryRules::NextRandom(state))];
    for (std::size_t place = 0; place < weights.size(); ++place) {
        // The weights add up to 100,000, as many as the draws, so each expected count equals its
        // weight. For 5000 the spread is 5 x sqrt(5000 x 0.95), about 345 either way.
        const double expected = Draws * weights[place] / 100000.0;
        // Within five standard deviations of a binomial count.
        const double spread = 5 * std::sqrt(expected * (1 - expected / Draws));
        EXPECT_NEAR(counts[place], expected, spread) << place;
    }
}

} // namespace
} // namespace Verant::Pomlet
