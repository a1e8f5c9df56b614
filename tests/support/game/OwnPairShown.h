#pragma once

#include "app/Prelude.h"
#include "engine/core/FunctionRef.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

namespace Park {
class ParkHandlerBase;
}

/// What the island or park's room that is open and has settled shows wrong of the player's own avatar and main
/// creature (in the mass field the avatar's picture in its slot): each that is missing, hidden, off the ground that an
/// island draws or off the screen, after the place, as "the own island shows its avatar off the ground at -13.4, -1.0";
/// empty when it shows both where they belong, none when no island or room has settled to look at. `roomName` names a
/// park's room, and `creatureAway` tells whether the player has no creature to bring along when none shows.
std::optional<std::string> OwnPairUnseen(FunctionRef<std::string(const Park::ParkHandlerBase&)> roomName,
                                         FunctionRef<bool()> creatureAway);

} // namespace Verant::Pomlet
