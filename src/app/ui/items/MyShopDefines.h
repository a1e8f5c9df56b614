#pragma once

#include "app/ui/items/MyShopItemDetailViewParam.h"

/// The limits and the states of the players' own shops.
namespace Verant::Pomlet::MyShopDefines {

inline constexpr int MAX_SHOP_NAME = 22;
inline constexpr int MAX_SHOP_WELCOME_MESSAGE = 15;
inline constexpr int MAX_SHOP_THANKS_MESSAGE = 30;
/// The shop's grid always shows this many slots, the empty ones after the listed items.
inline constexpr int MAX_SLOT_NUM = 15;

/// The phase of the shop event, from the server's two end times.
enum class ShopState { None = 0, Open = 1, ItemReturn = 2, ItemReturnEnd = 3 };
/// Normal, or tapping items withdraws them.
enum class ShopMode { Home = 0, Remove = 1 };
/// Whether the player may list another item.
enum class SellState { Active = 0, Sold_Max = 1, Slot_Max = 2 };
/// Whether one item of the inventory may be listed.
enum class SellableStatus { Sellable = 0, NgEverytime = 1, NgPeriod = 2, NgWearing = 3 };
/// A purchase or the takings of sold items.
enum class ReceiptType { None = 0, Buy = 1, Sell = 2 };
/// The shop button on a visited island.
enum class ButtonState { Hide = 0, NotInteractive = 1, Interactive = 2 };

} // namespace Verant::Pomlet::MyShopDefines
