#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class ExtraRewardHandler;
class Food;
class ILayerHandler;
class IUserModel;
class ItemMasterRepository;
class MasterHandler;
class PotDropChangeTicketObject;

/// Scatters what a tree's reward brings over an island: the food, the change tickets and the GP coins, each springing
/// from the tree. A food or ticket that has landed is handed on, to lie there until a tap picks it up.
///
///     TreeRewardDrops drops{.parent = island, .treePosition = TreeRewardDrops::TreePositionOn(*island, tree),
///                           .items = &items};
///     TreeRewardDrops::DropFoods(drops, feedIds, token).Forget();
struct TreeRewardDrops {
    /// The drops' parent. Their falls are measured in the island's own space, where the tree stands at the origin
    /// and a food lands by its foot, so the parent is best the island's root.
    Ref<Node> parent;
    /// The tree's position in the parent's space.
    Vec3 treePosition{};
    /// Must outlive the drops.
    const ItemMasterRepository* items = nullptr;
    /// Whether a food falls with its animation or simply appears where it lands.
    bool animateFood = true;
    /// A plump food drops on the player's own island; on someone else's it goes straight to the stock.
    bool plumpFoodDrops = true;
    Callback<void(Ref<Food>)> onFoodLanded;
    Callback<void(Ref<PotDropChangeTicketObject>)> onTicketLanded;

    /// The tree's position in the island's own space, where its drops fall and land by its foot.
    static Vec3 TreePositionOn(const Node& island, const Node& tree);
    /// The items of `itemIds` that drop as foods, in order.
    static std::vector<std::string> FoodsToDrop(const TreeRewardDrops& drops, const std::vector<std::string>& itemIds);
    /// Only foods drop, one after another; other items are passed over.
    static Task<> DropFoods(TreeRewardDrops drops, std::vector<std::string> itemIds, CancellationToken token);
    /// The ids are read two at a time: the ticket, then what it turns into. A last one without a partner shows the
    /// ticket's own picture.
    static void DropChangeTickets(const TreeRewardDrops& drops, const std::vector<std::string>& itemIds,
                                  CancellationToken token);
    /// A coin for each GP, at most ten, three frames apart.
    static Task<> DropCoins(TreeRewardDrops drops, int gp, CancellationToken token);
};

/// Picks up the first dropped food, or else the first change ticket, that the point touches; false when it touches
/// none. A ticket tells on the way what the extra rewards brought.
bool PickUpDropAt(std::vector<Ref<Food>>& foods, std::vector<Ref<PotDropChangeTicketObject>>& tickets,
                  const Engine::Camera& camera, Vec2 screen, ExtraRewardHandler* extraRewards);
/// Picks up everything that still lies on the island, as when the player leaves it; both lists are emptied.
void PickUpAllDrops(std::vector<Ref<Food>>& foods, std::vector<Ref<PotDropChangeTicketObject>>& tickets);

/// After the player's level rose: the Diz's new tricks of that level, if any, and the level's reward in the present
/// box.
void ShowLevelUpNotices(ILayerHandler& layers, IUserModel& user, const MasterHandler& master);

} // namespace Verant::Pomlet
