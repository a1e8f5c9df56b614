/*
 * Holds the lottery's shop information and stock, makes its server calls and derives the current
 * period from the held times. GetLuckyJumboShopInfoAsync comes first: the other requests take
 * their shop id from its reply, and the period reads None until it has answered. Purchases leave
 * the held information alone until UpdateLotteryInfo is given the player's new part, while
 * redeeming marks the prize as received directly. The state timer announces the next change of
 * period, and Unload cancels it.
 */
#include "app/luckyjumbo/LuckyJumboModel.h"

#include "app/core/TimeUtility.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Streams.h"
#include "luckyjumbo/luckyjumbo.client.h"

namespace Verant::Pomlet {

namespace {

/// The state timer fires this long after a period's bound, when the state already reads the new period.
constexpr std::int64_t StateTimerMarginMilliseconds = 100;

} // namespace

LuckyJumboModel::LuckyJumboModel(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

LuckyJumboModel::~LuckyJumboModel() = default;

std::string LuckyJumboModel::ShopId() const
{
    return currentShopInfo ? currentShopInfo->shop_id() : std::string();
}

Task<Ref<const ::luckyjumbo::ShopReply>> LuckyJumboModel::GetLuckyJumboShopInfoAsync()
{
    // No shop id: the server answers with the current term.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboShopInfo({}); });
    // A failed call returns null but keeps the shop information from an earlier success, so the
    // state and the shop id stay usable.
    if (result.Error || !result.Result)
        co_return nullptr;
    // The model keeps its own mutable copy because purchases and redemption edit it later. Callers
    // receive the same object as read-only and therefore see those edits.
    currentShopInfo = MakeShared<::luckyjumbo::ShopReply>(*result.Result);
    co_return currentShopInfo;
}

Task<std::optional<::luckyjumbo::StockInfo>> LuckyJumboModel::UpdateStockAsync()
{
    ::luckyjumbo::ShopId request;
    request.set_shop_id(ShopId());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboStockInfo(request);
        },
        UseConnecting::No);
    // On failure the last known stock stays in place, so a dropped poll does not look like a
    // sell-out.
    if (result.Error || !result.Result)
        co_return std::nullopt;
    // A reply without stock information reads as none left.
    currentStock = result.Result->stockinfo().stock();
    co_return result.Result->stockinfo();
}

Task<Ref<const ::luckyjumbo::TicketReply>> LuckyJumboModel::GetLuckyJumboTicketInfoAsync()
{
    // Without a shop id there is no lottery to ask about, so no request is sent.
    if (ShopId().empty())
        co_return nullptr;
    ::luckyjumbo::ShopId request;
    request.set_shop_id(ShopId());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboTicketInfo(request);
    });
    co_return result.Error ? nullptr : Ref<const ::luckyjumbo::TicketReply>(result.Result);
}

Task<Ref<const ::luckyjumbo::BuyReply>> LuckyJumboModel::BuyLuckyJumboAsync(int ticketNum, bool isBuySingle)
{
    ::luckyjumbo::BuyInfo request;
    request.set_shop_id(ShopId());
    request.set_buy_cnt(ticketNum);
    request.set_is_buy_single(isBuySingle);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::luckyjumbo::LuckyJumboClient(invoker).BuyLuckyJumbo(request); });
    // Null stands for a failed call. Neither the stock nor the lottery information changes here,
    // even on success.
    co_return result.Error ? nullptr : Ref<const ::luckyjumbo::BuyReply>(result.Result);
}

Task<Ref<const ::luckyjumbo::WinningResultReply>> LuckyJumboModel::GetLuckyJumboWinningResultAsync()
{
    ::luckyjumbo::ShopId request;
    request.set_shop_id(ShopId());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboWinningResult(request);
    });
    co_return result.Error ? nullptr : Ref<const ::luckyjumbo::WinningResultReply>(result.Result);
}

Task<Ref<const ::luckyjumbo::RedeemPrizeReply>> LuckyJumboModel::RedeemJumboPrizeAsync()
{
    ::luckyjumbo::ShopId request;
    request.set_shop_id(ShopId());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::luckyjumbo::LuckyJumboClient(invoker).RedeemLuckyJumboPrize(request);
    });
    if (result.Error || !result.Result)
        co_return nullptr;
    // The flag is set only after the server has answered, and IsPrizeReceived then reads true
    // without another shop call.
    if (currentShopInfo)
        currentShopInfo->mutable_lottery_info()->set_isreceived(true);
    co_return result.Result;
}

LuckyJumboState LuckyJumboModel::StateAt(const ::luckyjumbo::ShopReply* shop, std::int64_t now)
{
    if (!shop)
        return LuckyJumboState::None;
    // With bounds of 100, 200, 300 and 400, a time of 200 is already Wait, 300 is Exchange, and
    // both 99 and 400 are Close. A moment on a bound thus belongs to one period only.
    if (shop->start_at() <= now && now < shop->end_at())
        return LuckyJumboState::Buy;
    if (shop->end_at() <= now && now < shop->ex_start_at())
        return LuckyJumboState::Wait;
    if (shop->ex_start_at() <= now && now < shop->ex_end_at())
        return LuckyJumboState::Exchange;
    return LuckyJumboState::Close;
}

LuckyJumboState LuckyJumboModel::GetState() const
{
    return StateAt(currentShopInfo.Get(), TimeUtility::GetCurrentUnixTimestampMillis());
}

bool LuckyJumboModel::CheckTerm(LuckyJumboState state) const
{
    return GetState() == state;
}

std::optional<std::int64_t> LuckyJumboModel::StateTimerDelay(const ::luckyjumbo::ShopReply& shop, std::int64_t now)
{
    // Only the sale and the wait have a following bound to watch; in any other period the delay
    // stays 0 and no timer is set. With a sale ending at 200,000 and now at 199,400, the result is
    // 600 plus the margin, 700.
    std::int64_t delay = 0;
    if (shop.end_at() <= now && now < shop.ex_start_at())
        delay = shop.ex_start_at() - now;
    else if (shop.start_at() <= now && now < shop.end_at())
        delay = shop.end_at() - now;
    if (delay < 1)
        return std::nullopt;
    return delay + StateTimerMarginMilliseconds;
}

void LuckyJumboModel::SetLuckyJumboStateTimer(Callback<> onStateChange)
{
    // The unloaded check keeps a shop call that finishes late from starting a timer after Unload.
    if (!currentShopInfo || unloaded)
        return;
    const auto delay = StateTimerDelay(*currentShopInfo, TimeUtility::GetCurrentUnixTimestampMillis());
    if (!delay)
        return;
    // The timer takes seconds, so 700 milliseconds become 0.7. One call covers only the next
    // bound, so the one after it needs a new call, and a repeated call adds a timer beside the
    // earlier one.
    disposables.Add(Streams::Timer(static_cast<double>(*delay) / 1000.0)
                        .Subscribe(this, [onStateChange = std::move(onStateChange)](Unit) { onStateChange(); }));
}

void LuckyJumboModel::UpdateLotteryInfo(const ::luckyjumbo::LotteryInfo& lotteryInfo)
{
    // The whole message is replaced, including the received flag, so the caller has to pass
    // complete information and not just the changed fields.
    if (currentShopInfo)
        *currentShopInfo->mutable_lottery_info() = lotteryInfo;
}

bool LuckyJumboModel::IsPrizeReceived() const
{
    return currentShopInfo && currentShopInfo->lottery_info().isreceived();
}

void LuckyJumboModel::Unload()
{
    // The flag is permanent: clearing drops the timers already set, and the flag stops new ones.
    unloaded = true;
    disposables.Clear();
}

} // namespace Verant::Pomlet
