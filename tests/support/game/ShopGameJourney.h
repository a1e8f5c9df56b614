#pragma once

#include "support/game/GameJourney.h"

namespace Verant::Pomlet {

class ShopScene;

/// A journey that plays in the gacha shop.
class ShopGameJourney : public GameJourney {
protected:
    /// Opens the gacha shop from the island's shop menu and waits until its news has come to rest.
    Ref<ShopScene> EnterShop();
};

} // namespace Verant::Pomlet
