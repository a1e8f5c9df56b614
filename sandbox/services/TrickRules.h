#pragma once

#include "master/trick_master.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Player.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>
#include <string>

namespace Sandbox {

/// Teaches the player every trick that the level table places above `fromLevel` and up to `toLevel`, that they do not
/// know yet. Tricks learnt by levelling up are marked new for the trick list; those an account starts with are not.
inline void LearnLevelTricks(Context& context, Player player, int fromLevel, int toLevel, bool markNew)
{
    auto& learnt = player.State<::zodovodi::GetUserZodovodiListReply>();
    for (const auto& row :
         context.World<::master::GetMstZodovodiLevelListReply>("masters/trick-levels").mst_zodovodi_level_list()) {
        if (row.hom_level() <= fromLevel || row.hom_level() > toLevel)
            continue;
        const auto& known = learnt.zodovodi_list();
        if (std::ranges::find(known, row.mst_zodovodi_level_id(),
                              &::zodovodi::UserZodovodiEntry::mst_zodovodi_spell_id) != known.end())
            continue;
        learnt.add_zodovodi_list()->set_mst_zodovodi_spell_id(row.mst_zodovodi_level_id());
        if (markNew)
            learnt.add_new_mst_zodovodi_spell_id_list(row.mst_zodovodi_level_id());
    }
}

/// An item that teaches a trick is learnt rather than held: the player knows its spell from then on, once. False for an
/// item that teaches none.
inline bool LearnTrick(Call& call, const std::string& itemId)
{
    const auto& items =
        call.World<::master::GetMstZodovodiItemListReply>("masters/trick-items").mst_zodovodi_item_list();
    const auto item = std::ranges::find(items, itemId, &::master::MstZodovodiItem::mst_zodovodi_item_id);
    if (item == items.end())
        return false;
    auto& learnt = call.State<::zodovodi::GetUserZodovodiListReply>();
    const auto& known = learnt.zodovodi_list();
    if (std::ranges::find(known, item->spell_id(), &::zodovodi::UserZodovodiEntry::mst_zodovodi_spell_id) ==
        known.end()) {
        learnt.add_zodovodi_list()->set_mst_zodovodi_spell_id(item->spell_id());
        learnt.add_new_mst_zodovodi_spell_id_list(item->spell_id());
    }
    return true;
}

} // namespace Sandbox
