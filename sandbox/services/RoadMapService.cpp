#include "chatgen1/roadmap/roadmap.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::roadmap::RoadMap::GetChatIslandMasterInfo)
{
    reply = call.World<::roadmap::GetIslandViewMasterRes>("masters/park-islands");
}

SANDBOX_CALL(::roadmap::RoadMap::GetLoadMapInfo)
{
    reply = call.World<::roadmap::GetLoadMapInfoRes>("masters/park-map");
}

SANDBOX_CALL(::roadmap::RoadMap::GetVoxMapInfo)
{
    reply = call.World<::roadmap::GetVoxMapInfoRes>("masters/club-map");
}

} // namespace Sandbox
