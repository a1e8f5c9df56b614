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
    /// Plays a guaranteed pick whose call has begun to ring, up to the completion screen: answers, gives the first
    /// reaction, picks the candidate at `cell` (from 0) and confirms it, answers the closing lines with `comment` and
    /// hangs up. Leaves pictures named after `name`.
    void TakeTheGuaranteedPick(int cell, const std::string& comment, std::string_view name);
    /// Answers the character's call and chooses the item of that cell in the picker, up to its confirmation.
    void ChooseTheGuaranteedPick(int cell, std::string_view name);
    /// From the news to the meadow theme, taking its free sample on the way.
    void OpenMeadow();
    /// One draw of the meadow's clothes gacha for GP, up to its receipt's end.
    void DrawOnceForGp();
};

} // namespace Verant::Pomlet
