/*
 * Drives two screens on the island scene against the sandbox server: an item's detail with its
 * confirm and cancel buttons, and the popup that lists tickets by kind. The first test counts
 * button callbacks over two openings of the detail. The second writes tickets into the player's
 * server state, has the client load them, then reads the popup's totals and rows.
 */
#include "support/game/GameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"
#include "app/gacha/ticket/LootboxTicketListPopupLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/scene/Node.h"
#include "enum/item_enum.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Ribbon = "2001-1-001-PF";
// In milliseconds, 60 × 60 × 1000, the unit the expiry times below are reckoned in.
constexpr std::int64_t Hour = 3'600'000;

using GachaScreensJourney = GameJourney;

} // namespace

TEST_F(GachaScreensJourney, AGuaranteedItemIsConfirmedOnItsDetailFromTheServer)
{
    StartOnTheIsland();
    const auto scene = WaitFor<PotMainOperationScene>();
    int oks = 0;
    int backs = 0;
    const Ref<GuaranteeConfirmLayer> confirm = Await(
        scene->Service().ItemDetail().OpenForGuarantee(Ribbon, {scene, [&] { ++oks; }}, {scene, [&] { ++backs; }}));
    ASSERT_TRUE(confirm);
    WaitForText("nameText", "ちいさなリボン");
    Screenshot("guarantee");
    Tap("okButton");
    EXPECT_EQ(oks, 1);
    // The pick goes through: its opener closes the detail.
    scene->Service().ItemDetail().Close();
    // The next opening shows the same name, so a detail still on screen could satisfy its wait too
    // early.
    WaitForGone("okButton");

    Await(scene->Service().ItemDetail().OpenForConnectCard(Ribbon, {scene, [&] { ++oks; }}, {scene, [&] { ++backs; }}));
    WaitForText("nameText", "ちいさなリボン");
    Tap("cancelButton");
    WaitForGone("cancelButton");
    EXPECT_EQ(backs, 1);
    // The counters run across both openings: this one is still the first round's tap, so
    // cancelling confirmed nothing.
    EXPECT_EQ(oks, 1);
}

TEST_F(GachaScreensJourney, TheTicketListShowsTheTicketsTheServerStillHoldsByKind)
{
    StartOnTheIsland();
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& wallet = player.State<stored::Wallet>();
        // Tickets already held would add to the exact totals checked below.
        wallet.clear_tickets();
        const std::int64_t now = sandbox.Now();
        // Two normal tickets expire 23 and 25 hours ahead, one retry ticket 2 hours ahead, and the
        // super rare one expired an hour ago, hence ×2, ×1 and ×0.
        for (const auto& [rarity, hours] : {std::pair{::item_enum::NORMAL, 23}, std::pair{::item_enum::NORMAL, 25},
                                            std::pair{::item_enum::RETRY, 2}, std::pair{::item_enum::SUPER_RARE, -1}}) {
            auto& ticket = *wallet.add_tickets();
            ticket.set_ticket_rarity(rarity);
            ticket.set_ticket_count(1);
            ticket.set_exp_dt(now + hours * Hour);
        }
    });
    const auto scene = WaitFor<PotMainOperationScene>();
    const auto popup = Await(scene->LayerHandler().AddLayerAsync<LootboxTicketListPopupLayer>(
        LayerType::Middle, SubLayerType::LootboxTicketListPopup));
    // As a draw or the shop's entry would, the game asks the server again; the ticket that ran out is gone there.
    Await(scene->UserModel().Operator().LoadLootboxTicketAsync());
    // Setup is not awaited, so the wait on the first total gives it time to fill the popup before
    // the others are read at once.
    popup->Setup(Ref<IUserModel>(&scene->UserModel())).Forget();
    WaitForText("qtyNormal", "×2");
    EXPECT_EQ(TextOf("qtySuperRare"), "×0");
    EXPECT_EQ(TextOf("qtyRetry"), "×1");
    Advance(0.5);
    // Two normal tickets with different expiries take a row each.
    EXPECT_EQ(FindAll("itemTemplate").size(), 2u);
    // The creatures' first droppings are told in a toast that comes over the tabs and takes a tap until it goes.
    WaitForText("21dd、出ました");
    RunUntil([&] { return !IsShown("ToastLayer"); }, "the droppings' toast to go");
    Screenshot("normal");
    Tap("tabRetry");
    WaitForText("ガチャ引き直しチケット");
    Advance(0.5);
    EXPECT_EQ(FindAll("itemTemplate").size(), 1u);
}

} // namespace Verant::Pomlet
