/*
 * Fetches the island and its tree from the server and keeps the last state received, from which
 * the questions about watering and harvesting are answered without a call. Both tree actions run
 * the same way: send the request, and on success pass the reply through one shared step that
 * updates the player's account and then the tree. A failed call changes nothing here; the caller
 * learns of it from a false or null result, except in the plain tree refresh, which keeps the old
 * state silently.
 */
#include "app/home/PotSceneModel.h"

#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Shared.h"
#include "myisland/myisland.client.h"
#include "tree/tree.client.h"

namespace Verant::Pomlet {

PotSceneModel::PotSceneModel(INetworkHandler& network, IUserModel& userModel) : network(network), userModel(userModel)
{}

// Starts with a tree that the caller already has, so the harvest and water checks can answer
// before any fetch.
PotSceneModel::PotSceneModel(INetworkHandler& network, IUserModel& userModel, std::string ownerMycode,
                             const ::tree::TreeInfo& treeInfo)
    : network(network), userModel(userModel), ownerMycode(std::move(ownerMycode))
{
    currentTree.SetValue(Share(treeInfo));
}

// False also while no tree is known yet, since the state is null until a first one is set.
bool PotSceneModel::IsHarvestable() const
{
    const auto& state = currentTree.Value();
    return state && state->has_fruits_info() && state->fruits_info().harvestable();
}

bool PotSceneModel::IsWaterable() const
{
    const auto& state = currentTree.Value();
    return state && state->waterable();
}

Task<bool> PotSceneModel::InitializeAsync()
{
    const auto result = co_await network.AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::myisland::MyIslandClient(invoker).GetMyIsland({}); });
    if (result.Error)
        co_return false;
    island = result.Result;
    // Runs only after a successful reply; the creatures are handed over even when the reply
    // carries no tree.
    userModel.Operator().UpdateMyIslandPomlet(island->my_island_pomlet());
    // Absent is not empty: a reply without the tree keeps what is known.
    if (island->has_tree_info() && island->tree_info().has_tree_info())
        currentTree.SetValue(Share(island->tree_info().tree_info()));
    co_return true;
}

Task<> PotSceneModel::UpdateTreeStatusAsync()
{
    const auto result = co_await network.AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::tree::TreeClient(invoker).GetTreeInfo({}); });
    if (!result.Error && result.Result->has_tree_info())
        currentTree.SetValue(Share(result.Result->tree_info()));
}

Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::WateringAsync()
{
    ::common::MycodeRequest request;
    request.set_mycode(ownerMycode);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::tree::TreeClient(invoker).WaterV2(request); });
    if (result.Error)
        co_return nullptr;
    // Applied before returning, so the caller must not apply the reply's rewards to the account
    // again.
    ApplyTreeReply(*result.Result);
    co_return result.Result;
}

Task<Ref<const ::tree::TreeActionReply>> PotSceneModel::HarvestAsync()
{
    ::common::MycodeRequest request;
    request.set_mycode(ownerMycode);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::tree::TreeClient(invoker).HarvestV2(request); });
    if (result.Error)
        co_return nullptr;
    ApplyTreeReply(*result.Result);
    co_return result.Result;
}

// Each part of the reply is optional and handled alone: with gp 30, no fruit, two feeds and no
// tree, it adds 30, upserts twice and leaves the tree as it was.
void PotSceneModel::ApplyTreeReply(const ::tree::TreeActionReply& reply)
{
    ModelOperator& modelOperator = userModel.Operator();
    if (reply.has_growth_info()) {
        const auto& growth = reply.growth_info();
        // An unset protobuf message reads as a default one, so without both checks a reply lacking
        // the level would overwrite it with defaults.
        if (growth.has_changed_level_info() && growth.changed_level_info().has_current_info())
            modelOperator.UpdateLevel(growth.changed_level_info().current_info());
        if (growth.has_hp_info())
            modelOperator.UpdateHp(growth.hp_info(), false);
    }
    if (reply.has_reward_info()) {
        const auto& reward = reply.reward_info();
        if (reward.gp() > 0)
            modelOperator.AddCurrencyInLocal(reward.gp(), 0, 0);
        if (reward.has_fruits() && !reward.fruits().item_id().empty())
            modelOperator.UpsertItem(reward.fruits().item_id(), reward.fruits().qty(), IslandNotice::No);
        for (const auto& feed : reward.feed_list())
            modelOperator.UpsertItem(feed.item_id(), feed.qty(), IslandNotice::No);
    }
    // Comes last, so the account already has this reply's level and rewards when the tree changes.
    if (reply.has_tree_info())
        currentTree.SetValue(Share(reply.tree_info()));
}

} // namespace Verant::Pomlet
