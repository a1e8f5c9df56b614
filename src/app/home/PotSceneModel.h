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

/// The server's state of the player's own island: what the arrival call brought, and the tree, which every tree action
/// and reload replaces. It hands the gains of a tree action to the user model.
class PotSceneModel final : public Object {
public:
    PotSceneModel(INetworkHandler& network, IUserModel& userModel);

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

private:
    void ApplyTreeReply(const ::tree::TreeActionReply& reply);

    INetworkHandler& network;
    IUserModel& userModel;
    Ref<const ::myisland::MyIslandReply> island;
    ReactiveProperty<Ref<const ::tree::TreeInfo>> currentTree;
};

} // namespace Verant::Pomlet
