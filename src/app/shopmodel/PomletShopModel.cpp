/*
 * Keeps the gacha shop's list, pickups, news and stamp events, and draws the open theme.
 * LoadShopListAsync fills all of the lists from one reply, and the getters read them without
 * asking the server, so it must have run first. Reading and drawing a theme go through the shared
 * GachaThemeCalls, which holds the open theme. Here the reply's rewards are added to the user
 * model, and then the balance or the tickets are loaded again. The revival calls work beside this
 * with a gift key.
 */
#include "app/shopmodel/PomletShopModel.h"

#include "app/core/TimeUtility.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "app/network/ProtoExtension.h"
#include "app/shopmodel/GachaThemeCalls.h"
#include "app/shopmodel/ShopDates.h"
#include "engine/core/Shared.h"
#include "gacha/gacha.client.h"
#include "gacha/revival.client.h"
#include "master/item_master.pb.h"
#include "sale/shop/shop.client.h"

#include "enum/billing_enum.pb.h"
#include "enum/tutorial_enum.pb.h"

#include <algorithm>
#include <stdexcept>

namespace Verant::Pomlet {

namespace {

constexpr std::int64_t MillisecondsPerMinute = 60'000;

} // namespace

PomletShopData::PomletShopData(const ::shop::ShopData& entry)
    : Title(entry.title()),
      ImageUrl(entry.image_url()),
      Link(entry.link()),
      CurrencyType(entry.currency_type()),
      StartDate(ShopLocalDate(entry.start_date())),
      EndDate(ShopLocalDate(entry.end_date())),
      RevivalEndDate(ShopLocalDate(entry.revival_gacha_end_date())),
      OriginPrice(entry.origin_price()),
      Price(entry.price()),
      FirstDiscountRate(entry.first_discount_rate()),
      DiscountLabel(entry.discount_label()),
      EnableTutorial(entry.enable_tutorial()),
      HasFreebie(entry.has_freebie()),
      Prioritized(entry.prioritized())
{}

// A pickup that brings no mark colour gets Color::Clear(), so the conversion runs just for a
// colour that was sent.
PomletShopPickupData::PomletShopPickupData(const ::shop::ShopPickupData& pickup)
    : ItemId(pickup.item_id()),
      MarkText(pickup.mark_text()),
      MarkColor(pickup.has_mark_color() ? ProtoExtension::ToEngineColor(pickup.mark_color()) : Color::Clear()),
      ImageUrl(pickup.image_url()),
      Title(pickup.title()),
      Text(pickup.text()),
      ButtonText(pickup.button_text()),
      Link(pickup.link())
{}

StampGachaData::StampGachaData(const ::shop::StampGachaData& event)
    : ThemeId(event.theme_id()),
      GachaId(event.gacha_id()),
      ChatEventFlag(event.chat_event_flag()),
      EventUsedCount(event.event_used_count()),
      LastPickItemId(event.last_pick_item_id()),
      LastPickTime(ShopLocalDate(event.last_pick_time()))
{}

// Blends in a straight line between the two positions as the zoom grows.
Vec3 Position::GetPosition(float zoom) const
{
    // Zoom 0.5 gives 0, 0.75 gives 0.5 and 1.0 gives 1, so 0.75 lands halfway between the
    // positions. The clamp holds zooms outside 0.5 to 1 at the nearer end instead of running past
    // it.
    const float t = std::clamp((zoom - 0.5f) * 2, 0.0f, 1.0f);
    return position + (zoomPosition - position) * t;
}

// `this->` matters: the plain name would be the parameter, which has already been moved from. The
// member must also be declared before `calls`, since `calls` is made from it.
PomletShopModel::PomletShopModel(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance)
    : AbstractHandler(appHandlers),
      isTutorial(isTutorial),
      checkMaintenance(std::move(checkMaintenance)),
      calls(Make<GachaThemeCalls>(appHandlers, isTutorial, this->checkMaintenance))
{}

PomletShopModel::~PomletShopModel() = default;

Task<> PomletShopModel::LoadShopListAsync()
{
    // Whole minutes, so that a list an hour old is not taken for this minute's.
    const std::int64_t minute = TimeUtility::GetCurrentUnixTimestampMillis() / MillisecondsPerMinute;
    // A list loaded at 10:15:05 still serves a call at 10:15:50, and one at 10:16:00 asks again.
    // Without a list the minute does not count, so the call goes out.
    if (pomletShopDataList && minute == lastUpdateMinute)
        co_return;
    // The minute is noted before the call, so while it runs a second load in the same minute
    // returns at once if an earlier list is held.
    lastUpdateMinute = minute;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::shop::ShopClient(invoker).GetList({}); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::CloseTiming);
    // A load that fails leaves the lists as the last answer made them, entries and news alike: the news that stays
    // would otherwise offer themes that then read as ended. The shop loads the list as it opens and again as its news
    // opens, so that a call the game cancelled as the repeat of the one just answered is no failure either. The next
    // load asks again.
    if (result.Error) {
        // No current minute equals -1, so the next load gets past the test above even within this
        // minute.
        lastUpdateMinute = -1;
        // A cancelled call returns like any other failure, but the maintenance check does not hear
        // of it.
        if (checkMaintenance && !result.Error->IsCancel())
            checkMaintenance(*result.Error);
        co_return;
    }
    const auto& reply = *result.Result;
    std::vector<PomletShopData> entries;
    for (const auto& entry : reply.shop_list())
        entries.emplace_back(entry);
    // Setting the optional is what marks the list as loaded, for the test above and for
    // IsValidTheme. An empty reply counts as loaded too.
    pomletShopDataList = std::move(entries);
    // Each list is emptied before it is filled, or the entries of the previous answer would stay
    // in front of the new ones.
    pomletShopPickupDataList.clear();
    for (const auto& pickup : reply.pickup_list())
        pomletShopPickupDataList.emplace_back(pickup);
    // These pointers lead into the reply, which `result` keeps alive to the end of this method.
    // Sorting them leaves the reply in its own order.
    std::vector<const ::shop::ShopReleaseData*> news;
    for (const auto& release : reply.release_list())
        news.push_back(&release);
    // Prioritized news comes first and equals keep the server's order: A, B!, C, D! with ! for
    // prioritized becomes B, D, A, C.
    std::ranges::stable_sort(news, std::greater{}, [](const auto* release) { return release->prioritized(); });
    pomletShopReleaseDataList.clear();
    for (const auto* release : news)
        pomletShopReleaseDataList.emplace_back(*release);
    stampGachaDataList.clear();
    for (const auto& event : reply.gacha_event_list())
        stampGachaDataList.emplace_back(event);
    stampGachaUsedTotalCount = reply.stamp_gacha_used_total_count();
    // The Ref points at a part of the reply and shares the reply's holder, so the action stays
    // valid after `result` is gone. A reply without an action drops the one held before.
    returnAction = reply.has_return_action()
                       ? Ref<const ::shop::ReturnAction>(&reply.return_action(), result.Result.Holder())
                       : nullptr;
}

void PomletShopModel::RequireGachaCategory(Shop::MainCategory category) const
{
    // A link into the dd gachas opens the shop on the same list, under the dd's header.
    if (category != Shop::MainCategory::DuroGacha && category != Shop::MainCategory::VozovoGacha)
        throw std::invalid_argument("The shop list holds the gachas only.");
}

bool PomletShopModel::IsValidTheme(Shop::MainCategory category) const
{
    // The test comes first, so a category outside the gachas throws whether or not a list is
    // loaded.
    RequireGachaCategory(category);
    // True once a load has succeeded, even with an empty list. Later failures leave it true, since
    // they do not touch the list.
    return pomletShopDataList.has_value();
}

const std::optional<std::vector<PomletShopData>>& PomletShopModel::GetShopData(Shop::MainCategory category) const
{
    RequireGachaCategory(category);
    // Both gacha categories get the same list. It is a reference to the member, which the next
    // successful load replaces, so do not keep it across a load.
    return pomletShopDataList;
}

const std::vector<PomletShopPickupData>& PomletShopModel::GetShopPickupData(Shop::MainCategory category) const
{
    RequireGachaCategory(category);
    return pomletShopPickupDataList;
}

const std::vector<PomletShopReleaseData>& PomletShopModel::GetShopReleaseData(Shop::MainCategory category) const
{
    RequireGachaCategory(category);
    return pomletShopReleaseDataList;
}

const ::shop::ReturnAction* PomletShopModel::ReturnAction() const
{
    // Null when there is no action. The pointer is borrowed: clearing the action or a later
    // successful load may end its life.
    return returnAction.Get();
}

void PomletShopModel::ClearReturnAction()
{
    // A load that the minute test skips does not bring the action back, but a later reply that
    // carries one sets it again.
    returnAction = nullptr;
}

Task<std::optional<std::vector<PomletShopReleaseData>>> PomletShopModel::GetRevivalGachaList(std::string giftKey)
{
    // The kept list is dropped before the call, so a failed or empty answer cannot leave the
    // themes of an earlier key behind.
    revivalGachaDataList.reset();
    ::gacha::RevivalGachaListRequest request;
    request.set_gift_key(giftKey);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::gacha::RevivalClient(invoker).GetRevivalGachaList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // The error is tested first because the result is read right after it. An empty list counts as
    // none here, just like a failure.
    if (result.Error || result.Result->revival_theme_list().empty())
        co_return std::nullopt;
    std::vector<PomletShopReleaseData> themes;
    for (const auto& summary : result.Result->revival_theme_list())
        themes.emplace_back(summary);
    // One copy stays with the model and the other goes to the caller, who may change it freely.
    revivalGachaDataList = themes;
    co_return themes;
}

Task<std::optional<std::vector<PomletShopReleaseData>>> PomletShopModel::GetThemeInfoList()
{
    const Ref<const ::gacha::ThemeInfoListReply> reply = co_await calls->ThemeList();
    if (!reply)
        co_return std::nullopt;
    // Unlike the revival list, an empty reply gives an empty vector rather than none, and nothing
    // is kept in the model.
    std::vector<PomletShopReleaseData> themes;
    for (const auto& theme : reply->theme_info_list())
        themes.emplace_back(theme);
    co_return themes;
}

Task<bool> PomletShopModel::OpenRevivalGacha(std::string giftKey, int gachaThemeId)
{
    ::gacha::OpenRevivalGachaRequest request;
    request.set_gift_key(giftKey);
    request.set_gacha_theme_id(gachaThemeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::gacha::RevivalClient(invoker).OpenRevivalGacha(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Tells whether the call went through. Neither the kept revival list nor the open theme
    // changes here.
    co_return !result.Error;
}

int PomletShopModel::CurrentThemeId() const
{
    return calls->CurrentThemeId();
}

const Ref<const ::gacha::ThemeDetailReply>& PomletShopModel::CurrentDetail() const
{
    return calls->CurrentDetail();
}

Task<> PomletShopModel::LoadDetailAsync(int themeId)
{
    // The theme is read as an ordinary one, not a revival, and in the tutorial through the
    // tutorial's own call. The inner task is returned as it is, so its outcome shows in
    // CurrentThemeId and CurrentDetail.
    return calls->LoadDetail(themeId, false, isTutorial);
}

Task<std::optional<DrawResult>> PomletShopModel::LotteryAsync(Ref<const ::gacha::DetailInfo> info,
                                                              ::billing_enum::CurrencyType category,
                                                              ::gacha_enum::TurnType turn)
{
    // A missing detail or an unknown turn type ends here, before anything is sent or spent.
    if (!info || turn == ::gacha_enum::TURN_TYPE_UNKNOWN)
        co_return std::nullopt;
    // Other currencies are refused too: TurnCoin does not test for them and would send them as an
    // ordinary coin draw.
    if (category != ::billing_enum::primary_coin && category != ::billing_enum::secondary_coin)
        co_return std::nullopt;
    const Ref<const ::gacha::TurnCoinReply> reply = co_await calls->TurnCoin(*info, category, turn);
    if (!reply)
        co_return std::nullopt;
    // The type comes from the detail that was drawn, because UpsertGachaItems treats the rewards
    // of a FASHION_PAIR gacha differently.
    DrawResult given = UpsertGachaItems(info->type(), {reply->item_list().begin(), reply->item_list().end()});
    // The balance after the rewards, which it already counts: GP or dd drawn then shows once.
    co_await UserModel().Operator().LoadBalanceTask();
    co_return given;
}

Task<std::optional<DrawResult>> PomletShopModel::LotteryByTicketAsync(Ref<const ::gacha::DetailInfo> info,
                                                                      ::item_enum::ItemRarity ticketType)
{
    if (!info)
        co_return std::nullopt;
    // The detail gives just the gacha id; the theme is the open one, so `info` should come from
    // CurrentDetail.
    const Ref<const ::gacha::TurnTicketReply> reply = co_await calls->TurnTicket(info->gacha_id(), ticketType);
    if (!reply)
        co_return std::nullopt;
    // The records are made now and held in `given` while the tickets load, so the caller gets them
    // after the ticket counts are up to date.
    DrawResult given = UpsertGachaItems(info->type(), {reply->item_list().begin(), reply->item_list().end()});
    // The tickets after the rewards, which they already count.
    co_await UserModel().Operator().LoadLootboxTicketAsync();
    co_return given;
}

DrawResult PomletShopModel::UpsertGachaItems(::gacha_enum::GachaType type,
                                             const std::vector<::gacha::GachaReward>& rewards)
{
    DrawResult result;
    for (const auto& reward : rewards) {
        // Each reward gets its list before its items are added, so result[i] belongs to rewards[i]
        // even when a reward has no items.
        auto& records = result.emplace_back();
        // Records follow the item order, which the pair rule below relies on. For a FASHION_PAIR
        // reward whose first two records share a master id, a first record that is new and a
        // second that is not end up both new. Pairs with different ids, or with a record that has
        // no Master, keep their own flags.
        for (const auto& item : reward.item_list())
            records.push_back(UserModel().Operator().UpsertItem(item.item_id(), item.qty(), IslandNotice::No));
        // The two halves of a pair are one find: the second is as new as the first.
        if (type == ::gacha_enum::FASHION_PAIR && records.size() >= 2 && records[0].Master && records[1].Master &&
            records[0].Master->id() == records[1].Master->id())
            records[1].IsNew = records[0].IsNew;
    }
    return result;
}

} // namespace Verant::Pomlet
