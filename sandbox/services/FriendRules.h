#pragma once

#include "enum/friend_enum.pb.h"
#include "friend/friend.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/friend.pb.h"

#include <algorithm>
#include <functional>
#include <optional>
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

/// Notes the account under its code, as every account is when it is set up.
inline void Index(Context& context, const Player& player)
{
    (*context.Shared<stored::MycodeIndex>().mutable_mids())[player.Mycode()] = player.Mid();
}

/// The account of a code, a closed one too, found by the index without reading any other account; none for a code
/// that no one has. For what shows where a player who left once stood: a history, a favourite, a profile.
inline std::optional<Player> AnyByMycode(Context& context, const std::string& mycode)
{
    const auto& mids = context.Shared<stored::MycodeIndex>().mids();
    if (const auto found = mids.find(mycode); found != mids.end())
        return Player(context, found->second);
    return context.FindPlayer([&](const stored::Account& account) { return account.mycode() == mycode; });
}

/// The open account of a code: a player who left the game is no one to ask, befriend, give to or follow. Closing an
/// account ends its friendships and requests, so the friends a list names are open ones.
inline std::optional<Player> ByMycode(Context& context, const std::string& mycode)
{
    auto player = AnyByMycode(context, mycode);
    if (player && player->Account().closed())
        return std::nullopt;
    return player;
}

/// The codes of the player's friends, the oldest friendship first. Each side of a friendship keeps its own row, so
/// the player's own list is the whole of it, and reading it reads no other account.
inline std::vector<std::string> FriendCodes(const Player& player)
{
    const auto& friends = player.State<stored::Friends>();
    const auto& since = friends.since();
    std::vector<std::string> codes(friends.mycodes().begin(), friends.mycodes().end());
    std::ranges::stable_sort(codes, {}, [&](const std::string& code) {
        const auto found = since.find(code);
        return found == since.end() ? 0 : found->second;
    });
    return codes;
}

/// The player's friends, the oldest friendship first.
inline std::vector<Player> FriendsOf(Context& context, const Player& player)
{
    std::vector<Player> friends;
    for (const std::string& code : FriendCodes(player))
        if (const auto other = ByMycode(context, code))
            friends.push_back(*other);
    return friends;
}

/// Removes the row of that code from a list of requests; tells whether there was one.
inline bool DropRequest(google::protobuf::RepeatedPtrField<stored::FriendRequest>& requests, const std::string& mycode)
{
    const auto found = std::ranges::find(requests, mycode, &stored::FriendRequest::mycode);
    if (found == requests.end())
        return false;
    requests.erase(found);
    return true;
}

/// Ends the open requests between the two, whichever of them sent them, on both sides.
inline void DropRequests(const Player& one, const Player& other)
{
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
        DropRequest(*from.State<stored::FriendRequests>().mutable_sent(), to.Mycode());
        DropRequest(*to.State<stored::FriendRequests>().mutable_incoming(), from.Mycode());
    }
}

/// How many GP presents wait for the player to receive them, from senders who still play.
inline int WaitingPresents(Context& context, const Player& player)
{
    return static_cast<int>(std::ranges::count_if(
        player.State<stored::CoinPresents>().presents(), [&](const stored::CoinPresents::Present& present) {
            return !present.received() && ByMycode(context, present.from_mycode()).has_value();
        }));
}

/// Ends every friendship of an account that closes, on both sides.
inline void UnfriendAll(Context& context, const Player& player)
{
    for (const std::string& code : FriendCodes(player))
        if (const auto other = ByMycode(context, code))
            RemoveRow(*other, player.Mycode());
    player.State<stored::Friends>().Clear();
    auto& requests = player.State<stored::FriendRequests>();
    std::vector<std::string> others;
    for (const auto* side : {&requests.sent(), &requests.incoming()})
        for (const stored::FriendRequest& request : *side)
            others.push_back(request.mycode());
    for (const std::string& code : others)
        if (const auto other = ByMycode(context, code))
            DropRequests(player, *other);
    requests.Clear();
}

/// One page of a list of friends, and the offset of the next page: negative after the last.
struct FriendPage {
    std::vector<Player> players;
    std::vector<::friend_::FriendInfo> infos;
    int nextOffset = -1;
};

/// The caller's friends that `admit` lets in and that the request's search and filters find, in the request's order,
/// as the friend list shows them.
FriendPage ListFriends(Call& call, const ::friend_::FriendListParam& request,
                       const std::function<bool(const Player&)>& admit);

} // namespace Sandbox::FriendRules
