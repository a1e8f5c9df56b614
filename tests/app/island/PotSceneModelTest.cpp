/*
 * Runs the island model against a sandbox server through a day's visit, watering, harvest, reward
 * collection and creature reloads, and also covers the active menu loader. State lives in two
 * places, the sandbox's stored player and the client's models, so many tests edit the sandbox and
 * then check what the client picks up and when. Other tests inject a ready-made reply to pin how
 * the client books it. InitializeAsync has to run before the tree or the droppings are read. The
 * pending level-up effect is reached through static methods, so it does not belong to one model
 * instance.
 */
#include "support/game/SignedInTest.h"

#include "activemenu/activemenu.client.h"
#include "app/core/UserPrefs.h"
#include "app/home/ActiveMenuLoader.h"
#include "app/island/PotSceneModel.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "island/visitor.client.h"
#include "master/setting_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SecondPlayer.h"
#include "tree/tree.client.h"
#include "tree/tree.pb.h"

using namespace Verant::Pomlet;

namespace {

/// The island's state against the sandbox, for a player who has just signed in.
class PotSceneModelTest : public SignedInTest {
protected:
    // Brings the client to the state after sign-in. The player's code is read from the sandbox
    // first because UpdateUserId needs it, and the model is reset and given its user before the
    // balance and the player's data are loaded into it. The island itself is left uninitialized,
    // so each test chooses when the day's first visit happens.
    PotSceneModelTest()
    {
        sandbox.EditPlayer([this](Sandbox::Player player) { mycode = player.Mycode(); });
        model->Reset();
        model->UpdateUserId("", 0, mycode);
        Await(masters->ReloadAllAsync(true));
        Await(model->Operator().LoadBalanceTask());
        Await(model->Operator().InitializeLoadAsync());
    }

    // Sums the droppings the client holds for all creatures on the island. It reads the local
    // properties, not the sandbox, so a change on the server shows here only after a load.
    int Droppings() const
    {
        int total = 0;
        for (const Ref<PomletProperty>& pomlet : model->Account().IslandPomletPropertyList())
            total += pomlet->ToiletInfo().excreted_dd();
        return total;
    }

    // Dereferences the current tree without a check, so a test may call this only after
    // InitializeAsync has filled it. The reference points into the model's state; copy out what
    // must survive a later watering or harvest.
    const ::tree::TreeInfo& Tree() const { return *island->CurrentTree().Value(); }

    /// The next game day for the tree, which takes one watering of its owner a day.
    void NextDaysWatering()
    {
        // Moves the stored watering day one back instead of moving a clock forward. Only the
        // sandbox changes: the client's tree still reads as not waterable until a reply or
        // UpdateTreeStatusAsync renews it.
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& island = player.State<stored::Island>();
            island.set_watered_day(island.watered_day() - 1);
        });
    }

    // Filled by the constructor body, after all the members below have been built.
    std::string mycode;
    // The order of these declarations matters, since members are built from top to bottom: the
    // user model takes the masters and the preferences, and the island model dereferences the user
    // model.
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
    Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
    Ref<UserModel> model = Make<UserModel>(network, masters, prefs);
    Ref<PotSceneModel> island = Make<PotSceneModel>(*network, *model);
};

} // namespace

TEST_F(PotSceneModelTest, TheFirstVisitOfADayBringsTheDroppingsAndTheirDdOnce)
{
    // Taken before the first visit, because that visit is what pays the dd on the server.
    const std::int64_t dd = model->Wallet().TotalVerera().Value();
    ASSERT_TRUE(Await(island->InitializeAsync()));
    EXPECT_EQ(Droppings(), 21); // A fifth of each belly, 60 and 45.
    // The balance is loaded again so that the comparison uses the server's total. It must have
    // grown by 12 + 9 = 21, one dd for each dropping.
    Await(model->Operator().LoadBalanceTask());
    EXPECT_EQ(model->Wallet().TotalVerera().Value(), dd + 21);

    // A second visit on the same day brings no new droppings, and the count falls to 0 rather than
    // staying at 21.
    ASSERT_TRUE(Await(island->InitializeAsync()));
    EXPECT_EQ(Droppings(), 0);
}

TEST_F(PotSceneModelTest, FiveWateringsBearFruitThatAHarvestGivesAndTheTreeStartsAgain)
{
    ASSERT_TRUE(Await(island->InitializeAsync()));
    EXPECT_EQ(Tree().current_water(), 0);
    EXPECT_TRUE(Tree().waterable());
    EXPECT_FALSE(Tree().has_fruits_info());
    // Starting values for the sums after the loop; the test compares differences and does not
    // depend on the sample player's balance.
    const std::int64_t gp = model->Wallet().TotalZevozuz().Value();
    const int hp = model->Account().CurrentHp().Value();

    for (int watering = 1; watering <= 5; ++watering) {
        // The first watering uses up today's turn, so each later round needs a new day first. No
        // status reload follows the edit, which means WateringAsync must reach the server even
        // though the local tree still says it is not waterable.
        if (watering > 1)
            NextDaysWatering();
        const auto reply = Await(island->WateringAsync());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->reward_info().gp(), 12);
        EXPECT_EQ(Tree().current_water(), watering);
        EXPECT_FALSE(Tree().waterable()) << "one watering of the owner a day";
    }
    // Each watering gives 12 gp and costs 1 HP, so five of them add 60 gp and take 5 HP. Both
    // totals are read without a reload and come from the replies the model has applied.
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), gp + 5 * 12);
    EXPECT_EQ(model->Account().CurrentHp().Value(), hp - 5);
    EXPECT_FALSE(Tree().waterable());
    ASSERT_TRUE(Tree().has_fruits_info());
    EXPECT_TRUE(Tree().fruits_info().harvestable());
    // A full tree takes no more water.
    EXPECT_FALSE(Await(island->WateringAsync()));

    // Harvesting removes the fruit and sets the water back to 0, but does not give back the day's
    // watering, which the fifth round has used.
    const auto harvest = Await(island->HarvestAsync());
    ASSERT_TRUE(harvest);
    EXPECT_EQ(harvest->reward_info().fruits().item_id(), "6000-1-001-FR");
    EXPECT_FALSE(Tree().has_fruits_info());
    EXPECT_EQ(Tree().current_water(), 0);
    EXPECT_FALSE(Tree().waterable()) << "the day's watering was the last one";
    NextDaysWatering();
    // Needed because the edit above touched only the sandbox; this call brings the new day's
    // waterable flag to the client.
    Await(island->UpdateTreeStatusAsync());
    EXPECT_TRUE(Tree().waterable());
    // Nothing is left to harvest.
    EXPECT_FALSE(Await(island->HarvestAsync()));
}

TEST_F(PotSceneModelTest, AMilestonesCelebrationWaitsForItsOwnPlayerOnly)
{
    // Level 4 with 98 exp places the player so that the single watering below is enough to leave a
    // celebration pending.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& level = *player.State<stored::Profile>().mutable_level();
        level.set_level(4);
        level.set_exp(98);
    });
    ASSERT_TRUE(Await(island->InitializeAsync()));
    ASSERT_TRUE(Await(island->WateringAsync()));
    // Looking at the pending effect does not use it up, so the same check can be repeated after
    // each call to ForgetLevelUpEffectOfOthers.
    ASSERT_TRUE(PotSceneModel::PendingLevelUpEffect());
    // The same player keeps it for the next island; after a sign-out another player does not inherit it.
    PotSceneModel::ForgetLevelUpEffectOfOthers(mycode);
    EXPECT_TRUE(PotSceneModel::PendingLevelUpEffect());
    // A code other than the effect's owner drops it. This also leaves no pending effect behind for
    // a test that runs later in the same process.
    PotSceneModel::ForgetLevelUpEffectOfOthers("SOMEONE1");
    EXPECT_FALSE(PotSceneModel::PendingLevelUpEffect());
}

TEST_F(PotSceneModelTest, ATiredDizCannotWaterAndTheTreeStaysAsItWas)
{
    // Raises the HP price of a watering to 11, more than this player can pay. The edit is made in
    // the sandbox's world after the fixture has loaded the masters.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
            .mutable_hp_setting()
            ->mutable_consume_setting()
            ->set_water(11);
    });
    ASSERT_TRUE(Await(island->InitializeAsync()));
    EXPECT_FALSE(Await(island->WateringAsync()));
    // Fetches the tree again so that the 0 below is the server's count and not just an untouched
    // local copy.
    Await(island->UpdateTreeStatusAsync());
    EXPECT_EQ(Tree().current_water(), 0);
}

TEST_F(PotSceneModelTest, TheCreaturesAreReloadedOnlyOnceACareTimerHasRunOut)
{
    // Right after a visit no care timer has run out, so the update must return without asking for
    // the creatures. The test that follows makes one timer due and expects exactly one call.
    ASSERT_TRUE(Await(island->InitializeAsync()));
    Await(island->UpdatePomletInfoIfNeeds());
    EXPECT_EQ(sandbox.CallCount(::pomlet::Pomlet::GetMyIslandPomlet), 0);
}

TEST_F(PotSceneModelTest, AReloadOfTheCreaturesKeepsTheDdThatStillLiesOnTheIsland)
{
    ASSERT_TRUE(Await(island->InitializeAsync()));
    ASSERT_EQ(Droppings(), 21);
    // The first creature's smell is due to change, which asks for a reload of the creatures.
    ::pomlet::SmellInfo due = model->Account().IslandPomletPropertyList()[0]->SmellInfo();
    // The info is a copy, so the changed time has to be written back with SetSmellInfo. A time of
    // 1 lies far in the past, which makes the timer due on the client alone.
    due.set_next_update_time(1);
    model->Account().IslandPomletPropertyList()[0]->SetSmellInfo(due);
    // Meanwhile the server has counted one creature's dropping as picked up, and changed the other's.
    sandbox.EditPlayer([](Sandbox::Player player) {
        // The client holds 12 and 9 droppings at this point. The edit has to come before the
        // update, so that the reload sees 0 and 2.
        auto& creatures = player.State<stored::Creatures>();
        creatures.mutable_pomlets(0)->mutable_toilet_info()->set_excreted_dd(0);
        creatures.mutable_pomlets(1)->mutable_toilet_info()->set_excreted_dd(2);
    });
    Await(island->UpdatePomletInfoIfNeeds());
    EXPECT_EQ(sandbox.CallCount(::pomlet::Pomlet::GetMyIslandPomlet), 1);
    // The two creatures are merged differently. The server's 0 does not wipe the 12 that still lie
    // on the first creature's island, while the server's 2 replaces the 9 of the second.
    const auto& pomlets = model->Account().IslandPomletPropertyList();
    EXPECT_EQ(pomlets[0]->ToiletInfo().excreted_dd(), 12);
    EXPECT_EQ(pomlets[1]->ToiletInfo().excreted_dd(), 2);
}

TEST_F(PotSceneModelTest, AFruitThatRipensIsKnownWithNoStockUntilItIsHarvested)
{
    // This player has never held the tree's fruit.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& items = *player.State<stored::Inventory>().mutable_items();
        items.erase(
            std::remove_if(items.begin(), items.end(), [](const auto& item) { return item.id().ends_with("-FR"); }),
            items.end());
    });
    // The fixture has already loaded the old inventory, so the same reset, user and load steps are
    // repeated to make the client forget the fruit.
    model->Reset();
    model->UpdateUserId("", 0, mycode);
    Await(model->Operator().InitializeLoadAsync());
    ASSERT_TRUE(Await(island->InitializeAsync()));
    for (int watering = 1; watering <= 5; ++watering) {
        // The day is moved back before the first round too. That is harmless, as the tree has not
        // been watered today and an older day still allows it.
        NextDaysWatering();
        ASSERT_TRUE(Await(island->WateringAsync()));
    }
    ASSERT_TRUE(Tree().has_fruits_info());
    // Copied into a string because the harvest below clears the fruit info that Tree() refers to.
    const std::string fruit = Tree().fruits_info().item_id();
    // The ripened fruit can be asked for before any is owned, and gives a count of 0.
    EXPECT_EQ(model->Own().HavingCount(fruit), 0);

    ASSERT_TRUE(Await(island->HarvestAsync()));
    EXPECT_GT(model->Own().HavingCount(fruit), 0);
}

TEST_F(PotSceneModelTest, TheActiveMenuKeepsItsLastListWhenACallFails)
{
    // The sample world lends its buttons for a while; this one lends none at first.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::activemenu::ActiveMenuListReply>("active-menus").Clear();
    });
    // A new loader has no list and starts dirty.
    const auto loader = Make<ActiveMenuLoader>(*network);
    EXPECT_TRUE(loader->IsDirty());
    Await(loader->LoadAsync());
    // An empty reply still yields a list, but the loader stays dirty, so a menu that appears later
    // is not missed. Once a button has come, the flag goes down.
    ASSERT_TRUE(loader->MenuList());
    EXPECT_TRUE(loader->IsDirty());

    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::activemenu::ActiveMenuListReply>("active-menus")
            .add_active_menu_list()
            ->set_button_label("夏まつり");
    });
    Await(loader->LoadAsync());
    ASSERT_EQ(loader->MenuList()->size(), 1U);
    EXPECT_FALSE(loader->IsDirty());

    // With a refusal set up, another load must leave the earlier list in place, with its one entry
    // and label. Clear is what makes the loader dirty again.
    sandbox.Inject(::activemenu::ActiveMenu::List, Sandbox::Fault::Refuse("Busy", "混み合っています"));
    Await(loader->LoadAsync());
    ASSERT_EQ(loader->MenuList()->size(), 1U);
    EXPECT_EQ(loader->MenuList()->front().button_label(), "夏まつり");
    loader->Clear();
    EXPECT_TRUE(loader->IsDirty());
}

TEST_F(PotSceneModelTest, ATreeInFruitIsHarvestedAndNeverWatered)
{
    // Fields a row leaves out are false through the designated initializers. A harvestable fruit
    // overrides the waterable flag: in the third row both are set, and only harvesting is offered.
    // An unripe fruit, as in the second row, does not block watering.
    struct Case {
        bool waterable;
        bool inFruit;
        bool harvestable;
        bool expectWaterable;
        bool expectHarvestable;
    };
    for (const Case& tree : {
             Case{.waterable = true, .inFruit = false, .harvestable = false, .expectWaterable = true},
             Case{.waterable = true, .inFruit = true, .harvestable = false, .expectWaterable = true},
             Case{.waterable = true, .inFruit = true, .harvestable = true, .expectHarvestable = true},
             Case{.waterable = false, .inFruit = true, .harvestable = true, .expectHarvestable = true},
         }) {
        ::tree::TreeInfo info;
        info.set_waterable(tree.waterable);
        // Merely calling the mutable accessor creates the fruit info, so it is touched only for
        // rows with fruit; otherwise the tree would count as bearing one.
        if (tree.inFruit)
            info.mutable_fruits_info()->set_harvestable(tree.harvestable);
        // Given another player's code and a tree, the model answers from that tree at once and
        // needs no InitializeAsync.
        const Ref<PotSceneModel> visited = Make<PotSceneModel>(*network, *model, "OTHER001", info);
        EXPECT_EQ(visited->IsWaterable(), tree.expectWaterable) << tree.waterable << tree.inFruit << tree.harvestable;
        EXPECT_EQ(visited->IsHarvestable(), tree.expectHarvestable) << tree.waterable << tree.inFruit;
    }
    // With no state yet, the tree offers nothing.
    EXPECT_FALSE(island->IsWaterable());
    EXPECT_FALSE(island->IsHarvestable());
}

TEST_F(PotSceneModelTest, AWateringOnAnotherIslandCountsTheGpItsChangeTicketTurnsInto)
{
    // A second account owns the island, while the signed-in player of the fixture does the
    // watering.
    SecondPlayer owner(*this, sandbox, SecondPlayer::NewAccount);
    ::island::VisitorHomeParam visit;
    visit.set_mycode(owner.Mycode());
    const auto home = Await(network->AsyncUnaryCallTask(
        [visit](CallInvoker& invoker) { return ::island::VisitorClient(invoker).GetVisitorHome(visit); }));
    ASSERT_TRUE(home.Result);
    // The visited model starts from the tree in the home reply, in place of loading an own island.
    const auto visited = Make<PotSceneModel>(*network, *model, owner.Mycode(), home.Result->tree_info());

    const auto reply = Await(visited->WateringAsync());
    ASSERT_TRUE(reply);
    // The ticket in the grass, then what it turns into, which the server has counted already.
    ASSERT_EQ(reply->reward_info().extra_reward_list_size(), 2);
    EXPECT_GT(reply->reward_info().extra_reward_list(1).qty(), 0);
    std::int64_t stored = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        // Looks up the watering player, not the island's owner. Free and paid gp are added because
        // the client compares one total. The test asks for no balance load, so gp from the
        // converted ticket that the client failed to count would show as a difference.
        const auto& wallet = context.PlayerByMycode(mycode).State<stored::Wallet>();
        stored = wallet.free_gp() + wallet.paid_gp();
    });
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), stored);
}

TEST_F(PotSceneModelTest, ExtraRewardsLeaveTheStockAsItWasAndOnlyTheReplysOwnGainsCount)
{
    ASSERT_TRUE(Await(island->InitializeAsync()));
    const std::string food = "8000-1-001-FO";
    const int foods = model->Own().HavingCount(food);
    const std::int64_t gp = model->Wallet().TotalZevozuz().Value();
    ::tree::TreeActionReply watered;
    *watered.mutable_tree_info() = Tree();
    // Equal levels before and after mean no level-up, which keeps this test to the rewards.
    auto& levels = *watered.mutable_growth_info()->mutable_changed_level_info();
    levels.mutable_before_info()->set_level(model->Account().Level());
    levels.mutable_current_info()->set_level(model->Account().Level());
    auto& reward = *watered.mutable_reward_info();
    reward.set_gp(7);
    auto& ticket = *reward.add_extra_reward_list();
    ticket.set_item_id("0000-2-1-GT");
    ticket.set_qty(1);
    auto& changed = *reward.add_extra_reward_list();
    changed.set_item_id(food);
    changed.set_qty(3);
    // The prepared reply stands in for the sandbox's own answer, so the exact gains are known: 7
    // gp of its own and two extra entries, a ticket and 3 foods.
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Reply(watered));

    ASSERT_TRUE(Await(island->WateringAsync()));
    // The extra entries are not booked into the stock: the food count stays the same instead of
    // rising by 3, and gp grows by just the 7 of the reply.
    EXPECT_EQ(model->Own().HavingCount(food), foods);
    EXPECT_EQ(model->Wallet().TotalZevozuz().Value(), gp + 7);
}

TEST_F(PotSceneModelTest, ACollectedRewardThatCrossesAMilestoneLeavesItsCelebrationWaiting)
{
    ASSERT_TRUE(Await(island->InitializeAsync()));
    ::tree::TreeActionReply collected;
    *collected.mutable_tree_info() = Tree();
    // The step from level 4 to 5 is what lets the effect be kept; the next test sends an effect
    // without these levels and gets none.
    auto& levels = *collected.mutable_growth_info()->mutable_changed_level_info();
    levels.mutable_before_info()->set_level(4);
    levels.mutable_current_info()->set_level(5);
    auto& effect = *collected.mutable_growth_info()->mutable_level_up_effect();
    // Called for its side effect, since asking for the mutable message marks the coordinate as
    // present even with nothing set in it.
    effect.mutable_npc_coordinate();
    effect.set_effect_type(::levelup_enum::PARTY_POPPER_2);
    sandbox.Inject(::tree::Tree::ReceiveReward, Sandbox::Fault::Reply(collected));

    ASSERT_TRUE(Await(island->GetVozovoAsync()));
    const auto pending = PotSceneModel::TakeLevelUpEffect();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->effect_type(), ::levelup_enum::PARTY_POPPER_2);
}

TEST_F(PotSceneModelTest, ACollectedRewardWithoutTheLevelsLeavesNoCelebration)
{
    ASSERT_TRUE(Await(island->InitializeAsync()));
    ::tree::TreeActionReply collected;
    *collected.mutable_tree_info() = Tree();
    // The effect has its coordinate, but changed_level_info is left unset, so nothing may be left
    // waiting.
    collected.mutable_growth_info()->mutable_level_up_effect()->mutable_npc_coordinate();
    sandbox.Inject(::tree::Tree::ReceiveReward, Sandbox::Fault::Reply(collected));

    ASSERT_TRUE(Await(island->GetVozovoAsync()));
    EXPECT_FALSE(PotSceneModel::TakeLevelUpEffect());
}
