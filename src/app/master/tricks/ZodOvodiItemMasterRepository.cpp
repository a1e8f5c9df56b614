/*
 * Looks up the spell id that an item teaches, on top of the rows that UpdateMaster files by item
 * id.
 */
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"

#include "master/trick_master.client.h"

namespace Verant::Pomlet {

std::string ZodOvodiItemMasterRepository::GetOrDefault(std::string_view itemId) const
{
    // The base must be named: this class's own GetOrDefault hides it, and an unqualified call
    // would recurse and give a string instead of a row.
    const auto row = KeyedMasterRepository::GetOrDefault(itemId);
    return row ? row->spell_id() : std::string();
}

void ZodOvodiItemMasterRepository::UpdateMaster(const Ref<const ::master::GetMstZodovodiItemListReply>& reply)
{
    Take(reply, reply->server_hash_string(), reply->mst_zodovodi_item_list(),
         &::master::MstZodovodiItem::mst_zodovodi_item_id);
}

UnaryCall<::master::GetMstZodovodiItemListReply> ZodOvodiItemMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TrickMasterClient(invoker).GetMstZodovodiItemList(
        VersionedRequest<::master::GetMstZodovodiItemListRequest>());
}

} // namespace Verant::Pomlet
