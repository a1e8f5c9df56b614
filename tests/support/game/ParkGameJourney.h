#pragma once

#include "support/game/GameJourney.h"

namespace Verant::Pomlet {

namespace Park {
class ParkScene;
}

/// A journey that plays in the park.
class ParkGameJourney : public GameJourney {
protected:
    /// Comes in through the title as a new player and walks from the island's visit menu into the park's gate, until
    /// the player's pair stands in it.
    Ref<Park::ParkScene> EnterThePark();
};

} // namespace Verant::Pomlet
