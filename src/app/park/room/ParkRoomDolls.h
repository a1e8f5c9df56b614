#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"
#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {
class Camera;
}

namespace chatarea {
class AreaState;
}

namespace Verant::Pomlet::Park {

class ParkDollObject;
class ParkHandlerBase;

/// The dolls that keep the places of users who stepped out of a room to dress up: an avatar's doll and a creature's
/// doll for each user, which fall in where the user stood and jump away when the user comes back. A user keeps one
/// doll of each kind. The room owns one; where and how an avatar's doll stands is the room's to say, since the mass
/// field shows them in its slots and not on the map.
class ParkRoomDolls final : public Object {
public:
    /// Whose doll a tap found, and which.
    struct Hit {
        std::string mycode;
        ParkDefines::ParkDollType type = ParkDefines::ParkDollType::Diz;
    };

    explicit ParkRoomDolls(ParkHandlerBase& room);
    ~ParkRoomDolls() override;

    /// A doll of that kind and id at the position, under the room's scene, above it when it is to fall in; none when
    /// the room has no such doll.
    Ref<ParkDollObject> Place(ParkDefines::ParkDollType type, int dollId, Vec3 position, bool animate) const;
    /// A placed doll in the room's drawing order that falls in with its sound when `animate`.
    Ref<ParkDollObject> PlaceOnMap(ParkDefines::ParkDollType type, int dollId, Vec3 position, int sortOrder,
                                   bool animate);

    /// Puts up the user's avatar doll as the room shows them; the one the user had goes.
    void AddHom(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate);
    /// Puts up the user's creature doll on the map; the one the user had goes.
    void AddPomlet(const std::string& mycode, int dollId, Vec3 position, int sortOrder, bool animate);
    /// Whether the user has both dolls up.
    bool Has(const std::string& mycode) const;
    /// Takes the user's dolls down, with a jump out when `animate`; a doll put up for the user meanwhile stays.
    void Remove(const std::string& mycode, bool animate);
    /// How often the user's dolls were taken down: dolls that were to fall in once the user's pair had jumped away
    /// stay away when the user came back or gave the place up meanwhile.
    int TakenDown(const std::string& mycode) const;
    /// Puts up the dolls that the area's state lists, of users who are not in the room, unless they have one.
    void AddFromAreaState(const ::chatarea::AreaState& areaState);
    /// The users whose dolls stand, each with how often its dolls had been taken down then (`TakenDown`).
    std::map<std::string, int> Standing() const;
    /// Takes down the dolls that stood as `standing` tells and whose place the area's state no longer keeps: their
    /// user came back or gave the place up while the room did not hear it. Dolls taken down since stay as they are.
    void TakeDownUnkept(const ::chatarea::AreaState& areaState, const std::map<std::string, int>& standing);
    /// The doll under the point, the one drawn in front first: the avatars' before the creatures'.
    std::optional<Hit> HitAt(const Camera& camera, Vec2 screenPoint) const;

private:
    void ReleaseHom(const std::string& mycode);
    void PlayJumpSound(bool in) const;

    Weak<ParkHandlerBase> room;
    std::map<std::string, Ref<ParkDollObject>> homs;
    std::map<std::string, Ref<ParkDollObject>> pomlets;
    std::map<std::string, int> takenDown;
};

} // namespace Verant::Pomlet::Park
