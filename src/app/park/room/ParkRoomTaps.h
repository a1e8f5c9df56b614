#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "app/field/Cell.h"
#include "engine/core/Math.h"

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

class ParkHandlerBase;
class ParkPomlet;

/// Taps on a park room: on its objects (boards, stalls, doors, pictures), on the players' figures, and on the ground,
/// where the own creature walks. The first thing under the finger that takes the tap ends it, and the player taps what
/// shows at the point: where touch areas overlap, or a figure stands behind an object, the one drawn in front answers.
/// The room owns one and hands it every tap on its map. What a tap on an object, on a creature or on the ground does
/// is the room's own operation, which a kind of room may do otherwise; what the part does for each is the base of it.
class ParkRoomTaps final : public Object, public ServiceAccess {
public:
    explicit ParkRoomTaps(ParkHandlerBase& room);
    ~ParkRoomTaps() override;

    /// A tap on the room's map at a point of the screen.
    void OnScreenTapped(Vec2 screenPoint);
    /// What a tap on one of the room's objects does in every room; false when it does nothing.
    bool OnIslandObjectTapped(PotObject& object);
    /// A tap on a player's avatar opens its profile, on a creature its record, on a doll its owner's.
    bool CheckCreatureTap(Vec2 screenPoint);
    /// Walks the own creature to a point of the ground, or as near as it goes to one of the grass behind it.
    void MovePomletByTap(Vec3 worldPoint);

    /// The players' creature under the point, the one drawn in front first.
    Ref<ParkPomlet> GetHitPomlet(Vec2 screenPoint) const;
    /// The park's own object under the point that is more than scenery, which has the first say over a tap there:
    /// of those whose touch areas overlap, the one drawn in front.
    Ref<PotObject> GetHitIslandObject(Vec2 screenPoint) const;
    /// Whether no player's figure that stands at the point is drawn over the object there.
    bool IsInFrontOfFigures(const PotObject& object, Vec2 screenPoint) const;
    /// The park's own object that is drawn over every player's figure standing at the point, though the point lies
    /// outside its touch area; none where no figure stands there or one shows in front.
    Ref<PotObject> GetObjectOverFigures(Vec2 screenPoint) const;
    /// Whether an avatar standing on the cell would show whole and take its own taps: it stands behind no object of
    /// the room whose touch area reaches over it, and no other player's avatar, with its name, stands on it.
    bool StandsInTheClear(CellPosition cell) const;
    /// Whether avatars standing on the two cells are told apart: neither's name lies over the other's.
    static bool StandApart(CellPosition one, CellPosition other);

private:
    /// A figure hidden behind an object, as an avatar behind a stall's counter, leaves the tap to what shows there;
    /// false when the object takes none.
    bool TapCover(PotObject& cover);
    /// Whether the point lies on the grass of the room's island as its picture shows it, which runs on behind the
    /// ground where figures stand.
    bool IsOnTheGrass(Vec3 worldPoint) const;

    Weak<ParkHandlerBase> room;
};

} // namespace Verant::Pomlet::Park
