#pragma once

#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/trade.pb.h"
#include "trade/trade.pb.h"

// What ends a trade, which trades and blocks share.
namespace Sandbox::TradeRules {

using ItemList = google::protobuf::RepeatedPtrField<::common::ItemWithQty>;

inline stored::TradeBook& Book(Context& context)
{
    return context.Shared<stored::TradeBook>("trades");
}

inline bool IsOpen(const stored::Trade& trade)
{
    const ::trade_enum::State state = trade.data().state();
    return state == ::trade_enum::REQUESTED || state == ::trade_enum::REPLY;
}

inline void Refund(Player player, const stored::Paid& paid)
{
    auto& wallet = player.State<stored::Wallet>();
    wallet.set_paid_gp(wallet.paid_gp() + paid.paid_gp());
    wallet.set_free_gp(wallet.free_gp() + paid.free_gp());
    wallet.set_paid_dd(wallet.paid_dd() + paid.paid_dd());
    wallet.set_free_dd(wallet.free_dd() + paid.free_dd());
}

inline void GiveAll(Context& context, Player player, const ItemList& items)
{
    for (const auto& item : items)
        GiveItem(context, player.State<stored::Inventory>(), player.State<stored::Wallet>(), item.item_id(),
                 item.qty());
}

/// Ends an open trade as cancelled: what each side put in goes back to it.
inline void Cancel(Context& context, stored::Trade& trade)
{
    auto& data = *trade.mutable_data();
    const Player sender(context, data.sender_mid());
    const Player receiver(context, data.receiver_mid());
    GiveAll(context, sender, data.sender_data().item_list());
    Refund(sender, trade.sender_paid());
    if (data.state() == ::trade_enum::REPLY) {
        GiveAll(context, receiver, data.receiver_data().item_list());
        Refund(receiver, trade.receiver_paid());
    }
    data.set_state(::trade_enum::CANCELED);
    data.set_trade_end_time(context.Now());
    // An ended trade waits for nothing.
    data.set_expire_time(0);
    trade.set_sender_told(false);
    trade.set_receiver_told(false);
}

/// Cancels every open trade between the two, as a block does: neither trades with the other any more.
inline void CancelBetween(Context& context, const Player& one, const Player& other)
{
    for (auto& trade : *Book(context).mutable_trades()) {
        const auto& data = trade.data();
        const bool between = (data.sender_mid() == one.Mid() && data.receiver_mid() == other.Mid()) ||
                             (data.sender_mid() == other.Mid() && data.receiver_mid() == one.Mid());
        if (between && IsOpen(trade))
            Cancel(context, trade);
    }
}

/// Cancels every open trade of the player, as their account closes: a friend's goods never go to someone who left.
inline void CancelAllOf(Context& context, const Player& player)
{
    for (auto& trade : *Book(context).mutable_trades()) {
        const auto& data = trade.data();
        if ((data.sender_mid() == player.Mid() || data.receiver_mid() == player.Mid()) && IsOpen(trade))
            Cancel(context, trade);
    }
}

} // namespace Sandbox::TradeRules
