// How an ordinary room shows the dolls of users who stepped out to dress up, and what the dress-up scene is handed.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/field/Cell.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/park/player/ParkDollObject.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {

// The doll is placed on the map as type Diz, and the code string plays no part in where or how it
// stands. The returned reference is what ReleaseHomDoll takes to remove it again.
Ref<ParkDollObject> ParkHandlerBase::AddHomDoll(const std::string& /*mycode*/, int dollId, Vec3 position, int sortOrder,
                                                bool animate)
{
    return dolls->PlaceOnMap(ParkDefines::ParkDollType::Diz, dollId, position, sortOrder, animate);
}

// A null doll is let through, so a caller may release one that was not placed. The node is
// destroyed, but the caller's own reference is not cleared here.
void ParkHandlerBase::ReleaseHomDoll(const Ref<ParkDollObject>& doll)
{
    if (doll)
        doll->GetNode().Destroy();
}

Vec3 ParkHandlerBase::GetDollPosForHom(CellPosition cell) const
{
    return Cell::ToScreenSpace(cell);
}

ParkDressupData ParkHandlerBase::GetDressupData() const
{
    // IsVox holds when the vox map master has an entry for this area. PomletPosition falls back to
    // a default cell while there is no own player or that player has no pomlet.
    return {
        .GateId = roomData.GateId,
        .AreaId = roomData.AreaId,
        .RoomId = RoomId(),
        .IsVox = static_cast<bool>(ChatMaster().ParkVoxMap().GetVoxAreaInfo(roomData.AreaId)),
        .RoomName = roomData.Name,
        .HomPosition = GetHomCellPosition(),
        .PomletPosition = players->Self() && players->Self()->Pomlet() ? players->Self()->Pomlet()->GetCellPosition()
                                                                       : CellPosition{},
    };
}

} // namespace Verant::Pomlet::Park
