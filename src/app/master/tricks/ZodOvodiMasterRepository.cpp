/*
 * Files each row of a reply under its trick id, handing Take the reply and its hash along with the
 * rows. StartCall sends the trick service a request made by VersionedRequest.
 */
#include "app/master/tricks/ZodOvodiMasterRepository.h"

#include "master/trick_master.client.h"

namespace Verant::Pomlet {

void ZodOvodiMasterRepository::UpdateMaster(const Ref<const ::master::GetMstZodovodiListReply>& reply)
{
    Take(reply, reply->server_hash_string(), reply->mst_zodovodi_list(), &::master::MstZodovodi::mst_zodovodi_id);
}

UnaryCall<::master::GetMstZodovodiListReply> ZodOvodiMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TrickMasterClient(invoker).GetMstZodovodiList(
        VersionedRequest<::master::GetMstZodovodiListRequest>());
}

} // namespace Verant::Pomlet
