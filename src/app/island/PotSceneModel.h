#pragma once

#include "app/Prelude.h"
#include "engine/reactive/ReactiveProperty.h"

#include <string>

namespace levelup {
class LevelUpEffect;
}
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
/// replaces. The tree actions act on the tree of the island's owner; their gains go to the player's user model.
class PotSceneModel final : public Object {
public:
    /// The player's own island.
    PotSceneModel(INetworkHandler& network, IUserModel& userModel);
    /// Another player's island, with its tree as the visit found it; the actions water and harvest the owner's tree.
    PotSceneModel(INetworkHandler& network, IUserModel& userModel, std::string ownerMycode,
                  const ::tree::TreeInfo& treeInfo);

    /// Fetches the player's own island in one call and gives its creatures to the user model; false when the call
    /// failed, and then nothing of it is kept.
    Task<bool> InitializeAsync();
    /// Fetches the tree again; the old state stays when the call fails.
    Task<> UpdateTreeStatusAsync();
    /// Null when the call failed; the pipeline has told the player why. A reply without the player's levels fails the
    /// task before anything changes.
    Task<Ref<const ::tree::TreeActionReply>> WateringAsync();
    Task<Ref<const ::tree::TreeActionReply>> HarvestAsync();
    /// Whether the server itself refused the last watering or harvest, in its own words.
    bool LastActionRefused() const { return lastActionRefused; }
    /// Collects the sparkle reward on the tree; the player's level and Diz Power stay as they are.
    Task<Ref<const ::tree::TreeActionReply>> GetVozovoAsync();
    /// Reloads the island's creatures once one of their care timers has run out. A creature's dropped dd never falls
    /// to 0 through the reload: it is still lying on the island.
    Task<> UpdatePomletInfoIfNeeds();

    /// Null before the first load.
    const ReactiveProperty<Ref<const ::tree::TreeInfo>>& CurrentTree() const { return currentTree; }
    Ref<const ::myisland::MyIslandReply> Island() const { return island; }
    /// Whether the tree bears fruit that the player may pick now, or takes the player's water now.
    bool IsHarvestable() const;
    bool IsWaterable() const;

    /// The celebration of a level milestone that a tree action brought and that has not played yet, or none. A later
    /// action leaves one that waits as it is; only one with a visitor's outfit is kept.
    static Ref<const ::levelup::LevelUpEffect> PendingLevelUpEffect();
    /// The waiting celebration, which waits no more.
    static Ref<const ::levelup::LevelUpEffect> TakeLevelUpEffect();
    /// Forgets a celebration that waits for another player than this one, as after a sign-out.
    static void ForgetLevelUpEffectOfOthers(const std::string& mycode);

private:
    Task<Ref<const ::tree::TreeActionReply>> GrowTree(bool harvest);
    void ApplyRewards(const ::tree::TreeActionReply& reply);
    void SetTree(const ::tree::TreeActionReply& reply);
    /// Keeps the reply's celebration unless one waits already.
    void KeepLevelUpEffect(const ::tree::TreeActionReply& reply) const;

    INetworkHandler& network;
    IUserModel& userModel;
    /// Empty on the player's own island.
    std::string ownerMycode;
    Ref<const ::myisland::MyIslandReply> island;
    ReactiveProperty<Ref<const ::tree::TreeInfo>> currentTree;
    bool lastActionRefused = false;
};

} // namespace Verant::Pomlet
