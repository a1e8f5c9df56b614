#pragma once

#include "app/Prelude.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class IslandActionItem;
class IslandPomlet;
class PotCellObject;
class PotLayouter;

/// A creature that the finger has taken up on an island, from the moment it is lifted until it is set down: the pose
/// that it and whoever it carries hold by how they are attached, the way it turns, and the ready toy that it plays on
/// where it lands. The home island and a visited one carry their creatures alike.
class CreatureDrag final : public Object {
public:
    struct Hooks {
        /// The ready toys that stand under a creature set down there; may be empty.
        std::function<std::vector<Ref<IslandActionItem>>(const IslandPomlet&)> toysUnder;
        /// Whether the creature's status page is open: it then lands without playing.
        std::function<bool(const IslandPomlet&)> isShownBioRecord;
        /// How a rambling creature moves on once set down; without it none is taken up.
        IslandRambleMiniPomlet::GetRambleData getRambleData;
    };

    explicit CreatureDrag(Hooks hooks) : hooks(std::move(hooks)) {}

    /// The ready toys among the island's placed items that the creature's feet touch on the screen.
    static std::vector<Ref<IslandActionItem>> ToysUnder(const PotLayouter& layouter, const Camera& camera,
                                                        const IslandPomlet& pomlet);

    /// Lifts a creature that is free to be taken: its agent stops and it dangles, crying out, with whoever rides it.
    static bool TakePomletUp(IslandPomlet& pomlet);
    /// Takes the creature up when it is free to be taken; false when it is not, and the finger drags the camera.
    bool Start(const Ref<PotCellObject>& creature);
    /// The carried creature follows the finger and faces the way it moves; false when none is carried.
    bool Move(Vec3 move);
    /// Sets the carried creature down where it is; the finger carries nothing from now on, also while it lands.
    void End();
    /// Forgets the carried creature without a landing, as when the island's creatures are made anew.
    void Clear() { dragging = nullptr; }
    const Ref<PotCellObject>& Dragging() const { return dragging; }

private:
    void PutDownPomlet(const Ref<IslandPomlet>& pomlet);

    Hooks hooks;
    Ref<PotCellObject> dragging;
};

} // namespace Verant::Pomlet
