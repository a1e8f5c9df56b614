#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <vector>

namespace Verant::Pomlet {

/// Tickets of one kind that expire together.
struct Ticket {
    ::item_enum::ItemRarity Type = {};
    /// Server time in Unix milliseconds.
    std::int64_t ExpireAt = 0;
    int Count = 1;
};

/// The player's GP (Zevozuz), dd (Verera) and draw tickets. Show the totals: they follow local changes at once.
class IUserWalletModel {
public:
    virtual ~IUserWalletModel() = default;

    /// Whether the balances, or the tickets, must be fetched again.
    virtual bool CurrencyDirty() const = 0;
    virtual bool TicketDirty() const = 0;

    virtual const ReactiveProperty<std::int64_t>& PaidZevozuz() const = 0;
    virtual const ReactiveProperty<std::int64_t>& FreeZevozuz() const = 0;
    virtual const ReactiveProperty<std::int64_t>& TotalZevozuz() const = 0;
    virtual const ReactiveProperty<std::int64_t>& PaidVerera() const = 0;
    virtual const ReactiveProperty<std::int64_t>& FreeVerera() const = 0;
    virtual const ReactiveProperty<std::int64_t>& TotalVerera() const = 0;

    virtual const ReactiveProperty<int>& TotalLootboxTicket() const = 0;
    /// When the next ticket expires, in Unix milliseconds; 0 when there is none.
    virtual const ReactiveProperty<std::int64_t>& LootboxTicketExpireAt() const = 0;
    /// The tickets of the last load that have not expired, in the order of the reply.
    virtual std::vector<Ticket> LootboxTicketList() const = 0;
};

} // namespace Verant::Pomlet
