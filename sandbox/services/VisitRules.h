#pragma once

#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/visit.pb.h"

#include <algorithm>

// The rules of one player's visit to another's island, which the visitor, tree and present calls share. Each visitor
// may water an island's tree once a game day, and a friend may harvest its fruit once a game day.
namespace Sandbox::VisitRules {

inline bool Befriends(const Player& player, const std::string& mycode)
{
    const auto& friends = player.State<stored::Friends>();
    return friends.everyone() || std::ranges::find(friends.mycodes(), mycode) != friends.mycodes().end();
}

/// Friendship goes both ways: either side's list is enough.
inline bool AreFriends(const Player& one, const Player& other)
{
    return one != other && (Befriends(one, other.Mycode()) || Befriends(other, one.Mycode()));
}

inline bool WateredToday(Call& call, const Player& owner, const std::string& visitor)
{
    const auto& days = owner.State<stored::Visits>().watered_day();
    const auto found = days.find(visitor);
    return found != days.end() && found->second == GameDay(call.Now());
}

inline bool HarvestedToday(Call& call, const Player& owner, const std::string& visitor)
{
    const auto& days = owner.State<stored::Visits>().harvested_day();
    const auto found = days.find(visitor);
    return found != days.end() && found->second == GameDay(call.Now());
}

/// The owner's tree as the visitor finds it: the owner's waterings and fruit, with what this visitor may do today.
inline ::tree::TreeInfo TreeSeenBy(Call& call, const Player& owner, const Player& visitor)
{
    ::tree::TreeInfo tree = IslandTree::Tree(owner);
    tree.set_exists_reward(false); // The owner's to collect.
    tree.set_waterable(tree.waterable() && tree.current_water() < tree.max_water() &&
                       !WateredToday(call, owner, visitor.Mycode()));
    if (tree.has_fruits_info())
        tree.mutable_fruits_info()->set_harvestable(tree.fruits_info().harvestable() && AreFriends(owner, visitor) &&
                                                    !HarvestedToday(call, owner, visitor.Mycode()));
    return tree;
}

/// Tells the player where the own runaway stays, while one does.
inline void FillRunaway(Call& call, ::pomlet::MyIslandPomletData& data)
{
    const auto& runaway = call.State<stored::Runaway>();
    if (runaway.pomlet_uid().empty())
        return;
    auto& info = *data.mutable_runaway_my_pomlet();
    info.set_pomlet_uid(runaway.pomlet_uid());
    info.set_mycode(runaway.host_mycode());
    if (const auto host =
            call.FindPlayer([&](const stored::Account& account) { return account.mycode() == runaway.host_mycode(); }))
        info.set_owner_name(host->State<stored::Profile>().hom_name());
}

} // namespace Sandbox::VisitRules
