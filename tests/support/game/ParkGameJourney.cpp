#include "support/game/ParkGameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"

namespace Verant::Pomlet {

Ref<Park::ParkScene> ParkGameJourney::EnterThePark()
{
    StartOnTheIsland();
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    const Ref<Park::ParkScene> park = WaitFor<Park::ParkScene>();
    RunUntil([&] { return park->Handler() && park->Handler()->IsReadySelfPlayer(); }, "the pair in the park");
    return park;
}

} // namespace Verant::Pomlet
