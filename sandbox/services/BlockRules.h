#pragma once

#include "sandbox/frame/Player.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/state/friend.pb.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

// The one rule of a block (docs/sandbox.md, "Blocks"): a block, either way, keeps the two players apart wherever the
// game lets two players meet. Every call of a signed-in player whose request names another player by code meets it
// before its handler runs (`BlocksApart` in BlockRules.cpp): such a request is refused, unless the call is one of those
// listed there that take the block into account themselves. What reaches another player by other means (a trade by its
// id, a comment by its number, a seat in a room) asks these functions itself.
namespace Sandbox::BlockRules {

/// Whether `blocker` has blocked the player of that code.
inline bool Blocks(const Player& blocker, std::string_view mycode)
{
    const auto& codes = blocker.State<stored::Blocks>().mycodes();
    return std::ranges::find(codes, mycode) != codes.end();
}

/// Whether either of the two has blocked the other: then the two are kept apart.
inline bool Apart(const Player& one, const Player& other)
{
    return Blocks(one, other.Mycode()) || Blocks(other, one.Mycode());
}

/// The refusal of what a block keeps from a player who is blocked. The block is the blocker's word, of which the
/// blocked player is not told: to them the blocker is nobody to be found, in these words whatever the call.
inline Refusal Unreachable(std::string code = "UserNotFound")
{
    return {std::move(code), "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}"};
}

/// The refusal of what a block keeps from the blocker, who knows of it.
inline Refusal Blocking(std::string code = "BlockingUser")
{
    return {std::move(code), "{{ブロックしているプレイヤーです|You have blocked this player.|這是你封鎖的玩家}}"};
}

/// The calls, or the services and packages ending in "/" or ".", that meet a block in a way of their own and are let
/// through to their handlers however their requests name a player.
std::span<const std::string_view> CallsWithWaysOfTheirOwn();

/// Refuses the caller anything of the other player while a block stands between them, in the words of the caller's
/// side of it.
inline void RequireNotApart(const Player& caller, const Player& other)
{
    if (Blocks(other, caller.Mycode()))
        throw Unreachable();
    if (Blocks(caller, other.Mycode()))
        throw Blocking();
}

} // namespace Sandbox::BlockRules
