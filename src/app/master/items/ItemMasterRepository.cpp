/*
 * Answers questions about items from rows keyed by item id, and keeps a second map from a part to
 * its set. Both are filled from the same reply and are cleared together.
 */
#include "app/master/items/ItemMasterRepository.h"

#include "master/item_master.client.h"

namespace Verant::Pomlet {

::item_enum::ItemCategory ItemMasterRepository::GetCategory(std::string_view itemId) const
{
    const auto row = GetOrDefault(itemId);
    return row ? row->category() : ::item_enum::item_category_none;
}

bool ItemMasterRepository::IsAccessoryBack(std::string_view itemId) const
{
    const auto row = GetOrDefault(itemId);
    return row && row->type() == ::item_type_enum::ACCESSORY_BACK;
}

std::function<bool(const std::string&)> ItemMasterRepository::AccessoryBackTest() const
{
    // The returned function holds a bare pointer to this repository, so it must not be called
    // after the repository is gone.
    return [items = this](const std::string& itemId) { return items->IsAccessoryBack(itemId); };
}

Ref<const ::master::ClientItemMst> ItemMasterRepository::SetItemGetOrDefault(std::string_view itemId) const
{
    const auto found = setItemIdCache.find(itemId);
    // Two lookups are made, part to set id and then set id to row, and a miss in either gives an
    // empty result.
    return found == setItemIdCache.end() ? nullptr : GetOrDefault(found->second);
}

MasterRows<::master::ClientItemMst> ItemMasterRepository::GetCategories(::item_enum::ItemCategory category) const
{
    MasterRows<::master::ClientItemMst> matching;
    for (const auto& row : rows) {
        if (row->category() == category)
            matching.push_back(row);
    }
    return matching;
}

void ItemMasterRepository::UpdateMaster(const Ref<const ::master::ClientItemMstReply>& reply)
{
    if (!TakeVersion(reply->checksum()))
        return;
    Fill(PartsOf(reply, reply->item_list()), &::master::ClientItemMst::id);
    // The rows' own texts outlive the map, since every row keeps the whole reply.
    for (const ::master::ClientItemMst& set : reply->item_list()) {
        // A part listed by two sets leads to the later one: if S1 and then S2 list P, P gives S2.
        for (const std::string& member : set.set_item_ids())
            setItemIdCache.insert_or_assign(member, set.id());
    }
}

UnaryCall<::master::ClientItemMstReply> ItemMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::ItemMasterClient(invoker).ClientItemMasterData(VersionedRequest<::master::ClientItemMstParam>());
}

void ItemMasterRepository::ClearRows()
{
    // The map holds views into the reply's strings, so it may not outlast the rows that keep that
    // reply alive.
    KeyedMasterRepository::ClearRows();
    setItemIdCache.clear();
}

} // namespace Verant::Pomlet
