#include "island/coordination.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/ItemUse.h"
#include "sandbox/services/PrivateListRules.h"
#include "wishlist/wishlist.client.h"

namespace Sandbox {

namespace {

/// Adds the id once; an item the owner keeps private is left out of what others see.
void Add(google::protobuf::RepeatedPtrField<std::string>& ids, const std::string& id, const stored::Lists& lists,
         bool others)
{
    if (id.empty() || (others && IsPrivate(lists, id)) || std::find(ids.begin(), ids.end(), id) != ids.end())
        return;
    *ids.Add() = id;
}

} // namespace

// What a player's avatar wears, what stands on their island and what their creatures wear.
SANDBOX_CALL(::wishlist::EquipList::List)
{
    const Player owner = ListOwner(call, request.mycode());
    const bool others = !(owner == call.Caller());
    const auto& lists = owner.State<stored::Lists>();
    for (const std::string& id : ItemUse::WornIds(owner))
        Add(*reply.mutable_item_list_hom(), id, lists, others);
    for (const auto& placed : owner.State<::island::IslandEquipItemInfo>().equip_items())
        Add(*reply.mutable_item_list_island(), placed.item_id(), lists, others);
    for (const ::pomlet::PomletInfo& pomlet : owner.State<stored::Creatures>().pomlets())
        for (const auto& worn : pomlet.wearing_items())
            Add(*reply.mutable_item_list_pomlet(), worn.id(), lists, others);
}

} // namespace Sandbox
