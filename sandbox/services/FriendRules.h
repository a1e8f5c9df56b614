#pragma once

#include "enum/friend_enum.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/VisitRules.h"

#include <algorithm>
#include <string>
#include <vector>

// The rules of friendship that the friend, request, block, tag and present calls share. A friendship goes both ways,
// and each side keeps its row with the time it began.
namespace Sandbox::FriendRules {

/// How many friends a player may have.
inline constexpr int FriendMax = 300;

/// When the player befriended that code; 0 when they are no friends.
inline std::int64_t Since(const Player& player, const std::string& mycode)
{
    const auto& since = player.State<stored::Friends>().since();
    const auto found = since.find(mycode);
    return found == since.end() ? 0 : found->second;
}

inline void AddRow(const Player& player, const std::string& mycode, std::int64_t now)
{
    auto& friends = player.State<stored::Friends>();
    if (std::ranges::find(friends.mycodes(), mycode) == friends.mycodes().end())
        friends.add_mycodes(mycode);
    friends.mutable_since()->try_emplace(mycode, now);
}

inline void RemoveRow(const Player& player, const std::string& mycode)
{
    auto& friends = player.State<stored::Friends>();
    auto& codes = *friends.mutable_mycodes();
    if (const auto found = std::ranges::find(codes, mycode); found != codes.end())
        codes.erase(found);
    friends.mutable_since()->erase(mycode);
    friends.mutable_tag_ids()->erase(mycode);
    friends.mutable_points()->erase(mycode);
}

/// The friend points that the player and that friend have earned together.
inline int Points(const Player& player, const std::string& mycode)
{
    const auto& points = player.State<stored::Friends>().points();
    const auto found = points.find(mycode);
    return found == points.end() ? 0 : found->second;
}

/// Makes the two friends on both sides.
inline void Befriend(const Player& one, const Player& other, std::int64_t now)
{
    if (one == other)
        return;
    AddRow(one, other.Mycode(), now);
    AddRow(other, one.Mycode(), now);
}

/// Ends the friendship on both sides.
inline void Unfriend(const Player& one, const Player& other)
{
    RemoveRow(one, other.Mycode());
    RemoveRow(other, one.Mycode());
}

/// The player's friends whose accounts are open, the oldest friendship first.
inline std::vector<Player> FriendsOf(Context& context, const Player& player)
{
    std::vector<Player> friends;
    for (const Player& other : context.Players())
        if (VisitRules::AreFriends(player, other))
            friends.push_back(other);
    std::ranges::stable_sort(friends, {}, [&](const Player& other) { return Since(player, other.Mycode()); });
    return friends;
}

} // namespace Sandbox::FriendRules
