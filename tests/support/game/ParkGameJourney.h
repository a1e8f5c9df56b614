#pragma once

#include "support/game/GameJourney.h"

namespace Verant::Pomlet {

namespace Park {
class ParkHandlerBase;
class ParkScene;
} // namespace Park

/// Stops the wandering of the room's avatars and creatures, the own pair's too unless `own` is false, so that none
/// walks in front of what a journey taps next.
void StandStill(const Park::ParkHandlerBase& room, bool own = true);

/// Whether an avatar or a creature of the room stands at that point of the screen, where it takes a tap first.
bool FigureAt(const Park::ParkHandlerBase& room, Vec2 at);

/// A journey that plays in the park.
class ParkGameJourney : public GameJourney {
protected:
    /// Comes in through the title as a new player and walks from the island's visit menu into the park's gate, until
    /// the player's pair stands in it.
    Ref<Park::ParkScene> EnterThePark();
};

} // namespace Verant::Pomlet
