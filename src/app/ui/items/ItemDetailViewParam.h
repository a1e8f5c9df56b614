#pragma once

#include "app/Prelude.h"
#include "app/ui/items/ShopDetailInfo.h"
#include "engine/reactive/ReactiveProperty.h"

#include <string>

namespace master {
class ClientItemMst;
}
namespace wishlist {
class ItemDetailInfo;
}

namespace Verant::Pomlet {

/// Everything the item detail popup shows of one item and the actions it offers, filled by the service that opens it.
/// Empty actions leave their buttons doing nothing.
struct ItemDetailViewParam {
    /// Empty for an id that the item master does not know.
    Ref<const ::master::ClientItemMst> ItemMaster;
    Ref<const ::wishlist::ItemDetailInfo> ItemDetail;
    ShopDetailInfo ShopDetail;
    /// -1 when the player has none.
    int Stock = -1;
    Ref<const ReactiveProperty<bool>> WishedProperty;
    Callback<void(bool)> OnToggleWish;
    Callback<> OnTapOk;
    Callback<void(const std::string&)> OnClipboard;
    Callback<void(const ShopDetailInfo&)> OnGotoShop;
    Callback<int(const std::string&)> GetPomletUsingCount;
    bool AllowGotoShop = false;
    Callback<> OnPurchase;
    Callback<> OnPresent;
    Callback<> OnTrade;
    bool IsLocked = false;
    /// The player's copy is private in the list of duplicates.
    bool IsHide = false;
    Callback<void(bool)> OnToggleItemLock;
};

} // namespace Verant::Pomlet
