#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {
class UserPrefs;
}

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// What the club's rooms and its guest room share: the club map over the room, and the question before a move to
/// another club area that it leads to.
namespace ParkVoxMapFlow {

/// The club area ids that the player has entered, as the device keeps them: split at every ",", empty pieces kept.
std::vector<std::string> ReadVisitedIds(const UserPrefs& prefs);
/// Adds an area that the player has entered for the first time; one already there changes nothing.
void AddVisitedId(UserPrefs& prefs, const std::string& areaId);

struct MapOptions {
    /// The hotel's drawing of the map, on its hotel tab, in the lobby and the guest room.
    bool hotelMap = false;
    /// The room the player stands in; none in the guest room.
    std::optional<std::string> currentAreaId;
};

/// Where a move chosen on the map starts, and where a player whose membership has ended is sent instead.
struct MoveOptions {
    std::string gateId;
    std::string expiredAreaId;
    /// The room the player stands in, to which no move is asked for; empty in the guest room.
    std::string currentAreaId;
};

/// Opens the map over the room, with the room's help and move question.
Task<> OpenMapPopup(Ref<ParkHandlerBase> room, MapOptions options, Callback<> onHelp,
                    Callback<void(std::string)> onMove);
/// Asks before moving to a club area; a player who is no longer a member is told so and sent out instead.
Task<> OpenMoveConfirmPopup(Ref<ParkHandlerBase> room, std::string areaId, MoveOptions options);

} // namespace ParkVoxMapFlow

} // namespace Verant::Pomlet::Park
