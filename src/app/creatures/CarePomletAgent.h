#pragma once

#include "app/creatures/IslandPomletAgent.h"
#include "engine/core/Subscription.h"

namespace Verant::Pomlet {

/// The behaviour of one of the visiting researcher's creatures: the island creature's own, except that after one
/// turn on a toy it passes the next chance by. It can also hold its leave back until its toy is let go.
class CarePomletAgent final : public IslandPomletAgent {
public:
    CarePomletAgent(ICellMap& map, const Ref<IslandPomlet>& self, IslandPomlet::IsShownBioRecord isShownBioRecord,
                    IslandPomlet::GetActionItem getActionItem);
    ~CarePomletAgent() override;

    bool CanInteractAction() override;

    /// Once the toy in use now is let go: waits half a second, stops its tweens, idles and calls `leaveAction`.
    /// Runs once; with no toy in use it leaves at once.
    void ReserveLeaving(Callback<> leaveAction);
    bool IsLeaveReserved() const { return reserved; }

    static constexpr float LeaveDelaySeconds = 0.5f;

private:
    Task<> Leave(Callback<> leaveAction);

    bool usingActionItem = false;
    bool reserved = false;
    ScopedSubscription reservation;
};

} // namespace Verant::Pomlet
