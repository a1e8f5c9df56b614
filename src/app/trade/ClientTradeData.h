#pragma once

#include "app/Prelude.h"
#include "app/core/GiftboxCategory.h"

namespace trade {
class TradeData;
}

namespace Verant::Pomlet {

/// One trade as a list of the gift box shows it. The record is the list's own: the confirm flow marks it seen in
/// place, so that the list draws it so at once.
struct ClientTradeData {
    ClientTradeData(Ref<::trade::TradeData> info, GiftboxCategory category) : Category(category), Info(std::move(info))
    {}

    /// `TRADE_REQUEST`, `TRADE_RECEIVE` or `TRADE_LOG`.
    GiftboxCategory Category;
    Ref<::trade::TradeData> Info;
};

} // namespace Verant::Pomlet
