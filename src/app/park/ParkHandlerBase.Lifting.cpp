// Which of the own figures a finger lifts, which `ParkCreatureCarry` then carries: the one under the finger, or the one
// that carries it, where a trick lets it be taken up. `room/ParkRoomGestures` pans and zooms the view otherwise.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotCellObject.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {

namespace {

/// From 20 on the creature carries the avatar; below, the avatar carries the creature.
bool CreatureCarriesAvatar(ExternalPomletAttachType type)
{
    return static_cast<int>(type) >= static_cast<int>(ExternalPomletAttachType::Pomlet);
}

} // namespace

bool ParkHandlerBase::OnCreatureScrollStarted(Vec2 screenPoint)
{
    if (!players->Self() || !MainCamera() || !players->Self()->Ready())
        return false;
    const Camera& camera = *MainCamera();
    // The figure under the finger; one that carries the other is taken up with it.
    Ref<PotCellObject> lifted;
    const Ref<IslandPomlet> pomlet = players->Self()->Pomlet();
    const Ref<IslandHom> hom = players->Self()->Diz();
    const bool onPomlet = pomlet && pomlet->IsHit(camera, screenPoint);
    const bool onHom = hom && hom->IsHit(camera, screenPoint);
    if (onPomlet || onHom) {
        const ExternalPomletAttachType attach = pomlet ? pomlet->AttachType() : ExternalPomletAttachType::None;
        if (attach == ExternalPomletAttachType::None)
            lifted = onPomlet ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(hom);
        else
            lifted = CreatureCarriesAvatar(attach) ? Ref<PotCellObject>(pomlet) : Ref<PotCellObject>(hom);
    }
    if (!lifted)
        return false;
    const bool isPomlet = lifted->IsPomlet();
    if (zodOvodiActionHandler && players->Self() &&
        !(isPomlet ? zodOvodiActionHandler->CanLiftPomlet(*players->Self())
                   : zodOvodiActionHandler->CanLiftHom(*players->Self())))
        return false;
    if (isPomlet ? !pomlet->Agent() || !pomlet->Agent()->Operable() : !hom->Agent() || !hom->Agent()->Operable())
        return false;
    messages->LiftCreature(
        isPomlet ? ParkDefines::ParkOperationCreatureType::Pomlet : ParkDefines::ParkOperationCreatureType::Diz, false);
    if (zodOvodiActionHandler && players->Self()) {
        if (isPomlet)
            zodOvodiActionHandler->OnLiftPomlet(*players->Self());
        else
            zodOvodiActionHandler->OnLiftHom(*players->Self());
    }
    carry->Lift(lifted);
    return true;
}

bool ParkHandlerBase::OnCreatureScroll(Vec3 worldDelta)
{
    return carry->CarryBy(worldDelta);
}

} // namespace Verant::Pomlet::Park
