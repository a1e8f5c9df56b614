/*
 * Replaces all islands with each reply, keyed by iland_id; the request is empty, so only emptiness
 * or age, which Stamp resets, leads to another fetch.
 */
#include "app/master/chat/ParkIslandMasterRepository.h"

#include "chatgen1/roadmap/roadmap.client.h"

namespace Verant::Pomlet {

void ParkIslandMasterRepository::UpdateMaster(const Ref<const ::roadmap::GetIslandViewMasterRes>& reply)
{
    ClearRows();
    Fill(PartsOf(reply, reply->iland_list()), &::roadmap::IslandEquipMasterInfo::iland_id);
    Stamp();
}

UnaryCall<::roadmap::GetIslandViewMasterRes> ParkIslandMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::roadmap::RoadMapClient(invoker).GetChatIslandMasterInfo({});
}

} // namespace Verant::Pomlet
