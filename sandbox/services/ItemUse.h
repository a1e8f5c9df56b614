#pragma once

// What of a player's belongings is in use: worn by the avatar or a creature, or placed on the island. A piece in use
// stays with its player, so that nothing is ever placed or worn more often than it is held.

#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace Sandbox::ItemUse {

/// The ids of what the player's avatar wears, slot by slot, then the layered lists.
inline std::vector<std::string> WornIds(const Player& player)
{
    std::vector<std::string> ids;
    const auto& wearing = player.State<::fashion::CoordinateBundle>().hom().wearing();
    for (const auto* slot : {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(), &wearing.mouth(),
                             &wearing.cheek(), &wearing.front_hair(), &wearing.back_hair(), &wearing.tops(),
                             &wearing.bottoms(), &wearing.onepiece(), &wearing.shoes()})
        if (!slot->id().empty())
            ids.push_back(slot->id());
    for (const auto* list :
         {&wearing.inners(), &wearing.outers(), &wearing.accessories(), &wearing.skins(), &wearing.hair_accessories()})
        for (const ::fashion::WearingItem& worn : *list)
            ids.push_back(worn.id());
    return ids;
}

/// The ids of what the player's creatures wear and what stands on the island, a copy each.
inline std::vector<std::string> WornByCreaturesOrPlacedIds(const Player& player)
{
    std::vector<std::string> ids;
    for (const ::pomlet::PomletInfo& pomlet : player.State<stored::Creatures>().pomlets())
        for (const auto& piece : pomlet.wearing_items())
            ids.push_back(piece.id());
    for (const auto& placed : player.State<::island::IslandEquipItemInfo>().equip_items())
        ids.push_back(placed.item_id());
    return ids;
}

/// How many copies of an item the player wears, has a creature wear or has placed on the island. A hair set is worn
/// as its parts, so it is in use as often as its most worn part.
inline int InUse(Context& context, const Player& player, const std::string& itemId)
{
    const std::vector<std::string> worn = WornIds(player);
    int count = static_cast<int>(std::ranges::count(worn, itemId));
    if (const auto* row = ItemRow(context, itemId))
        for (const std::string& part : row->set_item_ids())
            count = std::max(count, static_cast<int>(std::ranges::count(worn, part)));
    return count + static_cast<int>(std::ranges::count(WornByCreaturesOrPlacedIds(player), itemId));
}

/// The first item that the player places or wears more often than they hold it; empty when there is none. Only what
/// is worn or placed, and a set worn as its parts, can be in use at all.
inline std::string Overused(Context& context, const Player& player)
{
    std::vector<std::string> ids = WornIds(player);
    std::ranges::copy(WornByCreaturesOrPlacedIds(player), std::back_inserter(ids));
    const std::set<std::string> used(ids.begin(), ids.end());
    for (const auto& item : player.State<stored::Inventory>().items()) {
        const auto* row = ItemRow(context, item.id());
        if ((used.contains(item.id()) || (row && !row->set_item_ids().empty())) &&
            InUse(context, player, item.id()) > item.stock())
            return item.id();
    }
    return {};
}

/// How many pieces of a held item may leave the player: every piece but those in use, and never the last one.
inline int Spare(Context& context, const Player& player, const ::item::UserItem& held)
{
    return std::max(0, static_cast<int>(held.stock()) - std::max(1, InUse(context, player, held.id())));
}

/// The refusal of giving away a piece that is in use.
inline Refusal InUseRefusal()
{
    return Refusal("ItemInUse",
                   "{{このアイテムは使用中のため贈ることは出来ません|That item is in use and can't be given.|"
                   "這個道具正在使用中，無法贈送}}");
}

} // namespace Sandbox::ItemUse
