/*
 * Loads balances and tickets into one wallet model, changes them locally, lets time pass, and
 * checks that the totals and dirty flags follow. A billing reply is merged with what the wallet
 * already holds before it is applied. Ticket expiry runs on server time, so the fixture sets that
 * clock to Start and the tests move it on.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/model/wallet/UserWalletModel.h"
#include "billing/billing.pb.h"
#include "enum/item_enum.pb.h"

using namespace Verant::Pomlet;

namespace {

constexpr std::int64_t Start = 1'800'000'000'000;

class WalletModelTest : public EngineTest {
protected:
    WalletModelTest() { TimeUtility::UpdateServerTime(Start); }

    static ::billing::UserAllCoinInfo Coins(std::int64_t paidGp, std::int64_t freeGp)
    {
        ::billing::UserAllCoinInfo coins;
        coins.mutable_zevozuz_amount()->set_paid_amount(paidGp);
        coins.mutable_zevozuz_amount()->set_free_amount(freeGp);
        return coins;
    }

    // From also gets the wallet, so a currency the reply leaves out can keep the amounts held so
    // far.
    void Load(const ::billing::UserAllCoinInfo& coins) { wallet->Update(BillingAmountInfo::From(*wallet, coins)); }

    Ref<UserWalletModel> wallet = Make<UserWalletModel>();
};

TEST_F(WalletModelTest, ABalanceLoadUndoesLocalChangesEvenWhenTheServerSaysTheSame)
{
    std::vector<std::int64_t> shownTotals;
    // Subscribing delivers the current total at once; skipping it leaves only the totals that
    // later changes bring.
    wallet->TotalZevozuz().Skip(1).Subscribe(this, [&](std::int64_t total) { shownTotals.push_back(total); });

    Load(Coins(100, 50));
    EXPECT_EQ(wallet->PaidZevozuz().Value(), 100);
    EXPECT_EQ(wallet->FreeZevozuz().Value(), 50);
    EXPECT_FALSE(wallet->CurrencyDirty());

    // Only the total moves, 100 + 50 - 30 = 120; the paid part stays as it was loaded.
    wallet->AddZevozuz(-30);
    EXPECT_EQ(wallet->TotalZevozuz().Value(), 120);
    EXPECT_EQ(wallet->PaidZevozuz().Value(), 100);
    EXPECT_TRUE(wallet->CurrencyDirty());

    // The parts are the same as before, so a model that reacted only to changed parts would stay
    // at 120.
    Load(Coins(100, 50));
    EXPECT_EQ(wallet->TotalZevozuz().Value(), 150);
    EXPECT_FALSE(wallet->CurrencyDirty());
    // Each load is heard as one total: never one made of a new paid part and an old free one.
    EXPECT_EQ(shownTotals, (std::vector<std::int64_t>{150, 120, 150}));

    wallet->AddZevozuz(0);
    EXPECT_FALSE(wallet->CurrencyDirty());
}

TEST_F(WalletModelTest, AReplyWithoutACurrencyKeepsItsAmounts)
{
    ::billing::UserAllCoinInfo both = Coins(1, 2);
    both.mutable_verera_amount()->set_paid_amount(3);
    both.mutable_verera_amount()->set_free_amount(400);
    Load(both);
    wallet->AddVerera(-3);
    // This reply leaves verera out, so its total stays at 3 + 400 - 3 = 400.
    Load(Coins(5, 6));
    EXPECT_EQ(wallet->TotalVerera().Value(), 400) << "the dd spent since the last load is still taken off";
    EXPECT_EQ(wallet->PaidVerera().Value(), 3);
    EXPECT_EQ(wallet->TotalZevozuz().Value(), 11);
}

TEST_F(WalletModelTest, TicketsComeOffAsTheyExpireWhileGainsStay)
{
    wallet->UpdateLootboxTicket({{::item_enum::NORMAL, Start + 1000, 1}, {::item_enum::RARE, Start + 5000, 2}});
    EXPECT_EQ(wallet->TotalLootboxTicket().Value(), 3);
    EXPECT_EQ(wallet->LootboxTicketExpireAt().Value(), Start + 1000);
    EXPECT_FALSE(wallet->TicketDirty());

    wallet->AddTicket(4);
    // Passes the first expiry at 1000 ms: the one normal ticket goes, 1 + 2 + 4 - 1 = 6.
    Advance(1.1);
    EXPECT_EQ(wallet->TotalLootboxTicket().Value(), 6) << "the gained tickets are still shown";
    EXPECT_EQ(wallet->LootboxTicketExpireAt().Value(), Start + 5000);
    EXPECT_TRUE(wallet->TicketDirty()) << "so that the next reload fetches them";
    EXPECT_EQ(wallet->LootboxTicketList().size(), 1);

    // At 5.1 s after Start the two rare tickets are gone too. Only the gain of 4 remains, and with
    // no dated ticket left the expiry time reads 0.
    Advance(4);
    EXPECT_EQ(wallet->TotalLootboxTicket().Value(), 4);
    EXPECT_EQ(wallet->LootboxTicketExpireAt().Value(), 0);
    EXPECT_TRUE(wallet->LootboxTicketList().empty());
}

TEST_F(WalletModelTest, AResetForgetsTheAccountAndItsTimer)
{
    Load(Coins(100, 50));
    wallet->UpdateLootboxTicket({{::item_enum::NORMAL, Start + 1000, 1}});
    wallet->Reset();
    EXPECT_EQ(wallet->TotalZevozuz().Value(), 0);
    EXPECT_EQ(wallet->TotalLootboxTicket().Value(), 0);
    // Zero after a reset is not a loaded balance, so both flags are up.
    EXPECT_TRUE(wallet->CurrencyDirty());
    EXPECT_TRUE(wallet->TicketDirty());
    // The next account's first gain counts from nothing, not from the balance of the account left behind.
    wallet->AddZevozuz(10);
    EXPECT_EQ(wallet->TotalZevozuz().Value(), 10);

    // At the title the clock is not set; a timer that still ran would fail to read it.
    TimeUtility::Reset();
    Advance(2);
    EXPECT_EQ(wallet->TotalLootboxTicket().Value(), 0);
}

} // namespace
