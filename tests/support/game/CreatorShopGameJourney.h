#pragma once

#include "support/game/ParkGameJourney.h"

#include <functional>

namespace Sandbox {
class Player;
} // namespace Sandbox

namespace Verant::Pomlet {

class CreatorShopScene;

/// A journey in Kurumi's atelier, the guest creator's shop in the park's square, which is open all year.
class CreatorShopGameJourney : public ParkGameJourney {
protected:
    /// The atelier among the square's objects.
    static constexpr const char* Atelier = "3003-1-012-P";

    /// Comes in as a new player, whose state `prepare` sets first, walks into the square and into the atelier, and
    /// waits until the way in has ended. A first visit, or a frequent buyer's whose souvenir waits, meets the
    /// creator's talk then.
    Ref<CreatorShopScene> EnterTheAtelier(const std::function<void(Sandbox::Player)>& prepare = {});
    /// A player with 1,000 GP, all of them free.
    static void WithAThousandGp(Sandbox::Player player);
    /// Ends the creator's talk by its skip, for the shop's goods.
    void SkipTheTalk();
    /// Leaves the atelier by its close button and waits until the own pair has come back into the square, drawn:
    /// every part of the avatar's figure on and seen.
    Ref<Park::ParkScene> LeaveForTheSquare();
};

} // namespace Verant::Pomlet
