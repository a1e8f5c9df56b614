/*
 * Holds two currency balances and the draw tickets, each with a total of its own. Server data
 * comes in through Update and UpdateLootboxTicket, which set the totals and clear the dirty flags,
 * while Add and AddTicket shift a total alone and raise the flag again. Tickets also run on a
 * timer: DropExpiredTickets takes the expired ones off the total and then waits for the next
 * expiry.
 */
#include "app/model/wallet/UserWalletModel.h"

#include "app/core/TimeUtility.h"
#include "billing/billing.pb.h"
#include "engine/reactive/Streams.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

namespace {

/// The reply's amounts of a currency when it has them, else those that are held.
BillingAmountInfo::Amount AmountOf(bool isPresent, const ::billing::CoinAmount& amount, std::int64_t paid,
                                   std::int64_t free)
{
    return isPresent ? BillingAmountInfo::Amount{amount.paid_amount(), amount.free_amount()}
                     : BillingAmountInfo::Amount{paid, free};
}

} // namespace

BillingAmountInfo BillingAmountInfo::From(const IUserWalletModel& wallet, const ::billing::UserAllCoinInfo& coinInfo)
{
    return {
        .Gp = AmountOf(coinInfo.has_zevozuz_amount(), coinInfo.zevozuz_amount(), wallet.PaidZevozuz().Value(),
                       wallet.FreeZevozuz().Value()),
        .Verera = AmountOf(coinInfo.has_verera_amount(), coinInfo.verera_amount(), wallet.PaidVerera().Value(),
                           wallet.FreeVerera().Value()),
        .HasGp = coinInfo.has_zevozuz_amount(),
        .HasVerera = coinInfo.has_verera_amount(),
    };
}

std::vector<Ticket> UserWalletModel::LootboxTicketList() const
{
    // Filters by the clock at the time of the call, so it does not depend on the expiry timer
    // having fired.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    std::vector<Ticket> valid;
    std::copy_if(ticketList.begin(), ticketList.end(), std::back_inserter(valid),
                 [now](const Ticket& ticket) { return ticket.ExpireAt > now; });
    return valid;
}

void UserWalletModel::Balance::Set(BillingAmountInfo::Amount amount, bool isTold)
{
    // Both parts first, so that nobody hears a total made of an old part and a new one.
    paid.SetValue(amount.PaidAmount);
    free.SetValue(amount.FreeAmount);
    // Paid 100 and free 50 give 150. If the balance was not told, a total of 130 after spending 20
    // stays at 130.
    if (isTold)
        total.SetValue(amount.PaidAmount + amount.FreeAmount);
}

void UserWalletModel::Update(const BillingAmountInfo& info)
{
    currencyDirty = false;
    zevozuz.Set(info.Gp, info.HasGp);
    verera.Set(info.Verera, info.HasVerera);
}

void UserWalletModel::UpdateLootboxTicket(std::vector<Ticket> tickets)
{
    ticketDirty = false;
    expiryTimer = {};
    ticketList = std::move(tickets);
    countedTickets = 0;
    for (const Ticket& ticket : ticketList)
        countedTickets += ticket.Count;
    // Tickets that have already expired are included here; the call below takes them off again.
    totalLootboxTicket.SetValue(countedTickets);
    DropExpiredTickets();
}

void UserWalletModel::DropExpiredTickets()
{
    expiryTimer = {};
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    int valid = 0;
    std::int64_t nextExpiry = std::numeric_limits<std::int64_t>::max();
    for (const Ticket& ticket : ticketList) {
        if (ticket.ExpireAt > now) {
            valid += ticket.Count;
            nextExpiry = std::min(nextExpiry, ticket.ExpireAt);
        }
    }
    // Only the tickets that expired come off: what was gained since the load stays counted.
    totalLootboxTicket.SetValue(totalLootboxTicket.Value() - (countedTickets - valid));
    // With 5 counted, 2 of them expired and 1 gained since the load, the total went from 6 to 4
    // and this goes from 5 to 3.
    countedTickets = valid;
    if (valid == 0) {
        lootboxTicketExpireAt.SetValue(0);
        return;
    }
    lootboxTicketExpireAt.SetValue(nextExpiry);
    // Dividing as a double keeps the fraction: 1500 ms wait 1.5 s. Should the timer fire early,
    // the ticket still counts as valid and a new wait is set.
    const double waitSeconds = static_cast<double>(nextExpiry - now) / 1000;
    expiryTimer = Streams::Timer(waitSeconds).Subscribe(this, [this](Unit) { DropExpiredTickets(); });
}

void UserWalletModel::Add(Balance& balance, std::int64_t amount)
{
    if (amount == 0)
        return;
    balance.total.SetValue(balance.total.Value() + amount);
    currencyDirty = true;
}

void UserWalletModel::AddTicket(int count)
{
    if (count == 0)
        return;
    totalLootboxTicket.SetValue(totalLootboxTicket.Value() + count);
    ticketDirty = true;
}

void UserWalletModel::Reset()
{
    expiryTimer = {};
    // The default amounts are zero, and they are passed as told so that the total drops to zero as
    // well.
    zevozuz.Set({}, true);
    verera.Set({}, true);
    ticketList.clear();
    countedTickets = 0;
    totalLootboxTicket.SetValue(0);
    lootboxTicketExpireAt.SetValue(0);
    currencyDirty = true;
    ticketDirty = true;
}

} // namespace Verant::Pomlet
