#pragma once

#include "support/game/GameJourney.h"

namespace Verant::Pomlet {

class ShopScene;

/// A journey that plays in the gacha shop.
class ShopGameJourney : public GameJourney {
protected:
    /// Opens the gacha shop from the island's shop menu and waits until its news has come to rest.
    Ref<ShopScene> EnterShop();
    /// Gives the player the gift key of a revival ticket for the pom accessories, an ended theme, and follows the key's
    /// link from the island into the shop.
    Ref<ShopScene> EnterShopByRevivalTicket();
};

} // namespace Verant::Pomlet
