#pragma once

#include "app/Prelude.h"
#include "engine/reactive/ReactiveProperty.h"

namespace myisland {
class MyIslandReply;
}
namespace tree {
class TreeActionReply;
class TreeInfo;
} // namespace tree

namespace Verant::Pomlet {

class INetworkHandler;
class IUserModel;

/// The server's state of an island: what the arrival call brought, and the tree, which every tree action and reload
/// replaces. It hands the gains of a tree action to the user model. On a visited island it acts on the owner's tree.
class PotSceneModel final : public Object {
public:
    /// The player's own island.
    PotSceneModel(INetworkHandler& network, IUserModel& userModel);
    /// Another player's island, with its tree as the visit found it.
    PotSceneModel(INetworkHandler& network, IUserModel& userModel, std::string ownerMycode,
                  const ::tree::TreeInfo& treeInfo);

    /// Fetches the island in one call and gives its creatures to the user model; false when the call failed.
    Task<bool> InitializeAsync();
    /// Fetches the tree again; the old state stays when the call fails.
    Task<> UpdateTreeStatusAsync();
    /// Null when the call failed; the pipeline has told the player why.
    Task<Ref<const ::tree::TreeActionReply>> WateringAsync();
    Task<Ref<const ::tree::TreeActionReply>> HarvestAsync();

    /// Null before the first load.
    const ReactiveProperty<Ref<const ::tree::TreeInfo>>& CurrentTree() const { return currentTree; }
    Ref<const ::myisland::MyIslandReply> Island() const { return island; }
    /// Whether the tree bears fruit that the player may pick now, or takes the player's water now.
    bool IsHarvestable() const;
    bool IsWaterable() const;

private:
    void ApplyTreeReply(const ::tree::TreeActionReply& reply);

    INetworkHandler& network;
    IUserModel& userModel;
    /// Empty on the player's own island.
    std::string ownerMycode;
    Ref<const ::myisland::MyIslandReply> island;
    ReactiveProperty<Ref<const ::tree::TreeInfo>> currentTree;
};

} // namespace Verant::Pomlet
