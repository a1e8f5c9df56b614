/*
 * Plays gacha draws through the client's model against a sandbox server and compares what the game
 * counts with what the server stores. LotteryAsync makes a draw: without a retry ticket its items
 * reach the player at once, with one the result is held until TurnDefinitionAsync confirms it or
 * RetryCoinAsync draws again. The wallet and tickets are edited on the server's side, and the
 * model's answers are checked against the sandbox's requests, call counts and stored state.
 * Injected faults stand for refused calls and lost answers. Where a call ends in a popup, the test
 * keeps its task, taps the button and awaits the task afterwards.
 */
#include "support/game/GachaWorldEdits.h"
#include "support/game/GameJourney.h"

#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shopmodel/GachaModel.h"
#include "engine/core/Shared.h"
#include "gacha/gacha.client.h"
#include "master/item_master.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/player.pb.h"

#include "enum/billing_enum.pb.h"

namespace Verant::Pomlet {

namespace {

// Clothes that a new player does not have.
constexpr const char* Cardigan = "1001-1-021-F";
constexpr const char* Undershirt = "1001-1-022-F";

/// The gacha model of a signed-in player with 150 GP, against the sandbox's meadow theme.
class GachaModelTest : public GameJourney {
protected:
    void SetUp() override
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(0);
            wallet.set_free_gp(150);
            // A leftover retry ticket would make draws be held, so the tests that want this give
            // themselves one.
            wallet.clear_tickets();
        });
        // The check does nothing but count, which lets the tests see that a refused call asked for
        // it.
        model = Make<GachaModel>(scene->AppHandlers(), false,
                                 GachaModel::MaintenanceCheck(scene, [this](const auto&) { ++maintenanceChecks; }));
        // Draws take their gacha from the loaded detail, so the theme must be there before a test
        // begins.
        Await(model->LoadDetailAsync(5, false));
        ASSERT_EQ(model->CurrentThemeId(), 5);
    }

    // Gives a single retry ticket, so that a draw is held for confirmation and one retry uses up
    // the chance.
    void GiveRetryTicket()
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& ticket = *player.State<stored::Wallet>().add_tickets();
            ticket.set_ticket_rarity(::item_enum::RETRY);
            ticket.set_ticket_count(1);
            // A day in milliseconds, 86,400,000, on top of the sandbox's own clock, by which the
            // ticket is to expire.
            ticket.set_exp_dt(sandbox.Now() + 24LL * 60 * 60 * 1000);
        });
    }

    /// The clothes gacha of the loaded theme.
    Ref<const ::gacha::DetailInfo> Clothes() const
    {
        const auto& detail = model->CurrentDetail();
        // Points at an entry inside the detail message and shares ownership of the whole message
        // through its holder, so the entry stays valid for as long as the reference is kept.
        return Ref<const ::gacha::DetailInfo>(&detail->detail_info_list(0), detail.Holder());
    }

    static ::gacha::GachaReward Reward(const char* itemId)
    {
        ::gacha::GachaReward reward;
        auto& item = *reward.add_item_list();
        item.set_item_id(itemId);
        item.set_qty(1);
        return reward;
    }

    // Flattens the result, reward by reward, into one mark for each record, so the order of the
    // marks is the order of the items drawn.
    static std::vector<bool> NewMarks(const DrawResult& result)
    {
        std::vector<bool> marks;
        for (const auto& reward : result)
            for (const auto& record : reward)
                marks.push_back(record.IsNew);
        return marks;
    }

    // The game's own count, which is -1 and not 0 for an item that the player has never had.
    int Held(const std::string& itemId) const { return scene->UserModel().Own().HavingCount(itemId); }

    /// What the server says the player holds of each item the result names.
    void ExpectTheServersItems(const DrawResult& result)
    {
        // Kept in a local because the iterators found below point into it.
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& reward : result)
            for (const auto& record : reward) {
                const auto found = std::ranges::find_if(
                    inventory.items(), [&](const auto& each) { return each.id() == record.Master->id(); });
                // A failed ASSERT leaves this helper but not the test that called it, which
                // carries on with its next line.
                ASSERT_NE(found, inventory.items().end()) << record.Master->id();
                EXPECT_EQ(Held(record.Master->id()), found->stock()) << record.Master->id();
            }
    }

    // Gives -1 for an item missing from the inventory, as the game's own count does, so the two
    // can be compared directly even for an item never owned.
    int ServerStock(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        const auto found =
            std::ranges::find_if(inventory.items(), [&](const auto& each) { return each.id() == itemId; });
        return found == inventory.items().end() ? -1 : found->stock();
    }

    // Adds up the stock of the whole inventory, so a test can tell how many items a draw gave
    // without knowing which.
    int ServerStockTotal()
    {
        int total = 0;
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            total += item.stock();
        return total;
    }

    Ref<PotScene> scene;
    Ref<GachaModel> model;
    int maintenanceChecks = 0;
};

} // namespace

TEST_F(GachaModelTest, AHeldItemNeverOwnedIsNewOnlyWhereItFirstAppears)
{
    const std::vector rewards{Reward(Cardigan), Reward(Undershirt), Reward(Cardigan)};
    // The second Cardigan is not new, because the first one in the same batch already counts as
    // seen.
    EXPECT_EQ(NewMarks(model->PoolItems(rewards)), (std::vector{true, true, false}));
    EXPECT_EQ(Held(Cardigan), -1) << "held items are not the player's yet";
    // Holding the rewards did not make them owned, so adding the same batch marks the same ones as
    // new. Only now do the counts rise, by one for each appearance: two Cardigans and one
    // Undershirt.
    EXPECT_EQ(NewMarks(model->UpsertGachaItems(rewards)), (std::vector{true, true, false}));
    EXPECT_EQ(Held(Cardigan), 2);
    EXPECT_EQ(Held(Undershirt), 1);
}

TEST_F(GachaModelTest, ADrawSendsThePriceOfItsTurnAndShowsTheServersWallet)
{
    const auto single = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->size(), 1u);
    // A single draw costs 100 of the 150 GP, which leaves the 50 checked next.
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnCoin).back().price(), 100);
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);
    EXPECT_FALSE(model->IsPooled());
    ExpectTheServersItems(*single);

    // Ten draws cost more than is left: the server refuses, and nothing is drawn.
    const auto refused = model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::MULTI);
    Tap("okButton"); // The refusal's popup, which the draw waits for.
    EXPECT_FALSE(Await(refused));
    // The request did go out with its price of 900 although 50 GP are left: the model leaves the
    // decision to the server. The refusal asks for the maintenance check once and the wallet stays
    // as it was.
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnCoin).back().price(), 900);
    EXPECT_EQ(maintenanceChecks, 1);
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);

    // A draw without a currency or without a known kind of turn ends before a request is made, so
    // the server's count must not move.
    const int sent = sandbox.CallCount(::gacha::Gacha::TurnCoin);
    EXPECT_FALSE(Await(model->LotteryAsync(Clothes(), ::billing_enum::currency_type_none, ::gacha_enum::SINGLE)));
    EXPECT_FALSE(Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::TURN_TYPE_UNKNOWN)));
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::TurnCoin), sent);
}

TEST_F(GachaModelTest, APooledDrawIsShownHeldAndAddedOnConfirmation)
{
    GiveRetryTicket();
    const auto held = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(held && model->IsPooled());
    const std::string itemId = held->at(0).at(0).Master->id();
    // An item never owned counts as -1. Raising that to 0 makes before + 1 come out as 1 after the
    // confirmation.
    const int before = std::max(0, Held(itemId));
    // Neither side has added the held item: the game's count and the server's stock still agree.
    EXPECT_EQ(Held(itemId), ServerStock(itemId)) << "held items are not the player's yet";

    const auto confirmed = Await(model->TurnDefinitionAsync());
    ASSERT_TRUE(confirmed);
    EXPECT_FALSE(model->IsPooled());
    EXPECT_EQ(Held(itemId), before + 1);
    ExpectTheServersItems(*confirmed);
    // A second confirmation holds nothing.
    Advance(0.3);
    // The result is empty but not null, so a caller can tell that there was nothing to confirm
    // from a call that failed.
    EXPECT_TRUE(Await(model->TurnDefinitionAsync())->empty());
    EXPECT_EQ(Held(itemId), before + 1);
}

TEST_F(GachaModelTest, TheLastRetryGivesItsItemsAndDropsTheHeldOnes)
{
    GiveRetryTicket();
    // The total is used because the first and the retried draw may give different items.
    const int before = ServerStockTotal();
    const auto first = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(first && model->IsPooled());
    // The retry spends the only ticket, so its result cannot be held again and goes to the player
    // at once.
    const auto retried = Await(model->RetryCoinAsync());
    ASSERT_TRUE(retried);
    EXPECT_FALSE(model->IsPooled()) << "no retry ticket is left to hold it for";
    ExpectTheServersItems(*retried);
    // Nothing of the first result is left to be given by a confirmation.
    EXPECT_TRUE(Await(model->TurnDefinitionAsync())->empty());
    // Two results were drawn but one item was given: the held one was dropped.
    EXPECT_EQ(ServerStockTotal(), before + 1);
}

TEST_F(GachaModelTest, ADrawWhoseAnswersAreLostIsChargedAndGivenOnce)
{
    GiveRetryTicket();
    // The server carries out the call and then its answer is replaced by an error, so the client
    // cannot know that the draw took place.
    sandbox.Inject(::gacha::Gacha::TurnCoin, Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling());
    sandbox.Inject(::gacha::Gacha::TurnDefinition, Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling());
    const int before = ServerStockTotal();
    const auto held = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(held && model->IsPooled());
    const auto confirmed = Await(model->TurnDefinitionAsync());
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(ServerStockTotal(), before + 1);
    // Two calls of each kind show that the client asked again after the lost answer. Still one
    // item is given and 100 of the 150 GP are charged, so the repeated call must not count as a
    // new draw.
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::TurnCoin), 2);
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::TurnDefinition), 2);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 50);
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);
    ExpectTheServersItems(*confirmed);
}

TEST_F(GachaModelTest, NoDrawIsSentWhileTheHeldResultCannotBeConfirmed)
{
    GiveRetryTicket();
    // Enough for more than one draw: 200 GP are left after the first, so the next one cannot fail
    // for lack of money and has to be stopped by the failed confirmation.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(300); });
    const auto held = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(held && model->IsPooled());
    const std::string itemId = held->at(0).at(0).Master->id();

    // The server would hand the held result over with the next draw; the client, whose confirmation failed, would
    // then hold the new rewards in their place and never add the first ones.
    sandbox.Inject(::gacha::Gacha::TurnDefinition, Sandbox::Fault::Refuse("ServerError", "Try again later."));
    Advance(0.3);
    // With a result still held, the model tries to confirm it before it sends the new draw. That
    // confirmation is refused, so the draw gives nothing and the held result stays.
    const auto next = model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE);
    Tap("okButton");
    EXPECT_FALSE(Await(next));
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::TurnCoin), 1);
    EXPECT_TRUE(model->IsPooled());
    Advance(0.3);
    // The first refusal has been used up, so the draw by ticket needs one of its own. It has to
    // stop at the same confirmation.
    sandbox.Inject(::gacha::Gacha::TurnDefinition, Sandbox::Fault::Refuse("ServerError", "Try again later."));
    const auto ticket = model->LotteryByTicketAsync(Clothes(), ::item_enum::NORMAL);
    Tap("okButton");
    EXPECT_FALSE(Await(ticket));
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::TurnTicket), 0);

    Advance(0.3);
    // No fault is left now, so the held result can be confirmed after two failures without losing
    // its items. The wallet shows one charge: 300 less 100.
    ASSERT_TRUE(Await(model->TurnDefinitionAsync()));
    EXPECT_FALSE(model->IsPooled());
    EXPECT_EQ(Held(itemId), ServerStock(itemId));
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 200);
}

TEST_F(GachaModelTest, ALotTicketOfAnItemThatIsNoTicketIsDroppedButTheDrawIsStillGivenAndCharged)
{
    const auto& detail = model->CurrentDetail();
    // The theme's second gacha, which comes with a lot item. The reference shares ownership of the
    // detail message, as in Clothes().
    const Ref<const ::gacha::DetailInfo> garden(&detail->detail_info_list(1), detail.Holder());
    const auto known = Await(model->LotteryAsync(garden, ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(known && model->LotItem());
    EXPECT_EQ(model->LotItem()->item_id(), "1500-1-001-LT");

    constexpr const char* islandItem = "3001-1-001-P"; // No lot ticket, and one that the garden's draw may give too.
    // Changes the server's world after the detail was loaded, and just the gachas that have a lot
    // item, so the answer to the next draw names an item that is no ticket.
    sandbox.Edit([&](Sandbox::Context& context) {
        for (auto& theme : *context.EditWorld<stored::GachaWorld>("gacha").mutable_themes())
            for (auto& gacha : *theme.mutable_gachas())
                if (!gacha.lot_item_id().empty())
                    gacha.set_lot_item_id(islandItem);
    });
    // The first draw cost 100, so the wallet is filled up again; the second then ends at 50 once
    // more.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(150); });
    const auto unknown = model->LotteryAsync(garden, ::billing_enum::primary_coin, ::gacha_enum::SINGLE);
    WaitForText("エラーが発生しました");
    Tap("okButton");
    const auto drawn = Await(unknown);
    // The error popup is about the lot item alone: the draw still returns its result, while
    // LotItem() is empty and does not keep the ticket of the draw before.
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->size(), 1u);
    EXPECT_FALSE(model->LotItem());
    // The game holds what was drawn as the server does. The server also gave the lot's item, which the game drops:
    // where the draw gave that same item, the server holds one more of it than the game counts.
    for (const auto& reward : *drawn)
        for (const auto& record : reward) {
            const std::string& id = record.Master->id();
            EXPECT_EQ(ServerStock(id), Held(id) + (id == islandItem ? 1 : 0)) << id;
        }
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);
}

TEST_F(GachaModelTest, DdDrawnIsCountedOnceInTheWallet)
{
    sandbox.Edit([](Sandbox::Context& context) { GiveOnlyFromFirstGacha(context, 5, "9100-0-002-CU", 30); });
    const auto drawn = Await(model->LotteryAsync(Clothes(), ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(drawn);
    const auto wallet = sandbox.State<stored::Wallet>();
    // The server's balance already contains the DD just drawn. If the game added the reward on top
    // of the balance it received, its total would be higher than the server's free and paid DD
    // together.
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), wallet.free_dd() + wallet.paid_dd());
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);
}

TEST_F(GachaModelTest, AFailedDetailEmptiesTheThemeAndAskedForMaintenance)
{
    sandbox.Inject(::gacha::Gacha::ThemeDetail, Sandbox::Fault::Refuse("GachaMaintenance", "Under maintenance."));
    Advance(0.3); // Past the moment in which the same call again would be dropped as a double tap.
    // Zero asks for the current theme again, here the one loaded in SetUp. The refusal clears that
    // theme and its detail and does not leave old data in place.
    const auto loading = model->LoadDetailAsync(0, false);
    Tap("okButton");
    Await(loading);
    EXPECT_EQ(model->CurrentThemeId(), 0);
    EXPECT_FALSE(model->CurrentDetail());
    EXPECT_EQ(maintenanceChecks, 1);
    // With the theme gone, the same call has nothing to ask for and must not reach the server.
    const int sent = sandbox.CallCount(::gacha::Gacha::ThemeDetail);
    Await(model->LoadDetailAsync(0, false));
    EXPECT_EQ(sandbox.CallCount(::gacha::Gacha::ThemeDetail), sent) << "no theme to reload";
}

} // namespace Verant::Pomlet
