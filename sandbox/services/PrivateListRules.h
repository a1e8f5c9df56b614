#pragma once

#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>

namespace Sandbox {

/// Whose lists a request names: the caller's own when it names nobody. A block is the blocker's word that nothing of
/// theirs reaches the player they block, so to that player the blocker's lists are no one's to be found, as their
/// profile, island and shop are.
inline Player ListOwner(Call& call, const std::string& mycode)
{
    if (mycode.empty())
        return call.Caller();
    const Player owner = call.PlayerByMycode(mycode);
    if (BlockRules::Blocks(owner, call.Caller().Mycode()))
        throw BlockRules::Unreachable();
    return owner;
}

/// Whether the player keeps the item off the lists that others see.
inline bool IsPrivate(const stored::Lists& lists, const std::string& itemId)
{
    return FindRow(lists.hidden(), &::wishlist::WishItemInfo::item_id, itemId) != nullptr;
}

/// Keeps a copy out of the player's list of duplicates that others see.
inline void Hide(stored::Lists& lists, ::item::UserItem& item, std::int64_t now)
{
    item.set_is_hidden(true);
    if (FindRow(lists.hidden(), &::wishlist::WishItemInfo::item_id, item.id()))
        return;
    auto& hidden = *lists.add_hidden();
    hidden.set_item_id(item.id());
    hidden.set_add_at(now);
}

/// Shows the copy in the list of duplicates again.
inline void Show(stored::Lists& lists, ::item::UserItem& item)
{
    item.set_is_hidden(false);
    auto& hidden = *lists.mutable_hidden();
    hidden.erase(
        std::remove_if(hidden.begin(), hidden.end(), [&](const auto& entry) { return entry.item_id() == item.id(); }),
        hidden.end());
}

} // namespace Sandbox
