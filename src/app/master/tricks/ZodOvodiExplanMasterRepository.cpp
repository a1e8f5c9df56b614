/*
 * Files each explanation row of a reply under its own id through Take, which also gets the reply's
 * hash. StartCall asks the trick service for the list with a request built by VersionedRequest.
 */
#include "app/master/tricks/ZodOvodiExplanMasterRepository.h"

#include "master/trick_master.client.h"

namespace Verant::Pomlet {

void ZodOvodiExplanMasterRepository::UpdateMaster(const Ref<const ::master::GetMstZodovodiExplanListReply>& reply)
{
    Take(reply, reply->server_hash_string(), reply->mst_zodovodi_explan_list(),
         &::master::MstZodovodiExplan::mst_zodovodi_explan_id);
}

UnaryCall<::master::GetMstZodovodiExplanListReply> ZodOvodiExplanMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::TrickMasterClient(invoker).GetMstZodovodiExplanList(
        VersionedRequest<::master::GetMstZodovodiExplanListRequest>());
}

} // namespace Verant::Pomlet
