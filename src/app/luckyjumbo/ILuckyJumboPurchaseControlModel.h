#pragma once

#include "app/luckyjumbo/LuckyJumboDefine.h"

namespace luckyjumbo {
class BuyReply;
class LotteryInfo;
class ShopReply;
} // namespace luckyjumbo

namespace Verant::Pomlet {

/// What the ticket purchase sees of the lottery: its period, the held shop information and the purchase itself.
class ILuckyJumboPurchaseControlModel {
public:
    virtual ~ILuckyJumboPurchaseControlModel() = default;

    /// Whether the lottery is in that period now.
    virtual bool CheckTerm(LuckyJumboState state) const = 0;
    /// Replaces the player's part in the held shop information.
    virtual void UpdateLotteryInfo(const ::luckyjumbo::LotteryInfo& lotteryInfo) = 0;
    /// Buys tickets, a consecutive run or single ones; none when the call failed.
    virtual Task<Ref<const ::luckyjumbo::BuyReply>> BuyLuckyJumboAsync(int buyNum, bool isBuySingle) = 0;
    /// The held shop information; empty before the first shop call answered.
    virtual Ref<const ::luckyjumbo::ShopReply> GetCurrentShopInfo() const = 0;
};

} // namespace Verant::Pomlet
