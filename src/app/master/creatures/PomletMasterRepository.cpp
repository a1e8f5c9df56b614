/*
 * Keys the species by pomlet_id and sends the held version with each request.
 */
#include "app/master/creatures/PomletMasterRepository.h"

#include "master/pomlet_master.client.h"

namespace Verant::Pomlet {

void PomletMasterRepository::UpdateMaster(const Ref<const ::master::ClientPomletMasterData>& reply)
{
    Take(reply, reply->checksum(), reply->pomlet_list(), &::master::ClientPomletMaster::pomlet_id);
}

UnaryCall<::master::ClientPomletMasterData> PomletMasterRepository::StartCall(CallInvoker& invoker) const
{
    // Clear also drops the held checksum, so the request after it names no version and the table
    // comes in full.
    return ::master::PomletMasterClient(invoker).GetPomletMasterData(VersionedRequest<::master::PomletMasterParam>());
}

} // namespace Verant::Pomlet
