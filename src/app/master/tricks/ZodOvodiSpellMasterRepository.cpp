/*
 * Passes a reply's spell rows to Take together with its hash and the accessor that gives each row
 * its key, the spell id. StartCall requests the list from the trick service.
 */
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"

#include "master/trick_master.client.h"

namespace Verant::Pomlet {

void ZodOvodiSpellMasterRepository::UpdateMaster(const Ref<const ::master::GetMstZodovodiSpellListReply>& reply)
{
    Take(reply, reply->server_hash_string(), reply->mst_zodovodi_spell_list(),
         &::master::MstZodovodiSpell::mst_zodovodi_spell_id);
}

UnaryCall<::master::GetMstZodovodiSpellListReply> ZodOvodiSpellMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TrickMasterClient(invoker).GetMstZodovodiSpellList(
        VersionedRequest<::master::GetMstZodovodiSpellListRequest>());
}

} // namespace Verant::Pomlet
