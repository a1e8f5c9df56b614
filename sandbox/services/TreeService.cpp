#include "sandbox/Service.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PlayerRules.h"
#include "tree/tree.client.h"

namespace Sandbox {

namespace {

/// What a watering of one's own tree gives.
constexpr int WaterGp = 12;
constexpr int WaterExp = 5;
constexpr int HarvestExp = 10;
constexpr const char* GpItemId = "9100-0-001-CU";

const ::master::HpSetting::ConsumeSetting& Costs(Context& call)
{
    return call.World<::master::ClientSettingMstReply>("masters/settings").hp_setting().consume_setting();
}

/// Adds experience to the player's level, level by level, and tells the change.
void GainExp(Context& call, stored::Profile& profile, int exp, ::levelup::GrowthInfo& growth)
{
    auto& changed = *growth.mutable_changed_level_info();
    *changed.mutable_before_info() = profile.level();
    auto& level = *profile.mutable_level();
    level.set_exp(level.exp() + exp);
    while (level.need_exp() > 0 && level.exp() >= level.need_exp()) {
        level.set_exp(level.exp() - level.need_exp());
        level.set_level(level.level() + 1);
        level.set_need_exp(level.need_exp() + 50);
        profile.set_hp(profile.max_hp()); // A new level fills the Diz Power.
        profile.set_hp_counted_at(call.Now());
    }
    *changed.mutable_current_info() = level;
}

void Spend(Call& call, stored::Profile& profile, int cost)
{
    if (!SpendHp(call, profile, cost))
        throw Refusal("HpShortage", "{{Diz Powerが足りません|Not enough Diz Power.|Diz Power不足}}");
}

} // namespace

SANDBOX_CALL(::tree::Tree::GetTreeInfo)
{
    *reply.mutable_tree_info() = IslandTree::Tree(call);
}

SANDBOX_CALL(::tree::Tree::WaterV2)
{
    Require(request.mycode().empty() || request.mycode() == call.Caller().Mycode());
    auto& tree = IslandTree::Tree(call);
    if (!tree.waterable() || tree.current_water() >= tree.max_water())
        throw Refusal("TreeFull", "{{もうお水はいりません|The tree needs no more water.|樹木不需要再澆水了}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).water());

    tree.set_current_water(tree.current_water() + 1);
    if (tree.current_water() >= tree.max_water()) {
        tree.set_waterable(false);
        auto& fruits = *tree.mutable_fruits_info();
        fruits.set_item_id(IslandTree::FruitOf(call, tree.item_id()));
        fruits.set_harvestable(!fruits.item_id().empty());
    }
    auto& reward = *reply.mutable_reward_info();
    reward.set_gp(WaterGp);
    reward.set_exp(WaterExp);
    GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), GpItemId, WaterGp);
    GainExp(call, profile, WaterExp, *reply.mutable_growth_info());
    FillHpInfo(call, profile, *reply.mutable_growth_info()->mutable_hp_info());
    *reply.mutable_tree_info() = tree;
}

SANDBOX_CALL(::tree::Tree::HarvestV2)
{
    Require(request.mycode().empty() || request.mycode() == call.Caller().Mycode());
    auto& tree = IslandTree::Tree(call);
    if (!tree.has_fruits_info() || !tree.fruits_info().harvestable())
        throw Refusal("NoFruit", "{{まだ実がなっていません|The tree bears no fruit yet.|樹上還沒有果實}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).water_harvest());

    auto& reward = *reply.mutable_reward_info();
    reward.mutable_fruits()->set_item_id(tree.fruits_info().item_id());
    reward.mutable_fruits()->set_qty(1);
    reward.set_exp(HarvestExp);
    GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), tree.fruits_info().item_id(), 1);
    GainExp(call, profile, HarvestExp, *reply.mutable_growth_info());
    FillHpInfo(call, profile, *reply.mutable_growth_info()->mutable_hp_info());

    tree.clear_fruits_info();
    tree.set_current_water(0);
    tree.set_waterable(true);
    tree.set_is_harvested(true);
    *reply.mutable_tree_info() = tree;
}

SANDBOX_CALL(::tree::Tree::ReceiveReward)
{
    // Rewards that friends leave at the tree are not kept here; the tree has none to give.
    auto& tree = IslandTree::Tree(call);
    tree.set_exists_reward(false);
    *reply.mutable_tree_info() = tree;
}

} // namespace Sandbox
