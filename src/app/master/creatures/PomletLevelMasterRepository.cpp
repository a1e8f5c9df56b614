/*
 * Passes each reply's rows and version to the inherited Take, keyed by the numeric level.
 */
#include "app/master/creatures/PomletLevelMasterRepository.h"

#include "master/pomlet_master.client.h"

namespace Verant::Pomlet {

void PomletLevelMasterRepository::UpdateMaster(const Ref<const ::master::GetMstPomletLevelListReply>& reply)
{
    // This reply carries its version in server_hash_string, where the species and hotel music
    // replies use checksum.
    Take(reply, reply->server_hash_string(), reply->mst_pomlet_level_list(), &::master::MstPomletLevel::pomlet_level);
}

UnaryCall<::master::GetMstPomletLevelListReply> PomletLevelMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::PomletMasterClient(invoker).GetMstPomletLevelList(
        VersionedRequest<::master::GetMstPomletLevelListRequest>());
}

} // namespace Verant::Pomlet
