#pragma once

#include "app/core/AbstractHandler.h"
#include "app/luckyjumbo/ILuckyJumboPurchaseControlModel.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <optional>

namespace luckyjumbo {
class RedeemPrizeReply;
class StockInfo;
class TicketReply;
class WinningResultReply;
} // namespace luckyjumbo

namespace Verant::Pomlet {

/// The numbered lottery as the client knows it: the current term's shop information and stock, its period by the
/// server's clock, a timer for the next change of period, and the lottery's six calls. The lottery scene makes one a
/// visit; nothing else calls the lottery's service. A failed call yields none: its error popup is already shown.
class LuckyJumboModel final : public AbstractHandler, public ILuckyJumboPurchaseControlModel {
public:
    explicit LuckyJumboModel(IAppHandlers& appHandlers);
    ~LuckyJumboModel() override;

    /// Asks for the current term and keeps the answer.
    Task<Ref<const ::luckyjumbo::ShopReply>> GetLuckyJumboShopInfoAsync();
    /// Asks for the tickets left, without the connecting indicator, and keeps the count.
    Task<std::optional<::luckyjumbo::StockInfo>> UpdateStockAsync();
    /// The player's tickets of this term; none at once while no shop is held.
    Task<Ref<const ::luckyjumbo::TicketReply>> GetLuckyJumboTicketInfoAsync();
    Task<Ref<const ::luckyjumbo::BuyReply>> BuyLuckyJumboAsync(int ticketNum, bool isBuySingle) final;
    /// The winning numbers and the player's tickets with the prize each won.
    Task<Ref<const ::luckyjumbo::WinningResultReply>> GetLuckyJumboWinningResultAsync();
    /// Receives the prizes into the gift box; marks them received.
    Task<Ref<const ::luckyjumbo::RedeemPrizeReply>> RedeemJumboPrizeAsync();

    /// The period now, by the server's clock.
    LuckyJumboState GetState() const;
    /// The period of a term at a moment of the server's clock, in Unix milliseconds; `None` without a term.
    static LuckyJumboState StateAt(const ::luckyjumbo::ShopReply* shop, std::int64_t now);
    bool CheckTerm(LuckyJumboState state) const final;
    /// Calls `onStateChange` once, 100 ms after the end of the sales or the start of the exchange, whichever comes
    /// next; nothing is armed in the other periods.
    void SetLuckyJumboStateTimer(Callback<> onStateChange);
    /// How long the state timer waits from `now`, in milliseconds; none when it arms nothing.
    static std::optional<std::int64_t> StateTimerDelay(const ::luckyjumbo::ShopReply& shop, std::int64_t now);
    void UpdateLotteryInfo(const ::luckyjumbo::LotteryInfo& lotteryInfo) final;
    Ref<const ::luckyjumbo::ShopReply> GetCurrentShopInfo() const final { return currentShopInfo; }

    int CurrentStock() const { return currentStock; }
    bool IsPrizeReceived() const;
    /// Ends the state timer; one armed later is ended at once.
    void Unload();

private:
    std::string ShopId() const;

    Ref<::luckyjumbo::ShopReply> currentShopInfo;
    int currentStock = 0;
    SubscriptionGroup disposables;
    bool unloaded = false;
};

} // namespace Verant::Pomlet
