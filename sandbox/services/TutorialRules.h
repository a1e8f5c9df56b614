#pragma once

#include "enum/tutorial_enum.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>

// How the server follows a player through the first-run tutorial. The server keeps its own coarse step and raises it
// as the player acts; the client only ever sends the end. Players who are done with the tutorial meet none of this.
namespace Sandbox::TutorialRules {

/// The insect that the tutorial's own watering startles out of the tree, as the lesson's balloons tell of it: a food
/// for the creature's first meal from the island.
inline constexpr const char* TreeFood = "8000-1-010-FO";
/// The tutorial's watering drops one coin for each GP, and the lesson shows no more than ten.
inline constexpr int TreeGp = 10;

inline bool InTutorial(const Player& player)
{
    return player.State<stored::Profile>().tutorial_step() < ::tutorial_enum::TUTORIAL_COMPLETE;
}

/// Whether the player is in the tutorial and has not yet reached `step`.
inline bool Before(const Player& player, ::tutorial_enum::TutorialStep step)
{
    return InTutorial(player) && player.State<stored::Profile>().tutorial_step() < step;
}

/// Raises the server's step to `step` while the tutorial runs; it never goes back.
inline void Reach(const Player& player, ::tutorial_enum::TutorialStep step)
{
    if (!InTutorial(player))
        return;
    auto& profile = player.State<stored::Profile>();
    profile.set_tutorial_step(std::max(profile.tutorial_step(), static_cast<int>(step)));
}

/// After the player's first watering on another island, their own tree bears: the lesson that follows harvests it.
inline void RipenHomeTree(Context& context, const Player& player)
{
    auto& tree = IslandTree::Tree(player);
    tree.set_waterable(false);
    tree.set_is_harvested(false);
    tree.set_current_water(tree.max_water());
    auto& fruits = *tree.mutable_fruits_info();
    fruits.set_item_id(IslandTree::FruitOf(context, tree.item_id()));
    fruits.set_harvestable(!fruits.item_id().empty());
}

} // namespace Sandbox::TutorialRules
