// What a tap on the room does, which `ParkRoomTaps` begins and a kind of room may do otherwise; the doors among the
// room's objects; and the room's map, whose objects answer taps of their own and keep their places on the cells.

#include "app/park/ParkHandlerBase.h"

#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/field/PotObject.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/IClickableParkObject.h"
#include "app/park/ParkBbs.h"
#include "app/park/ParkBillboards.h"
#include "app/park/ParkLayouter.h"
#include "app/park/hotel/room/ParkObjectVoxHotelMenus.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomTaps.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

namespace Verant::Pomlet::Park {

bool ParkHandlerBase::OnIslandObjectTapped(PotObject& object)
{
    return taps->OnIslandObjectTapped(object);
}

bool ParkHandlerBase::CheckCreatureTap(Vec2 screenPoint)
{
    return taps->CheckCreatureTap(screenPoint);
}

Ref<ParkPomlet> ParkHandlerBase::GetHitPomlet(Vec2 screenPoint) const
{
    return taps->GetHitPomlet(screenPoint);
}

// Takes a point in the world, where the two hit tests above take one on the screen, so a caller
// that holds a raw tap must convert it first.
void ParkHandlerBase::MovePomletByTap(Vec3 worldPoint)
{
    taps->MovePomletByTap(worldPoint);
}

// The shop handler is made on the first call and kept in the member, so later calls return the
// same one. The reference belongs to this handler and callers must not keep it longer than the
// room.
ZevozuzShopHandler& ParkHandlerBase::ClubShop()
{
    if (!zevozuzShopHandler)
        zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), GetSoundHandler());
    return *zevozuzShopHandler;
}

// The result says whether the tap was used up, not whether a move began: false comes back just for
// an object that is no door, while a refused or blocked door still returns true so that nothing
// else answers the tap.
bool ParkHandlerBase::OnAreaChangeObjectTapped(PotObject& object)
{
    const std::optional<std::string> door = roomEquipment->AreaBehind(object.ItemId());
    if (!door)
        return false;
    const std::string& areaId = *door;
    const bool member = UserModel().Account().IsVoxMember().Value();
    // A player without membership is stopped at a door into a Vox area. Tapped from inside a Vox
    // area, it opens the expired popup, which is given the entrance gate's area; tapped from
    // elsewhere, it opens the shop's confirm popup.
    if (!member && IsVoxArea(areaId)) {
        if (IsVoxArea(roomData.AreaId)) {
            popups->OpenExpiredVoxPopup(std::string(ParkDefines::ParkEntranceGateAreaId));
        } else {
            ClubShop().OpenVoxShopConfirmPopup();
        }
        return true;
    }
    // Doors into Vox areas have returned above, so a non-member who gets here from a Vox room is
    // on the way out of it.
    if (!member && IsVoxArea(roomData.AreaId))
        HotelCheckOutIfNeeded(true);
    // A trick that holds the player here uses the tap up without a word.
    if (!players->IsSelfReady() || !CanAreaChange() || isMoving)
        return true;
    // Stays set until the leave task runs. A second tap in the meantime stops at the check above,
    // so two leave tasks can't be queued for one departure.
    isMoving = true;
    // The hotel's guest room has no gate of its own: its doors lead out through the park's.
    const std::string gateId = roomData.GateId.empty() ? std::string(ParkDefines::ParkDefaultGateId) : roomData.GateId;
    // Both ids are captured by value: areaId refers into the local door, which is gone once this
    // method returns, while the task may run later.
    players->Self()->AddLeaveTask({this, [this, gateId, areaId] {
                                       // Dropped before MoveStreet is called, so the flag covers
                                       // just the wait for the leave task.
                                       isMoving = false;
                                       MoveStreet(gateId, areaId, false);
                                   }});
    return true;
}

Ref<ParkPlayer> ParkHandlerBase::GetOwner(const ParkPomlet& pomlet) const
{
    return players->WithPomlet(pomlet);
}

// Before a layouter exists the answer is an empty list, so callers can loop over it without a
// check.
std::vector<Ref<PotObject>> ParkHandlerBase::GetIslandObjects() const
{
    return potLayouter ? potLayouter->FixedObjects() : std::vector<Ref<PotObject>>{};
}

void ParkHandlerBase::InitClickableObjects()
{
    if (!potLayouter)
        return;
    // The loop walks a copy of the list, so a change to the layouter's own list during an Init
    // call can't break the iteration.
    for (const Ref<IClickableParkObject>& clickable : std::vector(potLayouter->ClickableParkObjects())) {
        if (!clickable)
            continue;
        clickable->SetHandlers(*this);
        // At most one branch runs for an object, and the first matching type wins. An object that
        // matches none is left with its handlers alone, so a new kind that needs room data must
        // get a branch here.
        if (auto* creator = dynamic_cast<ParkObjectCreatorShopBillboard*>(clickable.Get()))
            creator->Init(roomData.GateId, roomData.AreaId, Ref<Camera>(MainCamera()), gestures->Hooks().onZoom);
        else if (auto* billboard = dynamic_cast<ParkObjectDeroverShopBillboard*>(clickable.Get()))
            billboard->Init(roomData.GateId, roomData.AreaId);
        else if (auto* board = dynamic_cast<ParkBbs*>(clickable.Get()))
            board->Init(*this);
        else if (auto* desk = dynamic_cast<ParkObjectVoxHotelFrontMenu*>(clickable.Get()))
            desk->Init(parkVoxHotelServiceHandler);
        else if (auto* bell = dynamic_cast<ParkObjectVoxHotelRoomMenu*>(clickable.Get()))
            bell->Init(parkVoxHotelServiceHandler);
    }
}

// Expects the map to exist by the time a cell object reports a move.
void ParkHandlerBase::OnCellObjectPositionChanged(ICellObject& object)
{
    potMap->MoveToFront(object);
}

} // namespace Verant::Pomlet::Park
