#pragma once

#include "app/model/wallet/IUserWalletModel.h"

namespace Verant::Pomlet {

/// Both balances, as they reach the wallet.
struct BillingAmountInfo {
    struct Amount {
        std::int64_t PaidAmount = 0;
        std::int64_t FreeAmount = 0;
    };

    /// The reply's balances. A currency that it leaves out keeps the wallet's amounts.
    static BillingAmountInfo From(const IUserWalletModel& wallet, const ::billing::UserAllCoinInfo& coinInfo);

    Amount Gp = {};
    Amount Verera = {};
    // Whether the reply told each balance. The total of one that it did not tell keeps what the player has gained or
    // spent since it was last loaded.
    bool HasGp = true;
    bool HasVerera = true;
};

/// The wallet as the model operator writes it.
class UserWalletModel final : public Object, public IUserWalletModel {
public:
    bool CurrencyDirty() const override { return currencyDirty; }
    bool TicketDirty() const override { return ticketDirty; }
    const ReactiveProperty<std::int64_t>& PaidZevozuz() const override { return zevozuz.paid; }
    const ReactiveProperty<std::int64_t>& FreeZevozuz() const override { return zevozuz.free; }
    const ReactiveProperty<std::int64_t>& TotalZevozuz() const override { return zevozuz.total; }
    const ReactiveProperty<std::int64_t>& PaidVerera() const override { return verera.paid; }
    const ReactiveProperty<std::int64_t>& FreeVerera() const override { return verera.free; }
    const ReactiveProperty<std::int64_t>& TotalVerera() const override { return verera.total; }
    const ReactiveProperty<int>& TotalLootboxTicket() const override { return totalLootboxTicket; }
    const ReactiveProperty<std::int64_t>& LootboxTicketExpireAt() const override { return lootboxTicketExpireAt; }
    std::vector<Ticket> LootboxTicketList() const override;

    /// Takes the server's balances, which undoes the local changes of the totals.
    void Update(const BillingAmountInfo& info);
    /// Takes the server's tickets, which undoes the local changes of the count, and from then on subtracts each ticket
    /// as it expires.
    void UpdateLootboxTicket(std::vector<Ticket> tickets);

    // Local changes move a total only, and mark it for the next reload. An amount of 0 does neither.
    void AddZevozuz(std::int64_t amount) { Add(zevozuz, amount); }
    void AddVerera(std::int64_t amount) { Add(verera, amount); }
    void AddTicket(int count);

    /// Forgets the balances and the tickets, and marks both for the next load.
    void Reset();

private:
    struct Balance {
        void Set(BillingAmountInfo::Amount amount, bool isTold);

        ReactiveProperty<std::int64_t> paid;
        ReactiveProperty<std::int64_t> free;
        ReactiveProperty<std::int64_t> total;
    };

    void Add(Balance& balance, std::int64_t amount);
    /// Counts the tickets of the list that have not expired, takes those that have off the total, and waits for the
    /// next to expire.
    void DropExpiredTickets();

    Balance zevozuz;
    Balance verera;
    bool currencyDirty = true;

    std::vector<Ticket> ticketList;
    /// How many tickets of the list the total still counts.
    int countedTickets = 0;
    ReactiveProperty<int> totalLootboxTicket;
    ReactiveProperty<std::int64_t> lootboxTicketExpireAt;
    ScopedSubscription expiryTimer;
    bool ticketDirty = true;
};

} // namespace Verant::Pomlet
