#include "sandbox/residents/Acts.h"
#include "trade/trade.client.h"

// What a resident does with the trades offered to it, through the same calls as the game's trade screens.
namespace Sandbox {

/// Looks at every trade offered to it that still waits for an answer, and turns each down: a resident keeps what it
/// has. A trade that moved on meanwhile is left alone.
SANDBOX_RESIDENT_ACT("answer-trades")
{
    ::trade::TradeListRequest offered;
    offered.mutable_list_param()->set_limit(100);
    const auto waiting = resident.Send(::trade::Trade::TradeList, offered);
    for (const ::trade::TradeData& trade : waiting.trade_list()) {
        if (trade.state() != ::trade_enum::REQUESTED)
            continue;
        ::trade::TradeDetailRequest look;
        look.set_trade_id(trade.trade_id());
        look.set_partner_mycode(trade.sender_data().mycode());
        ::trade::CancelTradeRequest decline;
        decline.set_trade_id(trade.trade_id());
        decline.set_partner_mycode(trade.sender_data().mycode());
        try {
            resident.Send(::trade::Trade::TradeDetail, look);
            resident.Send(::trade::Trade::CancelTrade, decline);
        } catch (const ResidentCallFailed&) {
            continue;
        }
    }
}

} // namespace Sandbox
