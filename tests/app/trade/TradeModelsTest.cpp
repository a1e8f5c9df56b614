/*
 * Tests the trade models and helpers without a screen: fees from piece counts, the shared list of
 * offered items, the choice of fixed messages, the news badges, the expiry text and how many
 * pieces may go. Small builders make items and setting replies, so that a test states little more
 * than the numbers it is about. The badge state and the server time belong to no object that a
 * test creates, so the tests that read them set them first.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/core/items/TradeDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/trade/CommissionDataModel.h"
#include "app/trade/TradeDataModel.h"
#include "app/trade/TradeHandler.h"
#include "master/setting_master.pb.h"
#include "present/present.pb.h"
#include "trade/trade.pb.h"
#include "wishlist/wishlist.pb.h"

using namespace Verant::Pomlet;

namespace {

using TradeFees = EngineTest;
using TradeOffer = EngineTest;
using TradeNews = EngineTest;

constexpr int Hat = 301;
// Taken from the fee model itself, so that the tests follow the model's own type. Items of this
// type pay the verera fee, while the other types used here pay GP.
constexpr int Fruit = CommissionDataModel::FruitItemType;

Ref<ItemInfo> Item(std::string id, int type, int count)
{
    return MakeShared<ItemInfo>(ItemInfo{.Id = std::move(id), .Type = type, .Cnt = count});
}

std::vector<std::string> Ids(const ItemInfoList& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item->Id);
    return ids;
}

::trade::SettingReply TradeSetting(int gp, int gpList, int verera, int vereraList, int maxItems)
{
    ::trade::SettingReply setting;
    setting.set_commission(gp);
    setting.set_commission_origin(gpList);
    setting.set_max_item_count(maxItems);
    setting.mutable_setting_info_dd()->set_commission(verera);
    setting.mutable_setting_info_dd()->set_commission_origin(vereraList);
    return setting;
}

} // namespace

TEST_F(TradeFees, ArePiecesTimesTheFeeOfTheirCurrency)
{
    CommissionDataModel fees;
    fees.SetupCommissionDataForTrade(TradeSetting(8, 10, 20, 20, 8));
    // Two hats and a chair are 3 GP pieces: 3 * 8 = 24, or 3 * 10 = 30 at the list price. The 5
    // plums add nothing to that and cost 5 * 20 = 100 verera.
    const ItemInfoList offer{Item("hat", Hat, 2), Item("chair", 700, 1), Item("plum", Fruit, 5)};
    EXPECT_EQ(fees.CalcTotalGpCommission(offer), 24);
    EXPECT_EQ(fees.CalcTotalOriginalGpCommission(offer), 30);
    EXPECT_EQ(fees.CalcTotalVereraCommission(offer), 100);
    EXPECT_EQ(fees.CalcTotalOriginalVereraCommission(offer), 100);
    // A sale needs a fee below its list price: 8 against 10 is one, 20 against 20 is not.
    EXPECT_TRUE(fees.IsGpSale());
    EXPECT_FALSE(fees.IsVereraSale());

    // A campaign alone is no sale, and a fee above the list price is none either.
    ::trade::SettingReply campaign = TradeSetting(10, 10, 30, 20, 8);
    campaign.set_discount_campaign(true);
    fees.SetupCommissionDataForTrade(campaign);
    EXPECT_TRUE(fees.IsDiscountCampaign());
    EXPECT_FALSE(fees.IsGpSale());
    EXPECT_FALSE(fees.IsVereraSale());
    EXPECT_EQ(fees.CalcTotalGpCommission({Item("plum", Fruit, 0)}), 0);
    EXPECT_EQ(fees.CalcTotalVereraCommission({Item("plum", Fruit, 0)}), 0);
}

TEST_F(TradeFees, PresentSettingsReplaceEveryFigureAndHugeTotalsDoNotWrap)
{
    CommissionDataModel fees;
    fees.SetupCommissionDataForTrade(TradeSetting(8, 10, 20, 20, 8));
    ::present::SettingReply present;
    present.set_send_one_item_origin_price(10);
    present.set_send_one_item_price(7);
    present.set_send_one_item_origin_price_dd(10);
    present.set_send_one_item_price_dd(5);
    present.set_month_total_bonus_dd(true);
    fees.SetupCommissionDataForPresent(present);
    // The same object held the trade figures a moment ago, so a figure that was not replaced would
    // show here, such as 8 in place of 7.
    EXPECT_EQ(fees.GpCommission, 7);
    EXPECT_EQ(fees.OriginalGpCommission, 10);
    EXPECT_EQ(fees.VereraCommission, 5);
    EXPECT_TRUE(fees.IsGppBonus());
    EXPECT_FALSE(fees.IsDiscountCampaign());

    fees.SetupCommissionDataForTrade(TradeSetting(2'000'000'000, 2'000'000'000, 0, 0, 8));
    // The 198 pieces at 2'000'000'000 each come to 396'000'000'000, which only a 64-bit sum can
    // hold. FitsRequest then tells whether a total may go into a request; the largest signed
    // 32-bit value still does.
    const std::int64_t total = fees.CalcTotalGpCommission({Item("hat", Hat, 99), Item("cap", Hat, 99)});
    EXPECT_EQ(total, 396'000'000'000);
    EXPECT_FALSE(CommissionDataModel::FitsRequest(total));
    EXPECT_TRUE(CommissionDataModel::FitsRequest(2'147'483'647));
}

TEST_F(TradeOffer, StartsAfreshAndEditsTheListThatItsHoldersShare)
{
    TradeDataModel model;
    model.InitializeSettingDatas(TradeSetting(8, 10, 20, 20, 3), {"MIMI0001", "Mimi", "thumb"}, std::nullopt);
    model.AddRequestItemList(Item("A", Hat, 10));
    model.AddRequestItemList(Item("B", Hat, 10));
    ::wishlist::WishItemInfo wish;
    wish.set_item_id("W");
    model.AddFriendWishItemList(wish);
    model.IsFirstShowInventory = false;
    EXPECT_FALSE(model.IsRequestItemListOverMaxCount()); // Entries count, not pieces.
    model.AddRequestItemList(Item("C", Hat, 1));
    // Three entries against a maximum of 3 already give true, so the check answers at the limit
    // and not just beyond it.
    EXPECT_TRUE(model.IsRequestItemListOverMaxCount());

    // This second reference stands for another holder of the list. Removing and clearing have to
    // edit the list in place; if the model swapped in a new one, screenList would keep the old
    // entries.
    const Ref<ItemInfoList> screenList = model.RequestItemList;
    // The ids name the items that stay, and their order has no effect: {"C", "A"} leaves A before
    // C, as they were added. Looking up the removed B then gives an empty reference.
    model.RemoveNotSelectedItemFromRequestItemList({"C", "A"});
    EXPECT_EQ(Ids(*screenList), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(model.GetItemInfo("C")->Cnt, 1);
    EXPECT_FALSE(model.GetItemInfo("B"));
    model.ClearRequestItemList();
    EXPECT_TRUE(screenList->empty());

    model.AddRequestItemList(Item("A", Hat, 1));
    // Initializing again drops the offer, the wishes and the friend, and turns
    // IsFirstShowInventory back on although it was cleared above. The checks read the lists
    // through the model, so they hold whether or not the list object is the same one.
    model.InitializeSettingDatas(TradeSetting(8, 10, 20, 20, 3), {}, "trade-1");
    EXPECT_TRUE(model.RequestItemList->empty());
    EXPECT_TRUE(model.FriendWishItemList.empty());
    EXPECT_TRUE(model.IsFirstShowInventory);
    EXPECT_EQ(model.TradeId, "trade-1");
    EXPECT_EQ(model.FriendMycode, "");
}

TEST_F(TradeOffer, PicksTheFixedMessagesInTheirOwnOrderAndSkipsMissingOnes)
{
    ::master::TradeSetting setting;
    // The messages are added out of order, one id is not among those picked and one comes twice.
    // The result follows the id list, so Example0 precedes Example2, and the duplicate yields a
    // single entry.
    for (const auto* id : {"TradeMessageExample2", "1", "TradeMessageExample0", "TradeMessageExample0"}) {
        auto& message = *setting.add_send_messages();
        message.set_ap_message_id(id);
        message.set_message(std::string("text of ") + id);
    }
    const auto picked = TradeDefine::PickupMessages(setting, TradeDefine::TradePickupMessageIdList);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].apMessageId, "TradeMessageExample0");
    EXPECT_EQ(picked[1].apMessageId, "TradeMessageExample2");
    EXPECT_TRUE(TradeDefine::PickupMessages(setting, TradeDefine::ThankYouPickupMessageIdList).empty());
}

TEST_F(TradeNews, BadgesFollowTheServersBrowsedFlags)
{
    // A null reply clears the badges, so what an earlier test left behind cannot matter.
    TradeHandler::UpdateNewBadge(nullptr);
    EXPECT_FALSE(TradeHandler::IsNewBadge());
    ::trade::CheckHaveNeedRespondReply reply;
    // A browsed flag takes away the news of its kind. With sender and receiver browsed, the log
    // alone keeps the overall badge lit, until it is browsed too.
    reply.set_is_sender_browsed(true);
    reply.set_is_receiver_browsed(true);
    TradeHandler::UpdateNewBadge(&reply);
    EXPECT_TRUE(TradeHandler::IsNewLog());
    EXPECT_TRUE(TradeHandler::IsNewBadge());
    EXPECT_FALSE(TradeHandler::IsNewSender());
    reply.set_is_log_browsed(true);
    TradeHandler::UpdateNewBadge(&reply);
    EXPECT_FALSE(TradeHandler::IsNewBadge());
    TradeHandler::UpdateNewBadge(nullptr);
    EXPECT_FALSE(TradeHandler::IsNewBadge());
}

TEST_F(TradeNews, TheExpiryIsWordedInItsLargestUnitAndSoonAtTheEnd)
{
    LocalizeManager::Instance().Initialize();
    constexpr std::int64_t Minute = 60'000;
    const std::int64_t now = DateTime(2026, 5, 16, 6).UnixMilliseconds();
    TimeUtility::UpdateServerTime(now);
    // Each case is an offset from the fixed server time, and units round down: 26 hours read as 1
    // day, 90 minutes as 1 hour and 90 seconds as 1 minute. Less than a minute, or a time already
    // past, reads as soon.
    const std::pair<std::int64_t, std::string> cases[] = {
        {26 * 60 * Minute, "<color=red>残り1日</color>"}, {90 * Minute, "<color=red>残り1時間</color>"},
        {Minute * 3 / 2, "<color=red>残り1分</color>"},   {Minute - 1000, "<color=red>まもなく</color>"},
        {-Minute, "<color=red>まもなく</color>"},
    };
    for (const auto& [left, line] : cases)
        EXPECT_EQ(TradeHandler::GetExpireText(now + left), "自動キャンセルまで\n" + line) << left;
    // Zero means that there is no expiry and gives an empty text, although as a time it would lie
    // far in the past.
    EXPECT_EQ(TradeHandler::GetExpireText(0), "");
}

TEST_F(TradeOffer, KeepsTheLastPieceAndThoseInUseBackAndSendsEachItemOnce)
{
    // Held, placed or worn, known to the game, and how many may go.
    const std::tuple<int, int, bool, int> cases[] = {
        {-1, 0, true, 0}, {1, 0, true, 0}, {2, 0, true, 1},    {2, 1, true, 1},    {2, 2, true, 0},
        {3, 2, true, 1},  {4, 5, true, 0}, {100, 0, true, 99}, {150, 3, true, 99}, {5, 0, false, 0},
    };
    // The cases fit one rule: held minus the larger of 1 and the number in use, kept between 0 and
    // 99. So 3 held with 2 in use leave 1, and 150 with 3 in use would leave 147 but give 99. An
    // item unknown to the game gives 0 however many are held.
    for (const auto& [held, inUse, known, usable] : cases)
        EXPECT_EQ(TradeHandler::UsableCount(held, inUse, known), usable) << held << " held, " << inUse << " in use";

    // A prefill may name an item twice; the server hears it once with all its pieces, in the order first named.
    const auto grouped = TradeHandler::GroupItems({Item("hat", Hat, 2), Item("plum", Fruit, 1), Item("hat", Hat, 3)});
    EXPECT_EQ(grouped, (TradeHandler::ItemCounts{{"hat", 5}, {"plum", 1}}));
}
