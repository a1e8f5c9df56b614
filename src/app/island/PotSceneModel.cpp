/*
 * Loads the island and its tree from the server, sends the tree actions, and spreads each reply
 * over the tree state and the user's models. Watering and harvesting share GrowTree, while
 * collecting a reward takes a shorter path through the same helpers for tree, celebration and
 * rewards. A level-up celebration is parked in a global slot, apart from any one model object,
 * until it is taken. Creature data is reloaded only when one of its update times has come, and
 * dropped amounts that the reload reports as zero are put back.
 */
#include "app/island/PotSceneModel.h"

#include "app/core/TimeUtility.h"
#include "app/core/Version.h"
#include "app/core/contentsdk/BrimService.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/CallRefusal.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Error.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"
#include "levelup/levelup.pb.h"
#include "myisland/myisland.client.h"
#include "tree/tree.client.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Verant::Pomlet {

namespace {

/// The count that the item model gives for an item never held.
constexpr int NeverHeld = -1;

// The exact moment counts as due: with a next update at 12:00:00, a check at 12:00:00 already
// answers true.
bool IsDue(std::int64_t nextUpdateTime, DateTime now)
{
    return now >= TimeUtility::ServerTimeToUtcDateTime(nextUpdateTime);
}

/// The celebration waits across scenes, until the next island to open plays it.
struct PendingCelebration {
    Ref<const ::levelup::LevelUpEffect> effect;
    /// The player whose level it celebrates.
    std::string mycode;
};

} // namespace

Ref<const ::levelup::LevelUpEffect> PotSceneModel::PendingLevelUpEffect()
{
    // Only looks: the celebration stays in its slot, so KeepLevelUpEffect can use this to see
    // whether the slot is taken.
    return Global<PendingCelebration>().effect;
}

Ref<const ::levelup::LevelUpEffect> PotSceneModel::TakeLevelUpEffect()
{
    // Emptying the slot in the same step means a celebration is handed out once. The code of its
    // player stays behind, which does no harm because it is read only while an effect is set.
    return std::exchange(Global<PendingCelebration>().effect, nullptr);
}

void PotSceneModel::ForgetLevelUpEffectOfOthers(const std::string& mycode)
{
    PendingCelebration& pending = Global<PendingCelebration>();
    // After a change of account, the celebration of the former player is dropped instead of being
    // played to the new one.
    if (pending.effect && pending.mycode != mycode)
        pending = {};
}

PotSceneModel::PotSceneModel(INetworkHandler& network, IUserModel& userModel) : network(network), userModel(userModel)
{}

// With this constructor the tree actions carry the owner's code, and the tree is known before any
// request. The other one leaves the code empty and the tree unset until a reply brings it.
PotSceneModel::PotSceneModel(INetworkHandler& network, IUserModel& userModel, std::string ownerMycode,
                             const ::tree::TreeInfo& treeInfo)
    : network(network), userModel(userModel), ownerMycode(std::move(ownerMycode))
{
    currentTree.SetValue(Share(treeInfo));
}

bool PotSceneModel::IsHarvestable() const
{
    const auto& state = currentTree.Value();
    // An unknown tree and a tree without fruit information both count as not harvestable.
    return state && state->has_fruits_info() && state->fruits_info().harvestable();
}

bool PotSceneModel::IsWaterable() const
{
    // A tree in fruit is harvested, whatever its water says.
    const auto& state = currentTree.Value();
    return state && !IsHarvestable() && state->waterable();
}

Task<bool> PotSceneModel::InitializeAsync()
{
    ::myisland::MyIslandParam request;
    request.set_client_version(Version::Text);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myisland::MyIslandClient(invoker).GetMyIsland(request); });
    // A failed call returns before anything is stored, so the earlier island, tree and notices
    // stay as they were.
    if (result.Error)
        co_return false;
    island = result.Result;
    ModelOperator& modelOperator = userModel.Operator();
    modelOperator.UpdateMyIslandPomlet(island->my_island_pomlet());
    // Absent is not empty: a reply without the tree keeps what is known.
    if (island->has_tree_info() && island->tree_info().has_tree_info())
        currentTree.SetValue(Share(island->tree_info().tree_info()));
    if (island->has_notice_list())
        modelOperator.UpdateNoticeList(
            {island->notice_list().notice_info_list().begin(), island->notice_list().notice_info_list().end()});
    co_return true;
}

Task<> PotSceneModel::UpdateTreeStatusAsync()
{
    const auto result = co_await network.AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::tree::TreeClient(invoker).GetTreeInfo({}); });
    // A failure is passed over in silence: the tree keeps its last known state, and the caller is
    // not told.
    if (!result.Error && result.Result->has_tree_info())
        currentTree.SetValue(Share(result.Result->tree_info()));
}

Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::WateringAsync()
{
    return GrowTree(false);
}

Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::HarvestAsync()
{
    return GrowTree(true);
}

// Sends one watering or harvest and applies its reply in a fixed order: tree, level, celebration,
// HP, item book, rewards. A failed call gives null and changes only lastActionRefused.
Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::GrowTree(bool harvest)
{
    ::common::MycodeRequest request;
    request.set_mycode(ownerMycode);
    const auto result = co_await network.AsyncUnaryCallTask([request, harvest](CallInvoker& invoker) {
        return harvest ? ::tree::TreeClient(invoker).HarvestV2(request) : ::tree::TreeClient(invoker).WaterV2(request);
    });
    // Written on success as well, so a refusal does not linger: refused, then accepted, leaves
    // false. With null returned for every error, this flag is what tells a refusal from other
    // failures.
    lastActionRefused = result.Error && IsRefusal(*result.Error);
    if (result.Error)
        co_return nullptr;
    const ::tree::TreeActionReply& reply = *result.Result;
    const bool hasLevels = reply.has_growth_info() && reply.growth_info().has_changed_level_info() &&
                           reply.growth_info().changed_level_info().has_current_info() &&
                           reply.growth_info().changed_level_info().has_before_info();
    // Thrown before any model is touched, because the level and HP updates below read both levels
    // without asking again. The tree and the rewards of such a reply are not applied either.
    if (!hasLevels)
        throw Error("The tree's reply lacks the player's levels.");
    // Counts only watering on someone else's island: a harvest, an empty owner code and the
    // player's own code are all left out.
    if (!harvest && !ownerMycode.empty() && ownerMycode != userModel.Account().Mycode())
        BrimService::actionPlayed(BrimActionType::WateringDaily);
    SetTree(reply);
    ModelOperator& modelOperator = userModel.Operator();
    const auto& levels = reply.growth_info().changed_level_info();
    modelOperator.UpdateLevel(levels.current_info());
    KeepLevelUpEffect(reply);
    // The second argument says whether the level changed: from 4 to 5 it is true, from 5 to 5
    // false.
    if (reply.growth_info().has_hp_info())
        modelOperator.UpdateHp(reply.growth_info().hp_info(),
                               levels.before_info().level() != levels.current_info().level());
    // A fruit that is ready is known to the item book from now on, without being held or marked new.
    if (!harvest && reply.has_tree_info() && reply.tree_info().has_fruits_info() &&
        reply.tree_info().fruits_info().harvestable()) {
        const std::string& fruit = reply.tree_info().fruits_info().item_id();
        // Only the count -1 passes. An item that was held and used up counts 0 and is left alone,
        // as is one still in stock.
        if (!fruit.empty() && userModel.Own().HavingCount(fruit) == NeverHeld)
            modelOperator.UpsertItem(fruit, 0, IslandNotice::No);
    }
    ApplyRewards(reply);
    co_return result.Result;
}

// Unlike GrowTree, this neither demands level information nor updates level, HP or
// lastActionRefused.
Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::GetVozovoAsync()
{
    const auto result = co_await network.AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::tree::TreeClient(invoker).ReceiveReward({}); });
    if (result.Error)
        co_return nullptr;
    SetTree(*result.Result);
    // Collecting a reward can cross a level too: its celebration waits like a watering's.
    KeepLevelUpEffect(*result.Result);
    ApplyRewards(*result.Result);
    co_return result.Result;
}

// Parks the reply's celebration for a later island, unless one is already waiting. The first one
// wins: if a celebration for level 5 has not been taken yet, that for level 6 is dropped.
void PotSceneModel::KeepLevelUpEffect(const ::tree::TreeActionReply& reply) const
{
    // A reply that does not say how the levels changed crossed none.
    if (!reply.has_growth_info() || !reply.growth_info().has_changed_level_info() ||
        !reply.growth_info().has_level_up_effect() || PendingLevelUpEffect())
        return;
    // An effect without an NPC outfit is not kept. The code stored is that of the player logged
    // in, not of the tree's owner, since it is the player's level that rose.
    if (const auto& effect = reply.growth_info().level_up_effect(); effect.has_npc_coordinate())
        Global<PendingCelebration>() = {Share(effect), userModel.Account().Mycode()};
}

void PotSceneModel::SetTree(const ::tree::TreeActionReply& reply)
{
    // A reply without a tree leaves the current one in place, so observers are not handed an empty
    // tree.
    if (reply.has_tree_info())
        currentTree.SetValue(Share(reply.tree_info()));
}

void PotSceneModel::ApplyRewards(const ::tree::TreeActionReply& reply)
{
    // Adds what the reply grants to the local models, so that currency and items are up to date
    // without another request. Each part is optional, and a reply without rewards changes nothing.
    if (!reply.has_reward_info())
        return;
    ModelOperator& modelOperator = userModel.Operator();
    const auto& reward = reply.reward_info();
    // One positive amount is enough, and the other then goes along as 0: 50 and 0 still makes one
    // call.
    if (reward.gp() > 0 || reward.verera() > 0)
        modelOperator.AddCurrencyInLocal(reward.gp(), reward.verera(), 0);
    if (reward.has_fruits() && !reward.fruits().item_id().empty())
        modelOperator.UpsertItem(reward.fruits().item_id(), reward.fruits().qty(), IslandNotice::No);
    for (const auto& feed : reward.feed_list())
        modelOperator.UpsertItem(feed.item_id(), feed.qty(), IslandNotice::No);
    // Extra rewards lie on the island until they are picked up: the item book knows them, the stock stays as it was.
    // What a change ticket turns into is in the reward's own GP and dd already.
    for (const auto& extra : reward.extra_reward_list())
        modelOperator.UpsertItem(extra.item_id(), 0, IslandNotice::No);
}

// Reloads the island's creatures if feed, smell or toilet information of any of them, or the
// visitor's toilet information, is due. Amounts dropped before the reload are noted first and
// restored afterwards where the reload says zero.
Task<> PotSceneModel::UpdatePomletInfoIfNeeds()
{
    const DateTime now = TimeUtility::CurrentUtc();
    const auto& account = userModel.Account();
    const auto pomlets = account.IslandPomletPropertyList();
    bool due = std::ranges::any_of(pomlets, [&](const Ref<PomletProperty>& pomlet) {
        return IsDue(pomlet->FeedInfo().next_update_time(), now) ||
               IsDue(pomlet->SmellInfo().next_update_time(), now) ||
               IsDue(pomlet->ToiletInfo().next_update_time(), now);
    });
    const Ref<const ::pomlet::RunawayOtherPomletInfo> visitor = account.RunawayOtherPomletInfo();
    // The visitor is asked only when none of the island's own creatures is due, since one due time
    // is enough to reload everything.
    if (!due && visitor && visitor->has_toilet_info())
        due = IsDue(visitor->toilet_info().next_update_time(), now);
    if (!due)
        co_return;

    // The amounts are copied as plain numbers before the reload, so they still hold the old state
    // whatever the reload does to the property objects.
    std::map<std::string, int> droppedBefore;
    for (const Ref<PomletProperty>& pomlet : pomlets)
        droppedBefore[pomlet->PomletUid()] = pomlet->ToiletInfo().excreted_dd();
    // Zero stands for no visitor or no toilet information, and the check after the reload then
    // restores nothing.
    const int visitorDroppedBefore = visitor && visitor->has_toilet_info() ? visitor->toilet_info().excreted_dd() : 0;

    co_await userModel.Operator().LoadIslandPomletAsync();

    // The list is fetched again, because the one read before the reload may no longer be the
    // current one.
    for (const Ref<PomletProperty>& pomlet : account.IslandPomletPropertyList()) {
        const auto before = droppedBefore.find(pomlet->PomletUid());
        // Restores only a positive amount that came back as zero: 3 before and 0 now gives 3
        // again, 3 before and 5 now stays 5. A creature that was not there before the reload has
        // no entry and is skipped.
        if (before == droppedBefore.end() || before->second <= 0 || pomlet->ToiletInfo().excreted_dd() != 0)
            continue;
        ::pomlet::ToiletInfo kept = pomlet->ToiletInfo();
        kept.set_excreted_dd(before->second);
        pomlet->SetToiletInfo(kept);
    }
    const Ref<const ::pomlet::RunawayOtherPomletInfo> reloaded = account.RunawayOtherPomletInfo();
    if (reloaded && reloaded->has_toilet_info() && reloaded->toilet_info().excreted_dd() == 0 &&
        visitorDroppedBefore > 0) {
        ::pomlet::RunawayOtherPomletInfo kept = *reloaded;
        // The account hands the visitor out as const, so a copy is changed and given back through
        // the model operator.
        kept.mutable_toilet_info()->set_excreted_dd(visitorDroppedBefore);
        userModel.Operator().UpdateRunawayOtherPomlet(Share(std::move(kept)));
    }
}

} // namespace Verant::Pomlet
