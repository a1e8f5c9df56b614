#include "support/game/ParkGameJourney.h"

#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/render/Camera.h"

#include <algorithm>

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

void StandStill(const Park::ParkHandlerBase& room, bool own)
{
    for (const Ref<Park::ParkPlayer>& player : room.Players()) {
        if (!own && player->Self())
            continue;
        if (IslandHomAgent* agent = player->Diz() ? player->Diz()->Agent() : nullptr)
            agent->Stop();
        if (player->Pomlet() && player->Pomlet()->Agent())
            player->Pomlet()->Agent()->Stop();
    }
}

bool FigureAt(const Park::ParkHandlerBase& room, Vec2 at)
{
    const Camera& camera = *room.MainCamera();
    return room.GetHitPomlet(at) || std::ranges::any_of(room.Players(), [&](const Ref<Park::ParkPlayer>& player) {
               return player->Diz() && player->Diz()->IsHit(camera, at);
           });
}

} // namespace Verant::Pomlet
