#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

namespace Verant::Pomlet {
class IslandHom;
class IslandPomlet;
class PotCellObject;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// The own avatar or creature that a finger lifted and carries over the room: it follows the drag and turns to the
/// side it goes; at the edge of a wide room the view moves on in its place; let go, it lands on the nearest ground and
/// the room tells the others where. A creature let go is no longer held, but it counts as carried until it has landed:
/// the tricks wait for it, while the next drag moves the view alone. Which figure a finger takes up is the room's to
/// say; the room owns one of these.
class ParkCreatureCarry final : public Object {
public:
    explicit ParkCreatureCarry(ParkHandlerBase& room);
    ~ParkCreatureCarry() override;

    /// The figure being carried: the one the finger holds, or else a creature let go that is still landing; none
    /// between lifts, and none once a trick took it.
    Ref<PotCellObject> Carried() const;
    bool IsCarrying() const { return static_cast<bool>(Carried()); }
    /// The figure that the finger holds and the drag moves; none once it was let go, also while it lands.
    Ref<PotCellObject> Held() const { return held.Lock(); }
    /// Takes the figure up; in a wide room the view follows it while it stands at the edge.
    void Lift(const Ref<PotCellObject>& figure);
    /// Moves the held figure by the drag; false when nothing is held, so that the view pans.
    bool CarryBy(Vec3 worldDelta);
    /// Lets the held figure go where it is: a creature stays carried until it has landed, and no drag moves it.
    void PutDown();
    /// Lets a held creature go, as a trick asks; nothing when the avatar is held or the creature already lands.
    void PutDownPomlet();
    /// Forgets the carried figure without putting it down, and the own pair's looks of being lifted end.
    void Drop();

private:
    void PutDownHom();
    /// Scrolls the view along while the held figure stands at the edge of a wide room, until it is let go.
    Task<> FollowAtEdge();

    Weak<ParkHandlerBase> room;
    Weak<PotCellObject> held;
    /// The creature let go and still landing, where the others were told it stands.
    Weak<PotCellObject> landing;
};

} // namespace Verant::Pomlet::Park
