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

    /// A doll put up for a user, with the id of the doll that the server gave and where it was put up to stand.
    struct Placed {
        Ref<ParkDollObject> doll;
        int dollId = 0;
        Vec3 position{0};
    };

    /// What stood for a user at a moment: how often its dolls had been taken down by then (`TakenDown`), and the ids
    /// of the dolls that stood, 0 for none.
    struct Stand {
        int takenDown = 0;
        int homDollId = 0;
        int pomletDollId = 0;

        bool operator==(const Stand&) const = default;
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
    /// Notes what stands now, as the room found again is about to be heard again: the state read next is weighed
    /// against it.
    void HearAgain();
    /// Takes down the dolls that stood when the room was heard again and that the area's state no longer keeps: their
    /// user came back or gave the place up while the room did not hear it, or came back and stepped out again, when
    /// the state keeps the place with other dolls or the avatar's elsewhere, which `AddFromAreaState` then puts up.
    /// Dolls taken down or put up since stay as they are.
    void TakeDownUnkept(const ::chatarea::AreaState& areaState);
    /// The doll under the point, the one drawn in front first: the avatars' before the creatures'.
    std::optional<Hit> HitAt(const Camera& camera, Vec2 screenPoint) const;

private:
    Stand StandOf(const std::string& mycode) const;
    void ReleaseHom(const std::string& mycode);
    void PlayJumpSound(bool in) const;

    Weak<ParkHandlerBase> room;
    std::map<std::string, Placed> homs;
    std::map<std::string, Placed> pomlets;
    std::map<std::string, int> takenDown;
    /// What stood for each user whose dolls stood when the room was last heard again.
    std::map<std::string, Stand> standingBeforeHearingAgain;
};

} // namespace Verant::Pomlet::Park
