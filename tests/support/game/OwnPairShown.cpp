/*
 * Looks for the player's own avatar and main creature in the place that is open and puts into
 * words what is wrong with how they show. The place is the first that qualifies of the own island,
 * a visited one and a park's room, and that branch fills the locals which the rest works on:
 * place, figures, ground and camera. Each figure then goes through the same checks, and the faults
 * are joined into one sentence. An empty optional means there was nothing to judge yet, while an
 * empty string means both figures passed.
 */
#include "support/game/OwnPairShown.h"

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/CellMap.h"
#include "app/home/PotScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/visit/PotVisitScene.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// What is wrong with how a figure of the player's own pair shows, if anything: none, hidden, off the ground that the
/// island draws (`ground`, none in a park's room) or off the screen.
std::string HowItShows(std::string_view figure, const Component* shown, const CellMap* ground, const Camera& camera)
{
    // The first check that fails gives the only answer, so a hidden figure is not also reported as
    // off the screen.
    if (!shown)
        return Format("no {0}", figure);
    const Node& node = shown->GetNode();
    if (!node.IsActiveInHierarchy())
        return Format("its {0} hidden", figure);
    const Vec3 at = node.WorldPosition();
    if (ground && !ground->IsOnDrawnGround(at))
        return Format("its {0} off the ground at {1:.1f}, {2:.1f}", figure, at.x, at.y);
    const Vec3 screen = camera.WorldToScreen(at);
    // Only the point of the node's position is judged, not the extent of the picture, and a point
    // exactly on an edge passes.
    if (screen.x < 0 || screen.x > Screen::Width || screen.y < 0 || screen.y > Screen::Height)
        return Format("its {0} off the screen at {1:.0f}, {2:.0f}", figure, screen.x, screen.y);
    return {};
}

} // namespace

std::optional<std::string> OwnPairUnseen(FunctionRef<std::string(const Park::ParkHandlerBase&)> roomName,
                                         FunctionRef<bool()> creatureAway)
{
    std::string place;
    Ref<Component> avatar;
    Ref<IslandPomlet> creature;
    const CellMap* ground = nullptr;
    const Camera* camera = nullptr;
    // An own island that takes no taps just now does not end the search: the visited island and
    // then the park are tried.
    if (const auto homes = Scenes::FindAll<PotScene>(); !homes.empty() && homes.front()->TakesIslandTaps()) {
        place = "the own island";
        avatar = homes.front()->OwnAvatar();
        creature = homes.front()->OwnMainCreature();
        ground = &homes.front()->Ground();
        camera = homes.front()->MainCamera().Get();
    } else if (const auto visits = Scenes::FindAll<PotVisitScene>();
               !visits.empty() && !visits.front()->IsArriving() && visits.front()->TakesIslandTaps()) {
        place = "a visited island";
        avatar = visits.front()->OwnAvatar();
        creature = visits.front()->OwnMainCreature();
        ground = &visits.front()->Ground();
        camera = visits.front()->MainCamera().Get();
    } else if (const auto parks = Scenes::FindAll<Park::ParkScene>(); parks.size() == 1 && parks.front()->Handler()) {
        const Ref<Park::ParkHandlerBase>& room = parks.front()->Handler();
        // This comes before Self() is dereferenced below, and a room still in motion gives no
        // verdict rather than a fault.
        if (!room->LoadingCompleted() || room->IsMoving() || !room->Players().IsSelfReady())
            return std::nullopt;
        place = "the park's " + roomName(*room);
        // In the mass field the avatar is a picture in the player's slot, and only the creature walks.
        if (const auto* massPlayer = dynamic_cast<const Park::MassFieldParkPlayer*>(room->Players().Self().Get()))
            avatar = massPlayer->GetHomThumbnail(true);
        else
            avatar = room->Players().Self()->Diz();
        creature = room->Players().Self()->Pomlet();
        camera = room->MainCamera();
    }
    if (place.empty() || !camera)
        return std::nullopt;
    // Holds at most one text for each figure, the avatar's first. The erase below matches the
    // exact "no creature" that HowItShows builds, so that wording and the figure's name must
    // change together.
    std::vector<std::string> wrong;
    for (const auto& [figure, shown] :
         {std::pair<std::string_view, const Component*>{"avatar", avatar.Get()}, {"creature", creature.Get()}})
        if (std::string how = HowItShows(figure, shown, ground, *camera); !how.empty())
            wrong.push_back(std::move(how));
    // A player with no creature at home, every one stored or run away, has only the avatar to show.
    if (!creature && creatureAway())
        std::erase(wrong, std::string("no creature"));
    // With "no avatar" and "its creature hidden" on the own island, the result reads "the own
    // island shows no avatar and its creature hidden".
    std::string shown;
    for (const std::string& each : wrong)
        shown += (shown.empty() ? "" : " and ") + each;
    return shown.empty() ? std::string() : Format("{0} shows {1}", place, shown);
}

} // namespace Verant::Pomlet
