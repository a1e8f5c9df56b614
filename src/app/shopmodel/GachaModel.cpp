/*
 * Runs gacha draws and keeps the state that outlives one: the pool information, the held rewards,
 * the lot ticket and the event counters. A draw first confirms any held result, then calls the
 * server, stores the reply's pool information and only then asks IsPooled what to do with the
 * rewards. Held rewards stay in poolGachaReward and are merely shown through PoolItems; final ones
 * go into the player's items through UpsertGachaItems. A held result ends through a retry or
 * through TurnDefinitionAsync. Balance or tickets are reloaded after the rewards are settled.
 */
#include "app/shopmodel/GachaModel.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "app/shopmodel/GachaThemeCalls.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Shared.h"
#include "gacha/gacha.client.h"
#include "master/item_master.pb.h"

#include "enum/billing_enum.pb.h"
#include "enum/item_type.pb.h"
#include "enum/tutorial_enum.pb.h"

#include <type_traits>

namespace Verant::Pomlet {

namespace {

std::vector<::gacha::GachaReward> Rewards(const google::protobuf::RepeatedPtrField<::gacha::GachaReward>& list)
{
    return {list.begin(), list.end()};
}

/// Whether the draw is held, and how, as every kind of draw's reply tells it.
template<typename Reply>
const ::gacha::PoolDetailInfo* PoolOf(const Reply& reply)
{
    // The pointer reaches into the reply, so it is good only while the reply lives; TakePool makes
    // a copy to keep.
    return reply.has_pool_detail_info() ? &reply.pool_detail_info() : nullptr;
}

/// The first lot ticket a draw brought, or none.
template<typename Reply>
std::optional<::gacha::LotItem> FirstLot(const Reply& reply)
{
    if (reply.lot_list().empty())
        return std::nullopt;
    return reply.lot_list(0);
}

/// The item types of the lot tickets that a draw may bring.
bool IsLotTicket(int type)
{
    return type == ::item_type_enum::GACHA_LOT_GRADE_1 || type == ::item_type_enum::GACHA_LOT_GRADE_2 ||
           type == ::item_type_enum::GACHA_LOT_GRADE_3;
}

} // namespace

// The parameter has been moved from by the time calls is built, hence the member is passed on.
// Members are initialised in the order of their declaration, so checkMaintenance has to be
// declared before calls.
GachaModel::GachaModel(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance)
    : AbstractHandler(appHandlers),
      checkMaintenance(std::move(checkMaintenance)),
      calls(Make<GachaThemeCalls>(appHandlers, isTutorial, this->checkMaintenance))
{}

GachaModel::~GachaModel() = default;

::gacha::PoolDetailInfo* GachaModel::PoolDetailInfo() const
{
    return poolDetailInfo.Get();
}

bool GachaModel::IsPooled() const
{
    // Without pool information nothing counts as held, so a reply that carries none makes its draw
    // final.
    return poolDetailInfo && poolDetailInfo->is_pool();
}

const ::gacha::LotItem* GachaModel::LotItem() const
{
    return lotItem.Get();
}

void GachaModel::ReportError(const GrpcClientException& error) const
{
    if (checkMaintenance)
        checkMaintenance(error);
}

void GachaModel::TakePool(const ::gacha::PoolDetailInfo* pool)
{
    // A null pool drops the earlier information, so the hold of a previous draw cannot carry over
    // to this one.
    poolDetailInfo = pool ? MakeShared<::gacha::PoolDetailInfo>(*pool) : nullptr;
}

void GachaModel::TakeLot(const ::gacha::LotItem* first)
{
    lotItem = first ? MakeShared<::gacha::LotItem>(*first) : nullptr;
}

void GachaModel::TakeCoinFields(const ::gacha::TurnCoinReply& reply)
{
    chatEventFlag = reply.chat_event_flag();
    eventUsedCount = reply.event_used_count();
    lastPickItemId = reply.last_pick_item_id();
    stampGachaUsedTotalCount = reply.stamp_gacha_used_total_count();
}

Task<> GachaModel::TakeCheckedLot(std::optional<::gacha::LotItem> first)
{
    // An empty optional clears the ticket of the previous draw and skips the check.
    TakeLot(first ? &*first : nullptr);
    // The server has drawn and charged: a lot ticket the game does not know loses only itself.
    if (first && !co_await CheckLotItem(*first))
        TakeLot(nullptr);
}

// The reply's pool information must already be taken, because IsPooled decides here between
// holding and giving. In the final case the old held rewards are cleared, so a later confirmation
// cannot give them as well.
DrawResult GachaModel::SettleRetry(std::vector<::gacha::GachaReward> rewards)
{
    // A retry that is held again replaces the held rewards and is shown held; a final one is the player's now.
    if (IsPooled()) {
        poolGachaReward = std::move(rewards);
        return PoolItems(poolGachaReward);
    }
    poolGachaReward.clear();
    return UpsertGachaItems(rewards);
}

int GachaModel::CurrentThemeId() const
{
    return calls->CurrentThemeId();
}

const Ref<const ::gacha::ThemeDetailReply>& GachaModel::CurrentDetail() const
{
    return calls->CurrentDetail();
}

Task<> GachaModel::LoadDetailAsync(int themeId, bool isRevival)
{
    // The tutorial reads the same detail: only its draw differs.
    return calls->LoadDetail(themeId, isRevival, false);
}

Task<bool> GachaModel::ConfirmHeldFirst()
{
    // With nothing held there is no server call. Otherwise the result of the confirmation matters
    // only as success or failure: an empty list of items still counts as success.
    if (!IsPooled())
        co_return true;
    // The server hands a held result over when the player draws again; a draw sent after a failed confirmation
    // would take the held rewards' place here and leave them out of the player's items, so there is no draw until the
    // held result is theirs.
    co_return static_cast<bool>(co_await TurnDefinitionAsync());
}

// Draws with a currency and returns the records to show, or nullopt when there is no draw to show.
// The held result is confirmed before the arguments are checked, so it becomes the player's even
// when the detail is null or the turn type unknown.
Task<std::optional<DrawResult>> GachaModel::LotteryAsync(Ref<const ::gacha::DetailInfo> detail,
                                                         ::billing_enum::CurrencyType currency,
                                                         ::gacha_enum::TurnType turn)
{
    if (!co_await ConfirmHeldFirst())
        co_return std::nullopt;
    if (!detail || turn == ::gacha_enum::TURN_TYPE_UNKNOWN)
        co_return std::nullopt;
    std::optional<std::vector<::gacha::GachaReward>> rewards;
    if (currency == ::billing_enum::secondary_coin)
        rewards = co_await LotteryByVozovoAsync(*detail, turn);
    else if (currency == ::billing_enum::primary_coin)
        rewards = co_await LotteryByDuroAsync(*detail, turn);
    // A currency other than the two above leaves the rewards unset and ends here, just as a failed
    // call does.
    if (!rewards || rewards->empty())
        co_return std::nullopt;
    DrawResult result;
    // By now the pool information is that of this draw, since LotteryByCoinAsync took it from the
    // reply.
    if (IsPooled()) {
        poolGachaReward = *rewards;
        result = PoolItems(*rewards);
    } else {
        result = UpsertGachaItems(*rewards);
    }
    // The balance after the rewards, which it already counts: GP or dd drawn then shows once.
    co_await UserModel().Operator().LoadBalanceTask();
    co_return result;
}

Task<std::optional<std::vector<::gacha::GachaReward>>> GachaModel::LotteryByDuroAsync(::gacha::DetailInfo detail,
                                                                                      ::gacha_enum::TurnType turn)
{
    return LotteryByCoinAsync(std::move(detail), ::billing_enum::primary_coin, turn);
}

Task<std::optional<std::vector<::gacha::GachaReward>>> GachaModel::LotteryByVozovoAsync(::gacha::DetailInfo detail,
                                                                                        ::gacha_enum::TurnType turn)
{
    return LotteryByCoinAsync(std::move(detail), ::billing_enum::secondary_coin, turn);
}

// The detail is taken by value, so the coroutine owns it and does not depend on the caller's
// object while it is suspended.
Task<std::optional<std::vector<::gacha::GachaReward>>>
GachaModel::LotteryByCoinAsync(::gacha::DetailInfo detail, ::billing_enum::CurrencyType currency,
                               ::gacha_enum::TurnType turn)
{
    // Cleared before the call, so that a failed draw does not leave the ticket or chat event of an
    // earlier one on show.
    TakeLot(nullptr);
    chatEventFlag = false;
    const Ref<const ::gacha::TurnCoinReply> result = co_await calls->TurnCoin(std::move(detail), currency, turn);
    if (!result)
        co_return std::nullopt;
    const auto& reply = *result;
    // A dd draw reads neither the chat event and stamp counters nor the lot tickets.
    const bool primary = currency == ::billing_enum::primary_coin;
    if (primary)
        TakeCoinFields(reply);
    TakePool(PoolOf(reply));
    if (primary)
        co_await TakeCheckedLot(FirstLot(reply));
    // The rewards are copied out, as the reply may be gone once this coroutine ends.
    co_return Rewards(reply.item_list());
}

Task<std::optional<DrawResult>> GachaModel::LotteryByTicketAsync(Ref<const ::gacha::DetailInfo> detail,
                                                                 ::item_enum::ItemRarity rarity)
{
    if (!co_await ConfirmHeldFirst())
        co_return std::nullopt;
    TakeLot(nullptr);
    chatEventFlag = false;
    if (!detail)
        co_return std::nullopt;
    const Ref<const ::gacha::TurnTicketReply> result = co_await calls->TurnTicket(detail->gacha_id(), rarity);
    if (!result)
        co_return std::nullopt;
    const auto& reply = *result;
    TakePool(PoolOf(reply));
    const auto rewards = Rewards(reply.item_list());
    // A held ticket draw returns from this branch before the lot check, so lotItem stays null for
    // it.
    if (IsPooled()) {
        poolGachaReward = rewards;
        co_await UserModel().Operator().LoadLootboxTicketAsync();
        co_return PoolItems(rewards);
    }
    co_await TakeCheckedLot(FirstLot(reply));
    DrawResult given = UpsertGachaItems(rewards);
    // The tickets after the rewards, which they already count: a ticket drawn then shows once.
    co_await UserModel().Operator().LoadLootboxTicketAsync();
    co_return given;
}

// The shared path of both retries; the call passed in fixes the reply type, and that type decides
// at compile time whether the coin counters are read.
template<typename Call>
Task<std::optional<DrawResult>> GachaModel::RetryAsync(Call call)
{
    chatEventFlag = false;
    const auto result =
        co_await Network().AsyncUnaryCallTask(std::move(call), UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    // On failure the pool information and the held rewards are untouched, so the player can still
    // retry or confirm.
    if (result.Error) {
        ReportError(*result.Error);
        co_return std::nullopt;
    }
    const auto& reply = *result.Result;
    // Must come before SettleRetry, which reads the hold state of this reply and not of the draw
    // being retried.
    TakePool(PoolOf(reply));
    co_await TakeCheckedLot(FirstLot(reply));
    // Only a coin draw brings the chat event and stamp counters.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(reply)>, ::gacha::TurnCoinReply>)
        TakeCoinFields(reply);
    DrawResult settled = SettleRetry(Rewards(reply.item_list()));
    // The tickets after the rewards, which they already count.
    co_await UserModel().Operator().LoadLootboxTicketAsync();
    co_return settled;
}

Task<std::optional<DrawResult>> GachaModel::RetryCoinAsync()
{
    return RetryAsync([](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).RetryTurnCoin({}); });
}

Task<std::optional<DrawResult>> GachaModel::RetryTicketAsync()
{
    return RetryAsync([](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).RetryTurnTicket({}); });
}

// Makes the held result final. The server is asked first, and only its success lifts the hold and
// moves the rewards into the player's items.
Task<std::optional<DrawResult>> GachaModel::TurnDefinitionAsync()
{
    chatEventFlag = false;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).TurnDefinition({}); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        ReportError(*result.Error);
        co_return std::nullopt;
    }
    if (poolDetailInfo)
        poolDetailInfo->set_is_pool(false);
    // The exchange empties the held rewards as it reads them, so a second confirmation finds
    // nothing and adds nothing.
    const auto held = std::exchange(poolGachaReward, {});
    co_return UpsertGachaItems(held);
}

// Restores a draw from a reply kept earlier, without calling the server. The rewards are set as
// held and shown through PoolItems, so the player's items are not added to here. The reply is
// dereferenced at once and must not be null.
Task<std::optional<DrawResult>> GachaModel::ReplayGacha(Ref<const ::gacha::TurnCoinReply> kept)
{
    const auto& reply = *kept;
    chatEventFlag = false;
    poolGachaReward = Rewards(reply.item_list());
    TakePool(PoolOf(reply));
    co_await TakeCheckedLot(FirstLot(reply));
    // Comes after the reset above, so the chat event flag ends up as the reply has it.
    TakeCoinFields(reply);
    co_return PoolItems(poolGachaReward);
}

Task<std::optional<DrawResult>> GachaModel::ReplayGachaTicket(Ref<const ::gacha::TurnTicketReply> kept)
{
    const auto& reply = *kept;
    chatEventFlag = false;
    poolGachaReward = Rewards(reply.item_list());
    TakePool(PoolOf(reply));
    co_await TakeCheckedLot(FirstLot(reply));
    co_return PoolItems(poolGachaReward);
}

// Tells whether the lot's item is in the master and is one of the three lot ticket types.
// Otherwise it puts up an error popup and returns false, on which TakeCheckedLot drops the ticket.
Task<bool> GachaModel::CheckLotItem(::gacha::LotItem lot)
{
    const auto row = Master().Item().GetOrDefault(lot.item_id());
    if (row && IsLotTicket(row->type()))
        co_return true;
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("エラーが発生しました"), {});
    co_return false;
}

Task<std::optional<std::vector<::gacha::ThemeInfo>>> GachaModel::LoadThemeInfoList()
{
    const Ref<const ::gacha::ThemeInfoListReply> reply = co_await calls->ThemeList();
    // Nullopt means that no reply came; a reply without themes gives an empty vector instead.
    if (!reply)
        co_return std::nullopt;
    co_return std::vector<::gacha::ThemeInfo>(reply->theme_info_list().begin(), reply->theme_info_list().end());
}

Task<std::optional<std::vector<::gacha::TenjouCountInfo>>> GachaModel::LoadTenjouCountInfo()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).GetTenjouCountList({}); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return std::nullopt;
    co_return std::vector<::gacha::TenjouCountInfo>(result.Result->tenjou_count_list().begin(),
                                                    result.Result->tenjou_count_list().end());
}

// The result matches the rewards index for index; a reward without items gives an empty inner
// vector.
DrawResult GachaModel::UpsertGachaItems(const std::vector<::gacha::GachaReward>& rewards)
{
    DrawResult result;
    for (const auto& reward : rewards) {
        auto& records = result.emplace_back();
        for (const auto& item : reward.item_list())
            records.push_back(UserModel().Operator().UpsertItem(item.item_id(), item.qty(), IslandNotice::No));
    }
    return result;
}

DrawResult GachaModel::PoolItems(const std::vector<::gacha::GachaReward>& rewards)
{
    DrawResult result;
    for (const auto& reward : rewards) {
        std::vector<UserItemData> records;
        for (const auto& item : reward.item_list())
            records.push_back(UserModel().Operator().PoolItem(item.item_id(), item.qty()));
        // A held item is new only where it first appears among the rewards before it.
        for (auto& record : records) {
            // Records that are not new need no search, and one without a master row has no id to
            // compare.
            if (!record.IsNew || !record.Master)
                continue;
            for (const auto& earlier : result)
                for (const auto& seen : earlier)
                    if (seen.Master && seen.Master->id() == record.Master->id())
                        record.IsNew = false;
        }
        // Added only after the comparison, or each record would meet itself in the result and lose
        // its new mark. With rewards {A} and {A, B}, the first A and B can stay new while the
        // second A cannot.
        result.push_back(std::move(records));
    }
    return result;
}

// Returns false for the two coin categories and throws for all others, so a caller must not pass
// another category merely to test it.
bool GachaModel::IsValidTheme(Shop::MainCategory category) const
{
    if (category == Shop::MainCategory::DuroGacha || category == Shop::MainCategory::VozovoGacha)
        return false;
    throw std::invalid_argument("The gacha model keeps no theme list of that kind.");
}

std::optional<std::vector<::gacha::ThemeInfo>> GachaModel::GetThemes(Shop::MainCategory category) const
{
    if (category == Shop::MainCategory::DuroGacha || category == Shop::MainCategory::VozovoGacha)
        return std::nullopt;
    throw std::invalid_argument("The gacha model keeps no theme list of that kind.");
}

} // namespace Verant::Pomlet
