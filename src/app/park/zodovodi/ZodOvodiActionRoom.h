#pragma once

#include "app/Prelude.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "engine/reactive/Observable.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class Node;
} // namespace Engine

namespace Verant::Pomlet {
class ILayerHandler;
}

namespace Verant::Pomlet::Park {

class ParkAreaStateObjectHandler;
class ParkFooterLayerBase;
class ParkPlayer;
class ZodOvodiAction;
class ZodOvodiActionHolder;

/// What a park room lends the tricks that run in it: the place for their effects, its players, its screens and the
/// other tricks. The room's trick handler makes one and hands it to every kind's `Setup`, which keeps what it needs.
/// Everything in it belongs to the room: a trick that outlives the room finds the weak handles empty and the
/// callbacks silent.
class ZodOvodiActionRoom final : public Object {
public:
    /// The parent of the effects the tricks put into the room.
    Weak<Node> sceneTransform;
    Weak<Camera> mainCamera;
    /// The game's screens, which outlive every room.
    ILayerHandler* layerHandler = nullptr;
    /// The objects that tricks left lying in the area.
    Weak<ParkAreaStateObjectHandler> areaStateObjectHandler;
    /// The table of tricks, for a kind that prepares copies of another trick.
    Ref<const ZodOvodiActionHolder> holder;
    /// The island id of the room.
    std::string islandId;
    std::string ownMycode;
    /// The room's display scale of avatars and creatures.
    float creatureScale = 1;
    /// Whether creatures' feeding animations are on.
    bool enableFoodAnimation = true;

    /// The room's player of that mycode; none when the user is not in the room.
    Callback<Ref<ParkPlayer>(std::string)> getPlayer;
    /// Every player of the room, the own one included.
    Callback<std::vector<Ref<ParkPlayer>>()> getAllPlayers;
    Callback<Ref<ParkFooterLayerBase>()> getFooter;
    /// Puts down the creature the player is dragging, if any.
    Callback<> releaseDraggingPomlet;
    /// The lifetime of a trick id when its cast says none: the master's seconds, or 10 without a row.
    Callback<int(std::string)> getDefaultDurationSeconds;
    /// How many copies of that trick id run in the room now.
    Callback<int(std::string)> countRunningZodOvodiActions;
    /// The running copies cast by that mycode, in the order they started.
    Callback<std::vector<Ref<ZodOvodiAction>>(std::string)> getRunningZodOvodiActions;
    /// Prepares a copy of another trick as the room would, ready to activate; none when it cannot run.
    Callback<Task<Ref<ZodOvodiAction>>(ZodOvodiActionParameters, bool)> createZodOvodiAction;

    Observable<Unit> sceneLoadObservable;
    Observable<Unit> sceneUnloadObservable;
    /// Each player who leaves the room.
    Observable<Ref<ParkPlayer>> playerLeaveObservable;
};

} // namespace Verant::Pomlet::Park
