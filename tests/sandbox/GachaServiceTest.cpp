/*
 * Draws from the sandbox server's gachas through its RPC clients, then reads the server's stored
 * state back to check what was charged, held and given. The tests on GachaServiceTest start from a
 * known wallet and an empty inventory, so the goods found afterwards can be compared whole with
 * the rewards in the replies. Reply takes the answer of a call that must succeed, and RefusalOf
 * the name of the refusal of one that must not. GachaFaultLoop walks the path of draw, retry and
 * confirmation over the Grpc channel instead, with one fault injected on one of the calls. In
 * both, results stay on the server as a held record while the player has a retry ticket, and the
 * order of calls decides when they reach the inventory.
 */
#include "account/account.client.h"
#include "app/network/Grpc.h"
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "gacha/gacha.client.h"
#include "gacha/ratio.client.h"
#include "gacha/revival.client.h"
#include "giftcampaign/giftcampaign.client.h"
#include "sale/shop/shop.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignUp.h"
#include "support/game/SignedInTest.h"

#include "enum/shop_enum.pb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace Verant::Pomlet {
namespace {

// Ids from the sample world, which the tests lean on: Meadow is sold for GP, Seaside for dd, and
// PomAccessories has ended until a revival opens it.
constexpr int Meadow = 5;
constexpr int MeadowClothes = 51;
constexpr int Seaside = 6;
constexpr int SeasideMix = 61;
constexpr int PomAccessories = 7;
// The one item that a super rare ticket is expected to draw from MeadowClothes, and the first
// pickup on the shop's front page.
constexpr const char* ButterflyWings = "1001-1-036-F";

/// A player of the sample world with 150 GP and 1,000 dd, and no tickets unless a test gives some.
class GachaServiceTest : public SignedInTest {
protected:
    // The paid and free split matters: a draw at 100 GP uses up the 50 paid and takes 50 of the
    // free. The inventory is emptied so that Goods() later shows only what a test's own calls
    // brought.
    GachaServiceTest()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(50);
            wallet.set_free_gp(100);
            wallet.set_paid_dd(0);
            wallet.set_free_dd(1000);
            wallet.clear_tickets();
            player.State<stored::Inventory>().Clear();
        });
    }

    // Appends a new ticket entry rather than adding to one of the same rarity, with an expiry one
    // day (86,400,000 ms) ahead of the sandbox's clock.
    void GiveTickets(::item_enum::ItemRarity rarity, int count)
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& ticket = *player.State<stored::Wallet>().add_tickets();
            ticket.set_ticket_rarity(rarity);
            ticket.set_ticket_count(count);
            ticket.set_exp_dt(sandbox.Now() + 24LL * 60 * 60 * 1000);
        });
    }

    // The price is what the client claims to pay; the server compares it with its own and answers
    // PriceChanged when they differ, so the tests must pass the true total, such as 900 for ten
    // Meadow draws.
    static ::gacha::TurnCoinRequest Coin(int theme, int gachaId, ::gacha_enum::TurnType turn, int price)
    {
        ::gacha::TurnCoinRequest request;
        request.set_theme_id(theme);
        request.set_gacha_id(gachaId);
        request.set_turn_type(turn);
        request.set_price(price);
        return request;
    }

    // Sums both kinds of GP, so it cannot tell which was spent first. The cast lets a const method
    // call State on the sandbox; the wallet is only read.
    std::int64_t Gp() const
    {
        const auto wallet = const_cast<Sandbox::Server&>(sandbox).State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
    }

    // Counts the rewards in the held result; with nothing held the submessage is unset and
    // protobuf reads it as empty, giving 0.
    int Held() { return static_cast<int>(sandbox.State<stored::GachaRecord>().held().rewards_size()); }

    /// Every item the player holds, with how many.
    std::map<std::string, int> Goods()
    {
        std::map<std::string, int> goods;
        const auto inventory = sandbox.State<stored::Inventory>();
        // Entries with a stock of zero are left out, as a reward tally never has them and the maps
        // are compared for equality.
        for (const auto& item : inventory.items())
            if (item.stock() > 0)
                goods[item.id()] = item.stock();
        return goods;
    }

    // Sums quantities by item id, because ten draws can repeat an item and one reward can carry
    // several. The result has the same shape as Goods().
    static std::map<std::string, int> Tally(const google::protobuf::RepeatedPtrField<::gacha::GachaReward>& rewards)
    {
        std::map<std::string, int> goods;
        for (const auto& reward : rewards)
            for (const auto& item : reward.item_list())
                goods[item.item_id()] += item.qty();
        return goods;
    }

    ::gacha::GachaClient gacha{invoker};
    ::ratio::RatioClient ratio{invoker};
};

} // namespace

// Compares two sources for each gacha: the odds the ratio service publishes and the items the
// drawing rules produce.
TEST_F(GachaServiceTest, DrawsFollowThePublishedOddsOverAHundredThousandDraws)
{
    constexpr int Draws = 100'000;
    // Pairs of theme and gacha id. The ended theme is included too, as its odds can still be asked
    // for.
    for (const auto& [theme, gachaId] : {std::pair{Meadow, MeadowClothes}, std::pair{Meadow, 52},
                                         std::pair{Seaside, SeasideMix}, std::pair{PomAccessories, 71}}) {
        ::ratio::GachaId id;
        id.set_theme_id(theme);
        id.set_gacha_id(gachaId);
        const auto published = Reply(ratio.GachaRatioList(id));
        // Naming a gacha narrows the reply to that one; with the theme alone, Meadow's reply lists
        // two.
        ASSERT_EQ(published->ratio_map_list_size(), 1);

        std::map<std::string, int> drawn;
        // Calls the drawing rules directly with an empty local record, not through TurnCoin, so no
        // price or balance limits the number of draws. ITEM_RARITY_NONE asks for no particular
        // rarity.
        sandbox.Edit([&](Sandbox::Context& context) {
            stored::GachaRecord record;
            const auto& gacha = *Sandbox::FindGacha(*Sandbox::FindTheme(context, theme), gachaId);
            for (const auto& reward :
                 Sandbox::DrawRewards(context, record, 1, gacha, Draws, ::item_enum::ITEM_RARITY_NONE))
                ++drawn[reward.item_list(0).item_id()];
        });

        // Adds up the published chances over all rarity groups, to show below that they make a
        // whole.
        double shares = 0;
        for (const auto& group : published->ratio_map_list(0).ratio_map()) {
            for (const auto& info : group.value().ratio_list()) {
                const std::string itemId = info.reward().item_list(0).item_id();
                // A ratio is a percentage written as text: "8.5" becomes 0.085.
                const double chance = std::stod(info.ratio()) / 100;
                shares += chance;
                // Five standard deviations: a sound draw fails this about once in three million.
                const double spread = 5 * std::sqrt(Draws * chance * (1 - chance));
                // For an item at 2 percent, 2,000 draws are expected and the spread is 5 *
                // sqrt(100,000 * 0.02 * 0.98), about 221, so 1,779 to 2,221 pass. Indexing the map
                // gives 0 for an item never drawn, which then fails here instead of being skipped.
                EXPECT_NEAR(drawn[itemId], Draws * chance, spread) << theme << "/" << gachaId << " " << itemId;
                // Removing each published item leaves only those that were drawn without being
                // published.
                drawn.erase(itemId);
            }
        }
        // The tiny tolerance allows for rounding in the sum of binary fractions, not for missing
        // odds.
        EXPECT_NEAR(shares, 1.0, 1e-9) << theme << "/" << gachaId;
        // The message is built only when the check fails, so begin() is not dereferenced on an
        // empty map.
        EXPECT_TRUE(drawn.empty()) << "drawn but never published: " << drawn.begin()->first;
    }
}

TEST_F(GachaServiceTest, OddsAreGroupedByRarityFromTheRarestDown)
{
    ::ratio::GachaId id;
    // The gacha id is left unset, which asks for every gacha of the theme.
    id.set_theme_id(Meadow);
    const auto published = Reply(ratio.GachaRatioList(id));
    ASSERT_EQ(published->ratio_map_list_size(), 2);
    const auto& clothes = published->ratio_map_list(0);
    EXPECT_EQ(clothes.gacha_type(), ::gacha_enum::FASHION);
    ASSERT_EQ(clothes.ratio_map_size(), 3);
    EXPECT_EQ(clothes.ratio_map(0).key(), "SUPER_RARE");
    // Each ratio is the share of one item, not of its group, and is written without a percent sign
    // or trailing zeros.
    EXPECT_EQ(clothes.ratio_map(0).value().ratio_list(0).ratio(), "2");
    EXPECT_EQ(clothes.ratio_map(1).value().ratio_list(0).ratio(), "13");
    EXPECT_EQ(clothes.ratio_map(2).key(), "NORMAL");
    EXPECT_EQ(clothes.ratio_map(2).value().ratio_list(0).ratio(), "8.5");
    id.set_theme_id(999);
    EXPECT_EQ(RefusalOf(ratio.GachaRatioList(id)), "GachaThemeNotFound");
}

TEST_F(GachaServiceTest, ADrawIsChargedAtTheServersPriceAndItsItemsGivenAtOnce)
{
    // With no retry ticket in the wallet the result is given at once, so the reply has no pool
    // detail.
    const auto single = Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::SINGLE, 100)));
    ASSERT_EQ(single->item_list_size(), 1);
    EXPECT_FALSE(single->has_pool_detail_info());
    EXPECT_EQ(Gp(), 50);
    // 50 paid and 100 free less 100 leaves 0 paid and 50 free.
    EXPECT_EQ(sandbox.State<stored::Wallet>().paid_gp(), 0) << "paid GP goes first";
    EXPECT_EQ(Goods(), Tally(single->item_list()));

    // The fixture's 1,000 dd would not cover ten draws at 2,700; 3,000 leaves the 300 checked
    // below.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(3000); });
    const auto dd = Reply(gacha.TurnCoin(Coin(Seaside, SeasideMix, ::gacha_enum::MULTI, 2700)));
    EXPECT_EQ(dd->item_list_size(), 10);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), 300);
    EXPECT_EQ(sandbox.State<stored::Wallet>().paid_dd(), 0);
}

TEST_F(GachaServiceTest, RefusedDrawsChangeNothing)
{
    // One normal ticket is given so that the ticket refusals below have a stock that must survive
    // them.
    GiveTickets(::item_enum::NORMAL, 1);
    // Each request asks for a draw that must be refused, with the refusal expected. The first has
    // the right price, 900, but only 150 GP to pay it. The doubled Seaside price also shows the
    // order of the checks: 1,000 dd would not pay for it either, yet the answer is PriceChanged.
    // An unknown theme and an unknown gacha in a known theme are refused under different names.
    const struct {
        ::gacha::TurnCoinRequest request;
        const char* refusal;
    } cases[] = {
        {Coin(Meadow, MeadowClothes, ::gacha_enum::MULTI, 900), "ZevozuzShortage"},
        {Coin(Meadow, MeadowClothes, ::gacha_enum::SINGLE, 1), "PriceChanged"},
        {Coin(Seaside, SeasideMix, ::gacha_enum::MULTI, 2700 * 2), "PriceChanged"},
        {Coin(PomAccessories, 71, ::gacha_enum::SINGLE, 50), "GachaThemeEnded"},
        {Coin(999, 1, ::gacha_enum::SINGLE, 100), "GachaThemeNotFound"},
        {Coin(Meadow, 99, ::gacha_enum::SINGLE, 100), "InvalidParameter"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(RefusalOf(gacha.TurnCoin(each.request)), each.refusal) << each.request.ShortDebugString();

    ::gacha::TurnTicketRequest ticket;
    ticket.set_theme_id(Meadow);
    ticket.set_gacha_id(MeadowClothes);
    // The player holds a normal ticket only, which does not stand in for a rare one.
    ticket.set_ticket_rarity(::item_enum::RARE);
    EXPECT_EQ(RefusalOf(gacha.TurnTicket(ticket)), "TicketShortage");
    // RETRY is a ticket rarity too, but such a ticket cannot pay for a draw of its own.
    ticket.set_ticket_rarity(::item_enum::RETRY);
    EXPECT_EQ(RefusalOf(gacha.TurnTicket(ticket)), "InvalidParameter");
    ticket.set_theme_id(Seaside);
    ticket.set_gacha_id(SeasideMix);
    // The player does hold a ticket of this rarity, so the refusal comes from the gacha and not
    // from a shortage.
    ticket.set_ticket_rarity(::item_enum::NORMAL);
    EXPECT_EQ(RefusalOf(gacha.TurnTicket(ticket)), "InvalidParameter") << "that gacha takes no tickets";

    // Checked once after all the refusals, so a charge or gift by any one of them would show here.
    EXPECT_EQ(Gp(), 150);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), 1000);
    EXPECT_EQ(sandbox.State<stored::Wallet>().tickets(0).ticket_count(), 1);
    EXPECT_TRUE(Goods().empty());
}

TEST_F(GachaServiceTest, ATicketOfARarityDrawsOnlyThatRareOrRarer)
{
    GiveTickets(::item_enum::SUPER_RARE, 3);
    ::gacha::TurnTicketRequest ticket;
    ticket.set_theme_id(Meadow);
    ticket.set_gacha_id(MeadowClothes);
    ticket.set_ticket_rarity(::item_enum::SUPER_RARE);
    // Three wings in a row would be very unlikely from plain draws: at the 2 percent published for
    // the super rare item, 0.02 cubed is 0.000008. The loop therefore shows that the ticket's
    // rarity limits the draw.
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_EQ(Reply(gacha.TurnTicket(ticket))->item_list(0).item_list(0).item_id(), ButterflyWings);
    EXPECT_EQ(Goods()[ButterflyWings], 3);
    // The three tickets are spent, one for each draw, so the fourth is refused.
    EXPECT_EQ(RefusalOf(gacha.TurnTicket(ticket)), "TicketShortage");
    EXPECT_EQ(Gp(), 150);
}

TEST_F(GachaServiceTest, WithARetryTicketTheResultIsHeldUntilConfirmedAndARetryReplacesIt)
{
    // Two tickets make the sequence: the draw is held with two left, the first retry is held with
    // one left, and the second retry spends the last and is given at once.
    GiveTickets(::item_enum::RETRY, 2);
    const auto first = Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::SINGLE, 100)));
    ASSERT_TRUE(first->pool_detail_info().is_pool());
    EXPECT_EQ(first->pool_detail_info().detail_info().gacha_id(), MeadowClothes);
    EXPECT_EQ(Held(), 1);
    EXPECT_TRUE(Goods().empty());
    // The GP is taken when the draw is made, not when its result is confirmed.
    EXPECT_EQ(Gp(), 50);

    // A retry is free but for its ticket; with one more ticket left its result is held again.
    const auto second = Reply(gacha.RetryTurnCoin({}));
    EXPECT_TRUE(second->pool_detail_info().is_pool());
    // Still one reward, since the retry's result takes the place of the first and is not added to
    // it.
    EXPECT_EQ(Held(), 1);
    EXPECT_TRUE(Goods().empty());
    // The last retry ticket gives the result at once.
    const auto third = Reply(gacha.RetryTurnCoin({}));
    EXPECT_FALSE(third->has_pool_detail_info());
    EXPECT_EQ(Held(), 0);
    // Only the last result reaches the inventory; the two that were replaced are never given.
    EXPECT_EQ(Goods(), Tally(third->item_list()));
    EXPECT_EQ(Gp(), 50);
    EXPECT_EQ(RefusalOf(gacha.RetryTurnCoin({})), "NoHeldResult");
    Reply(gacha.TurnDefinition({})); // Nothing held: nothing to do.
    // The same goods as before the confirmation, so confirming with nothing held does not give the
    // result twice.
    EXPECT_EQ(Goods(), Tally(third->item_list()));
}

TEST_F(GachaServiceTest, AHeldResultIsGivenOnConfirmationOrBeforeTheNextDraw)
{
    // No retry is made in this test, so the ticket is never spent and each of the draws is held.
    GiveTickets(::item_enum::RETRY, 1);
    // With the 50 paid this makes 300 GP, just enough for three draws at 100.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(250); });
    const auto held = Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::SINGLE, 100)));
    Reply(gacha.TurnDefinition({}));
    EXPECT_EQ(Goods(), Tally(held->item_list()));
    EXPECT_EQ(Held(), 0);

    const auto again = Reply(gacha.TurnCoin(Coin(Meadow, 52, ::gacha_enum::SINGLE, 100)));
    ASSERT_TRUE(again->pool_detail_info().is_pool());
    // Drawing again without a confirmation gives the waiting result first, then holds the new one.
    Reply(gacha.TurnCoin(Coin(Meadow, 52, ::gacha_enum::SINGLE, 100)));
    // The last draw's own items are left out of the sum, because its result is still held at the
    // end of the test.
    auto expected = Tally(held->item_list());
    for (const auto& [id, count] : Tally(again->item_list()))
        expected[id] += count;
    // Each garden draw brings its lot ticket at once, held or not.
    expected["1500-1-001-LT"] += 2;
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(Goods(), expected);
}

TEST_F(GachaServiceTest, TheGuaranteedPickWaitsOnceTheDrawsReachTheInterval)
{
    // Three sets of ten cost 2,700 GP, more than the fixture's 150.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(3000); });
    ::shop::ShopClient shop(invoker);
    // The front page offers the pick only while it waits.
    const auto offered = [&] {
        // Asks the shop anew at each call, so the answer follows the draws and the pick made in
        // between.
        const auto list = Reply(shop.GetList({}));
        return std::ranges::any_of(list->gacha_event_list(), [](const ::shop::StampGachaData& event) {
            return event.gacha_id() == MeadowClothes;
        });
    };
    // Ten of the thirty draws that the pick needs.
    const auto before = Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::MULTI, 900)));
    EXPECT_FALSE(before->chat_event_flag());
    EXPECT_FALSE(offered());
    ::gacha::PickItemStampGachaRequest early;
    early.set_gacha_id(MeadowClothes);
    // The item is taken from the gacha's own lineup, so the only thing wrong with this pick is
    // that it comes too early.
    early.set_item_id(Reply(gacha.ThemeDetail([] {
                          ::gacha::ThemeIdRequest theme;
                          theme.set_theme_id(Meadow);
                          return theme;
                      }()))
                          ->detail_info_list(0)
                          .item_list(0)
                          .item_list(0)
                          .item_id());
    // RefusalOf would give only the name of the refusal; the message is wanted here, so the error
    // is caught by hand. The failure inside the block covers a pick that goes through.
    try {
        Reply(gacha.PickItemStampGacha(early));
        ADD_FAILURE() << "a pick before its draws";
    } catch (const RpcError& error) {
        // An interval of 30 less the 10 draws made leaves 20.
        EXPECT_THAT(GrpcClientException(error).Message(), testing::HasSubstr("20")) << "the draws still to go";
    }
    // Last words follow a pick: before one there is nothing to leave them on.
    ::gacha::PutStampGachaMessageRequest unearned;
    unearned.set_gacha_id(MeadowClothes);
    unearned.set_message("ありがとう");
    EXPECT_EQ(RefusalOf(gacha.PutStampGachaMessage(unearned)), "InvalidParameter");
    Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::MULTI, 900)));
    // The draws reach thirty within this set, and the reply itself already raises the flag.
    EXPECT_TRUE(Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::MULTI, 900)))->chat_event_flag());
    EXPECT_TRUE(offered());
    const auto counts = Reply(gacha.GetTenjouCountList({}));
    ASSERT_EQ(counts->tenjou_count_list_size(), 1);
    EXPECT_EQ(counts->tenjou_count_list(0).cur_tenjou_count(), 30);
    EXPECT_EQ(counts->tenjou_count_list(0).tenjou_gacha_interval(), 30);

    ::gacha::ThemeIdRequest theme;
    theme.set_theme_id(Meadow);
    const auto detail = Reply(gacha.ThemeDetail(theme));
    EXPECT_TRUE(detail->detail_info_list(0).chat_event_flag());

    // The pick: only an item of the lineup, once, into the present box; the count starts again.
    ::gacha::PickItemStampGachaRequest pick;
    pick.set_gacha_id(MeadowClothes);
    // An item that is not in this gacha's lineup; the refusal must not use up the waiting pick, as
    // the next one succeeds.
    pick.set_item_id("3001-1-001-P");
    EXPECT_EQ(RefusalOf(gacha.PickItemStampGacha(pick)), "InvalidParameter");
    const std::string chosen = detail->detail_info_list(0).item_list(3).item_list(0).item_id();
    pick.set_item_id(chosen);
    // The thirty draws have already filled the inventory and the box may hold other gifts, so both
    // are compared with their state just before the pick.
    const auto goods = Goods();
    const int giftsBefore = sandbox.State<stored::Giftbox>().gifts_size();
    EXPECT_EQ(Reply(gacha.PickItemStampGacha(pick))->item_id(), chosen);
    // The request is the same valid one, so what refuses it is the count that the first pick
    // started again.
    EXPECT_EQ(RefusalOf(gacha.PickItemStampGacha(pick)), "StampGachaNotAvailable");
    EXPECT_EQ(Goods(), goods) << "the item waits in the present box";
    const auto box = sandbox.State<stored::Giftbox>();
    ASSERT_EQ(box.gifts_size(), giftsBefore + 1);
    // A new gift goes to the end of the list, so the last one is the pick.
    EXPECT_EQ(box.gifts(box.gifts_size() - 1).item_id(), chosen);
    const auto after = Reply(gacha.ThemeDetail(theme));
    EXPECT_FALSE(after->detail_info_list(0).chat_event_flag());
    EXPECT_FALSE(offered());
    EXPECT_EQ(after->detail_info_list(0).last_pick_item_id(), chosen);
    EXPECT_EQ(after->stamp_gacha_used_total_count(), 1);

    // The last words are kept as typed, within 200 units and without emoji.
    ::gacha::PutStampGachaMessageRequest comment;
    comment.set_gacha_id(MeadowClothes);
    // Otherwise acceptable text, so the emoji alone brings InvalidMessage; a text that is too long
    // gets InvalidParameter instead.
    comment.set_message("ありがとう\xF0\x9F\x98\x80");
    EXPECT_EQ(RefusalOf(gacha.PutStampGachaMessage(comment)), "InvalidMessage");
    // One over the limit of 200.
    comment.set_message(std::string(201, 'a'));
    EXPECT_EQ(RefusalOf(gacha.PutStampGachaMessage(comment)), "InvalidParameter");
    comment.set_message("<b>ありがとう</b>");
    Reply(gacha.PutStampGachaMessage(comment));
    const auto kept = sandbox.State<stored::GuaranteeComments>();
    // A single comment shows that the refused attempts above stored nothing.
    ASSERT_EQ(kept.comments_size(), 1);
    EXPECT_EQ(kept.comments(0).text(), "<b>ありがとう</b>");
}

TEST_F(GachaServiceTest, TheTutorialsDrawIsFreeOnceAndMovesTheTutorialOn)
{
    // Both turn types run in one test, and each round puts the tutorial back to step 70, from
    // which the free draw is allowed.
    for (const auto turn : {::gacha_enum::SINGLE, ::gacha_enum::MULTI}) {
        sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(70); });
        // The second round starts with the first round's items, so each round is checked as a
        // difference from here.
        const auto before = Goods();
        const auto reply = Reply(gacha.TutorialTurnCoin(Coin(Meadow, MeadowClothes, turn, 0)));
        EXPECT_EQ(reply->item_list_size(), turn == ::gacha_enum::MULTI ? 10 : 1);
        EXPECT_EQ(Gp(), 150);
        auto got = before;
        for (const auto& [item, count] : Tally(reply->item_list()))
            got[item] += count;
        EXPECT_EQ(Goods(), got);
        EXPECT_EQ(sandbox.State<stored::Profile>().tutorial_step(), 80);
        // Once drawn, the free draw is gone, and only a theme of the tutorial's ever had one.
        EXPECT_EQ(RefusalOf(gacha.TutorialTurnCoin(Coin(Meadow, MeadowClothes, turn, 0))), "InvalidParameter");
    }
    // The step is set back to 70 so that the refusal can only come from the theme.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().set_tutorial_step(70); });
    EXPECT_EQ(RefusalOf(gacha.TutorialTurnCoin(Coin(Seaside, SeasideMix, ::gacha_enum::SINGLE, 0))),
              "InvalidParameter");
}

TEST_F(GachaServiceTest, ThemeDetailSendsTheLineupAndTheFreebieThePlayerHasNotHad)
{
    ::gacha::ThemeIdRequest request;
    request.set_theme_id(Meadow);
    const auto detail = Reply(gacha.ThemeDetail(request));
    EXPECT_EQ(detail->currency_type(), ::billing_enum::primary_coin);
    ASSERT_EQ(detail->detail_info_list_size(), 2);
    EXPECT_EQ(detail->detail_info_list(0).item_list_size(), 12);
    // The popup is sent until the freebie has been received.
    EXPECT_TRUE(detail->has_freebie_popup());
    EXPECT_EQ(detail->banner_list_size(), 2);

    request.set_theme_id(PomAccessories);
    EXPECT_EQ(RefusalOf(gacha.ThemeDetail(request)), "GachaThemeEnded");
    // The same request is accepted for an ended theme once it says that it is made for a revival.
    request.set_is_revival_gacha(true);
    EXPECT_EQ(Reply(gacha.ThemeDetail(request))->name(), "Pom Accessories");
    request.set_theme_id(999);
    EXPECT_EQ(RefusalOf(gacha.ThemeDetail(request)), "GachaThemeNotFound");

    const auto themes = Reply(gacha.ThemeInfoList({}));
    // The theme list counts the ended theme, while the shop's front page lists two.
    ASSERT_EQ(themes->theme_info_list_size(), 3);
    EXPECT_EQ(themes->theme_info_list(0).link(), "/gacha?theme_id=5");
}

TEST_F(GachaServiceTest, TheShopListsTheThemesOnSaleAndOffersAHeldResultThePlayerNeverSaw)
{
    ::shop::ShopClient shop(invoker);
    const auto front = Reply(shop.GetList({}));
    ASSERT_EQ(front->shop_list_size(), 2) << "the ended theme is not on sale";
    EXPECT_EQ(front->shop_list(0).link(), "/gacha?theme_id=5");
    EXPECT_EQ(front->shop_list(0).price(), 100);
    EXPECT_TRUE(front->shop_list(0).enable_tutorial());
    EXPECT_EQ(front->release_list_size(), 3) << "the two themes, and the event of those brought back";
    EXPECT_EQ(front->pickup_list(0).item_id(), ButterflyWings);
    EXPECT_FALSE(front->has_return_action());

    // A retry ticket is what makes the next draw stay held and so be offered again by the shop.
    GiveTickets(::item_enum::RETRY, 1);
    const auto held = Reply(gacha.TurnCoin(Coin(Meadow, MeadowClothes, ::gacha_enum::SINGLE, 100)));
    const auto again = Reply(shop.GetList({}));
    // The return action carries both the request and the reply of the held draw, so the client can
    // show the result again without another draw.
    ASSERT_EQ(again->return_action().return_type(), ::gacha_enum::TURN_COIN);
    const auto& param = again->return_action().turn_coin_param();
    EXPECT_EQ(param.turn_coin_request().gacha_id(), MeadowClothes);
    EXPECT_EQ(param.turn_coin_reply().item_list(0).item_list(0).item_id(), held->item_list(0).item_list(0).item_id());
    EXPECT_TRUE(param.turn_coin_reply().pool_detail_info().is_pool());
}

// The seaside is back on sale by the operators: the theme list tells its first sale and the end of its return, the
// shop marks it as a revival and its news leads to the list of the themes brought back.
TEST_F(GachaServiceTest, AThemeTheOperatorsBroughtBackIsListedAsARevival)
{
    const auto themes = Reply(gacha.ThemeInfoList({}));
    // Keyed by id, so the checks do not depend on the order of the list.
    std::map<int, ::gacha::ThemeInfo> byId;
    for (const auto& theme : themes->theme_info_list())
        byId[theme.theme_id()] = theme;
    ASSERT_EQ(byId.count(Seaside), 1u);
    const auto& seaside = byId[Seaside];
    EXPECT_TRUE(seaside.is_revival());
    // For a theme brought back, the end of its return is the end of the sale now running.
    EXPECT_EQ(seaside.operation_repub_end_at(), seaside.end_at());
    EXPECT_LT(seaside.original_end_at(), seaside.start_at()) << "its first sale came before its return";
    // Zero marks a theme that was never brought back; its original start is then its present one.
    EXPECT_EQ(byId[Meadow].operation_repub_end_at(), 0);
    EXPECT_EQ(byId[Meadow].original_start_at(), byId[Meadow].start_at());
    EXPECT_FALSE(byId[Meadow].is_revival());

    const auto front = Reply(::shop::ShopClient(invoker).GetList({}));
    // Compares two conditions for each entry: a revival end date is set exactly when the link is
    // the seaside's.
    for (const auto& entry : front->shop_list())
        EXPECT_EQ(entry.revival_gacha_end_date() > 0, entry.link() == "/gacha?theme_id=6") << entry.link();
    const auto events =
        std::count_if(front->release_list().begin(), front->release_list().end(),
                      [](const auto& release) { return release.sale_type() == ::shop_enum::REVIVAL_LIST; });
    EXPECT_EQ(events, 1);
}

TEST_F(GachaServiceTest, ARevivalTicketBringsAnEndedThemeBackForAWeek)
{
    ::gacha::RevivalClient revival(invoker);
    ::gacha::RevivalGachaListRequest list;
    list.set_gift_key("gift-1");
    // The key means nothing until it is in the player's record, which the edit below puts right.
    EXPECT_EQ(RefusalOf(revival.GetRevivalGachaList(list)), "RevivalTicketNotFound");
    sandbox.EditPlayer(
        [](Sandbox::Player player) { player.State<stored::GachaRecord>().add_revival_gift_keys("gift-1"); });
    const auto themes = Reply(revival.GetRevivalGachaList(list));
    ASSERT_EQ(themes->revival_theme_list_size(), 1);
    EXPECT_EQ(themes->revival_theme_list(0).gacha_theme_id(), PomAccessories);
    constexpr std::int64_t Week = 7LL * 24 * 60 * 60 * 1000;
    // The server reads its clock a little earlier than the test does, so up to a minute (60,000
    // ms) of difference is allowed.
    EXPECT_NEAR(themes->revival_theme_list(0).new_end_date(), sandbox.Now() + Week, 60'000);

    ::gacha::OpenRevivalGachaRequest open;
    open.set_gift_key("gift-1");
    open.set_gacha_theme_id(PomAccessories);
    // Taken before the call, so the stored end can only be at or after this time plus a week.
    const std::int64_t opened = sandbox.Now();
    Reply(revival.OpenRevivalGacha(open));
    EXPECT_EQ(RefusalOf(revival.OpenRevivalGacha(open)), "RevivalTicketNotFound") << "the ticket is spent";
    // The same draw is refused with GachaThemeEnded while no revival is open; now it is charged at
    // 50 GP, taking 150 to 100.
    EXPECT_EQ(Reply(gacha.TurnCoin(Coin(PomAccessories, 71, ::gacha_enum::SINGLE, 50)))->item_list_size(), 1);
    EXPECT_EQ(Gp(), 100);
    ::shop::ShopClient shop(invoker);
    EXPECT_EQ(Reply(shop.GetList({}))->shop_list_size(), 3);

    EXPECT_GE(sandbox.State<stored::GachaRecord>().revivals(0).end_at(), opened + Week);
    // Once the week is over, the theme has ended again.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        // Moves the end into the past instead of waiting a week; one millisecond is enough.
        player.State<stored::GachaRecord>().mutable_revivals(0)->set_end_at(sandbox.Now() - 1);
    });
    EXPECT_EQ(RefusalOf(gacha.TurnCoin(Coin(PomAccessories, 71, ::gacha_enum::SINGLE, 50))), "GachaThemeEnded");
}

// A ticket that waited in the gift box past its time has gone, as every such gift has: it brings nothing back.
TEST_F(GachaServiceTest, ARevivalTicketWhoseTimeRanOutBringsNothingBack)
{
    const std::int64_t lapsed = sandbox.Now() - 1;
    sandbox.EditPlayer([lapsed](Sandbox::Player player) {
        // Edits the gift already in the player's box and adds none, so the test relies on the
        // sample world giving a gift with this key.
        for (auto& gift : *player.State<stored::Giftbox>().mutable_gifts())
            if (gift.key() == "gift-revival-ticket")
                gift.set_expire_time(lapsed);
    });
    ::gacha::RevivalClient revival(invoker);
    ::gacha::RevivalGachaListRequest list;
    list.set_gift_key("gift-revival-ticket");
    EXPECT_EQ(RefusalOf(revival.GetRevivalGachaList(list)), "RevivalTicketNotFound");
    ::gacha::OpenRevivalGachaRequest open;
    open.set_gift_key("gift-revival-ticket");
    open.set_gacha_theme_id(PomAccessories);
    EXPECT_EQ(RefusalOf(revival.OpenRevivalGacha(open)), "RevivalTicketNotFound");
    // The refused opening must not leave a revival behind in the record.
    EXPECT_EQ(sandbox.State<stored::GachaRecord>().revivals_size(), 0);
}

// The freebie waits in the gift box, as the game says, and comes once.
TEST_F(GachaServiceTest, AThemesFreebieIsReceivedOnce)
{
    ::giftcampaign::GiftCampaignClient campaign(invoker);
    ::giftcampaign::ReceiveDeedRewardRequest request;
    request.set_deed_type(::giftcampaign_enum::GACHA_THEME_VISIT);
    // The theme is passed as text; "5" is Meadow.
    request.set_condition1("5");
    const auto boxed = [&] { return sandbox.State<stored::Giftbox>().gifts_size(); };
    // Serves as the count to compare with and also as the index of the new gift, which is added at
    // the end.
    const int before = boxed();
    const auto gained = Reply(campaign.ReceiveDeedReward(request));
    ASSERT_EQ(gained->gained_item_list_size(), 1);
    EXPECT_TRUE(Goods().empty()) << "nothing goes straight to the belongings";
    ASSERT_EQ(boxed(), before + 1);
    const ::giftbox::GiftboxItem gift = sandbox.State<stored::Giftbox>().gifts(before);
    EXPECT_EQ(gift.item_id(), gained->gained_item_list(0).item_id());
    EXPECT_FALSE(gift.title().empty()) << "the freebie's own title names it in the box";
    EXPECT_EQ(RefusalOf(campaign.ReceiveDeedReward(request)), "AlreadyReceived");
    EXPECT_EQ(boxed(), before + 1);
    ::gacha::ThemeIdRequest theme;
    theme.set_theme_id(Meadow);
    EXPECT_FALSE(Reply(gacha.ThemeDetail(theme))->has_freebie_popup());

    // Another theme's id, a number with a letter after it, an empty text and an unknown theme.
    // Which refusal each gets does not matter, only that the call does not go through.
    for (const char* bad : {"6", "5x", "", "999"}) {
        request.set_condition1(bad);
        EXPECT_NE(RefusalOf(campaign.ReceiveDeedReward(request)), "none") << bad;
    }
    EXPECT_TRUE(Goods().empty());
    EXPECT_EQ(boxed(), before + 1);
}

namespace {

/// How a call of a draw's way fails.
struct DrawFault {
    const char* name;
    Sandbox::Fault fault;
};

/// A player who draws through the channel that the game uses, which tries a call again after `Unknown`.
class GachaFaultLoop : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    GachaFaultLoop()
    {
        // Signing up uses an interceptor and a channel of its own, because the Grpc under test
        // needs the access token when it is built.
        Q7Interceptor signIn(RpcLogging::Off);
        signIn.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        grpc = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, SignUpAnew(*this, signIn)->access_token());
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            // Enough for one draw at 100 and not for two, with a single retry ticket so that one
            // retry settles the result.
            wallet.set_paid_gp(0);
            wallet.set_free_gp(150);
            wallet.clear_tickets();
            auto& ticket = *wallet.add_tickets();
            ticket.set_ticket_rarity(::item_enum::RETRY);
            ticket.set_ticket_count(1);
            ticket.set_exp_dt(sandbox.Now() + 24LL * 60 * 60 * 1000);
            player.State<stored::Inventory>().Clear();
        });
    }

    /// Sends the act until it is answered; a failure that the channel did not try again is tapped again as a new
    /// act, as a player would after the error popup.
    template<typename Reply>
    Ref<Reply> Act(const ServerRpc& rpc)
    {
        // A dropped connection leaves the channel failing fast until it has connected again, which on a busy
        // machine takes longer than a few taps.
        for (int attempt = 0; attempt < 20; ++attempt) {
            try {
                // The first attempt sends the rpc as it is, and each later one is marked as a new
                // act. A retry made inside the channel never comes through this loop, so it stays
                // part of the same act.
                return MessageAs<Reply>(Await(grpc->AsyncUnaryCall(attempt == 0 ? rpc : rpc.ForNewAct())).message);
            } catch (const RpcError&) {
                // Twenty attempts with this pause give the channel about two seconds to connect
                // again.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        // The failure is recorded without leaving the test, and the empty reference returned lets
        // the caller's assertion stop it.
        ADD_FAILURE() << "the act never went through";
        return {};
    }

    // Declared before the channel, so it is destroyed after it and the channel never outlives its
    // server.
    Sandbox::Server sandbox;
    Ref<Grpc> grpc;
};

} // namespace

// The way: a draw held for the player's retry ticket, its retry, and the confirmation. Each call in turn fails by an
// error status, a dropped connection and a lost answer; every run ends with one draw charged, one retry ticket
// spent, and the items of the last result given once.
TEST_P(GachaFaultLoop, EachDrawIsChargedAndGrantedExactlyOnce)
{
    // The first two faults reach the caller as errors that Act taps again. The third lets the
    // server finish the call and then answers Unknown, so the channel's own retry meets a call
    // whose work is already done.
    const DrawFault faults[] = {
        {"error status", Sandbox::Fault::Status(RpcStatusCode::Unavailable)},
        {"dropped connection", Sandbox::Fault::Drop()},
        {"lost answer", Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling()},
    };
    // In the order in which the calls are made below, as the index is also the step named in the
    // trace.
    const Engine::RpcMethod* way[] = {&::gacha::Gacha::TurnCoin, &::gacha::Gacha::RetryTurnCoin,
                                      &::gacha::Gacha::TurnDefinition};
    // The parameter counts through both lists: 5 gives step 1, the retry, and fault 2, the lost
    // answer, traced as "lost answer on call 2".
    const int step = GetParam() / 3;
    const DrawFault& fault = faults[GetParam() % 3];
    SCOPED_TRACE(std::string(fault.name) + " on call " + std::to_string(step + 1));
    // Set before the first call, so the fault waits until the walk reaches its method.
    sandbox.Inject(*way[step], fault.fault);

    ::gacha::TurnCoinRequest coin;
    coin.set_theme_id(Meadow);
    coin.set_gacha_id(MeadowClothes);
    coin.set_turn_type(::gacha_enum::SINGLE);
    coin.set_price(100);
    // The request is captured by value, so each attempt can send it afresh.
    const auto drawn = Act<::gacha::TurnCoinReply>(
        ServerRpc([coin](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).TurnCoin(coin); }));
    ASSERT_TRUE(drawn && drawn->pool_detail_info().is_pool());
    const auto retried = Act<::gacha::TurnCoinReply>(
        ServerRpc([](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).RetryTurnCoin({}); }));
    ASSERT_TRUE(retried);
    // The retry spent the last ticket and gave its result at once, so this confirmation finds
    // nothing held and must change nothing.
    Act<::common::Empty>(
        ServerRpc([](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).TurnDefinition({}); }));

    const auto wallet = sandbox.State<stored::Wallet>();
    EXPECT_EQ(wallet.free_gp(), 50);
    // The entry stays in the wallet with a count of zero once its ticket is spent.
    EXPECT_EQ(wallet.tickets(0).ticket_count(), 0);
    std::map<std::string, int> goods;
    const auto inventory = sandbox.State<stored::Inventory>();
    for (const auto& item : inventory.items())
        goods[item.id()] += item.stock();
    std::map<std::string, int> expected;
    // The goods expected come from the retry's reply alone; any item of the first draw given as
    // well would break the equality.
    for (const auto& reward : retried->item_list())
        for (const auto& item : reward.item_list())
            expected[item.item_id()] += item.qty();
    EXPECT_EQ(goods, expected);
    EXPECT_FALSE(sandbox.State<stored::GachaRecord>().has_held());
}

// The range stops before 9: three calls times three faults, numbered 0 to 8. A new call or fault
// needs this bound changed, and a new fault also the divisor of 3 in the test.
INSTANTIATE_TEST_SUITE_P(Calls, GachaFaultLoop, ::testing::Range(0, 9));

} // namespace Verant::Pomlet
