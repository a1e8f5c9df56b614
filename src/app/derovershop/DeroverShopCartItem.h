#pragma once

#include "app/derovershop/StreetShopDetail.h"

#include <string_view>

namespace Verant::Pomlet {

/// The source under which the texts of a good in a cart and in a purchase's confirmation are translated, whichever
/// screen shows them.
inline constexpr std::string_view DeroverShopCartItemTexts = "DeroverShopCartItem";

/// One good in the cart: the shop's own object for it, and how many the player means to buy.
struct DeroverShopCartItemData {
    DeroverShopItemRef itemData;
    int purchaseCount = 0;

    /// Moves the count within what the player may still buy; tells whether it changed.
    bool AddCount(int count);
    bool SubCount(int count);
};

} // namespace Verant::Pomlet
