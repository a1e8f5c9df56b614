#pragma once

#include "master/tree.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>

// The rules of the player's own tree, which the island's arrival call and the tree's calls share.
namespace Sandbox::IslandTree {

/// The waterings after which a tree bears fruit.
inline constexpr int MaxWater = 5;

/// The fruit of a tree, or empty when the sample world names none.
inline std::string FruitOf(Context& context, const std::string& treeId)
{
    const auto& trees = context.World<::master::TreeMasterList>("masters/trees").list();
    const auto found =
        std::find_if(trees.begin(), trees.end(), [&](const auto& row) { return row.tree_id() == treeId; });
    return found == trees.end() ? std::string() : found->fruit_id();
}

/// Adds a watering. The one that fills the tree makes it bear a new fruit, which its owner has not harvested yet.
inline void AddWater(Context& context, ::tree::TreeInfo& tree)
{
    tree.set_current_water(tree.current_water() + 1);
    if (tree.current_water() < tree.max_water())
        return;
    tree.set_waterable(false);
    tree.set_is_harvested(false);
    auto& fruits = *tree.mutable_fruits_info();
    fruits.set_item_id(FruitOf(context, tree.item_id()));
    fruits.set_harvestable(!fruits.item_id().empty());
}

/// A player's island, with the tree that the profile names planted on first use.
inline stored::Island& Island(const Player& player)
{
    auto& island = player.State<stored::Island>();
    const std::string& treeId = player.State<stored::Profile>().tree_item_id();
    auto& tree = *island.mutable_tree();
    if (tree.item_id() != treeId) {
        tree.Clear();
        tree.set_item_id(treeId);
        tree.set_max_water(MaxWater);
        tree.set_waterable(true);
    }
    // A fruit that hangs unharvested is never marked as harvested; saves from before the filling watering cleared
    // that mark still hold one that is, which its owner could not pick.
    if (tree.fruits_info().harvestable() && tree.is_harvested())
        tree.set_is_harvested(false);
    return island;
}

inline stored::Island& Island(Call& context)
{
    return Island(context.Caller());
}

inline ::tree::TreeInfo& Tree(const Player& player)
{
    return *Island(player).mutable_tree();
}

inline ::tree::TreeInfo& Tree(Call& context)
{
    return Tree(context.Caller());
}

/// Whether the owner has watered the own tree this game day: a tree takes one watering of its owner a day, as the
/// lesson tells, and its friends' waterings bring it the rest of the way to bearing.
inline bool WateredToday(Call& context)
{
    return Island(context).watered_day() == Today(context);
}

/// The own tree as the server tells its owner of it: one watered today takes no more of the owner's water.
inline ::tree::TreeInfo SeenByOwner(Call& context)
{
    ::tree::TreeInfo tree = Tree(context);
    tree.set_waterable(tree.waterable() && !WateredToday(context));
    return tree;
}

} // namespace Sandbox::IslandTree
