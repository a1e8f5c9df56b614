/*
 * Rations a creature's turns on toys and holds its leaving back until the toy in use is let go.
 * Both paths of ReserveLeaving end in Leave, which waits, settles the creature into its idle and
 * then calls back.
 */
#include "app/creatures/CarePomletAgent.h"

#include "app/field/IslandActionItem.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

CarePomletAgent::CarePomletAgent(ICellMap& map, const Ref<IslandPomlet>& self,
                                 IslandPomlet::IsShownBioRecord isShownBioRecord,
                                 IslandPomlet::GetActionItem getActionItem)
    : IslandPomletAgent(map, self, std::move(isShownBioRecord), std::move(getActionItem),
                        ParkDefines::ScreenType::Normal)
{}

CarePomletAgent::~CarePomletAgent() = default;

bool CarePomletAgent::CanInteractAction()
{
    // A turn on a toy is followed by one turn without.
    if (usingActionItem) {
        // While the base agrees, successive calls give true, false, true. A refusal by the base
        // leaves the flag clear, so the next call asks it again.
        usingActionItem = false;
        return false;
    }
    usingActionItem = IslandPomletAgent::CanInteractAction();
    return usingActionItem;
}

void CarePomletAgent::ReserveLeaving(Callback<> leaveAction)
{
    if (reserved)
        return;
    // Never cleared, so a later request is ignored along with its callback.
    reserved = true;
    const Ref<IslandActionItem> item = CurrentActionItem();
    if (!item || !item->IsPomletPlaying()) {
        Leave(std::move(leaveAction)).Forget();
        return;
    }
    // First ends the subscription after one release, so picking up and leaving another toy cannot
    // start a second Leave.
    reservation = item->IsPomletPlayingObservable()
                      .Skip(1)
                      .Where([](bool playing) { return !playing; })
                      .First()
                      .Subscribe(this, [this, leaveAction](bool) { Leave(leaveAction).Forget(); });
}

Task<> CarePomletAgent::Leave(Callback<> leaveAction)
{
    co_await Delay(LeaveDelaySeconds, Lifetime());
    // The creature may go during the delay; leaveAction does not depend on it.
    if (const Ref<IslandPomlet> pomlet = Self()) {
        Tweens::Kill(pomlet->GetNode());
        OperateAnimation(ActionReason::Operate, PomletAnimationType::Idle, {}, {});
    }
    if (leaveAction)
        leaveAction();
}

} // namespace Verant::Pomlet
