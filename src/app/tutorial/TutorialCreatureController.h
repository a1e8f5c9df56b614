#pragma once

#include "app/creatures/IslandCreatureController.h"

namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {

class PomletProperty;

/// The player's own Diz and starter creature on the tutorial island, and nobody else's. It makes them as the home
/// island does, but the creature stays on its cell and plays what the lesson asks of it, no name plates are shown, and
/// a tap can hit the Diz. At the end of the tutorial it uploads the new player's first two profile pictures.
///
///     controller = Make<TutorialCreatureController>(cellMap, "Pot", scale, holder, &Sound(), hooks);
///     co_await controller->CreateCreatureAsync(homParameter, {pomletParameter});
///     controller->JumpInMyCreature(uid, {this, [this] { ... }}); // the creature first, the Diz 13 frames later
class TutorialCreatureController : public IslandCreatureController {
public:
    /// `hooks` as for the home island; the tutorial's creatures never wear name plates, whatever they say.
    TutorialCreatureController(ICellMap& potMap, std::string layerName, float creatureDefaultScale, Ref<Node> parent,
                               ISoundHandler* soundHandler, Hooks hooks);

    /// The Diz with its agent running, and the creatures in order, each idling on its cell with its agent stopped.
    Task<> CreateCreatureAsync(IslandHom::CreateParameter homCreateParam,
                               std::vector<IslandPomlet::CreateParameter> pomletCreateParams);
    /// The creature and then the Diz arrive; `onFinish` once both have, with the creature still where it landed.
    void JumpInMyCreature(const std::string& pomletUid, Callback<> onFinish);
    /// The tutorial island shows no name plates.
    void SetActiveOverhead(bool /*active*/) {}
    /// The Diz when the point hits it, or none.
    Ref<IslandHom> TryGetHitHom(const Camera& camera, Vec2 screenPoint) const;
    /// Renders and uploads the creature's picture, then the Diz's in that outfit with the creature's colours, as the
    /// profile's. An error of the rendering goes on to the caller.
    Task<> UploadThumbnail(Ref<PomletProperty> pomletProperty, Ref<const ::fashion::Coordinate> homCoordinate);

private:
    static Hooks WithoutNamePlates(Hooks hooks);
    /// Stops the creature's own behaviour and leaves it idling.
    static void HoldStill(IslandPomlet& pomlet);
};

} // namespace Verant::Pomlet
