#pragma once

#include "app/Prelude.h"
#include "app/core/scene/VisitType.h"
#include "app/myshop/MyShopItemData.h"
#include "app/ui/items/MyShopDefines.h"
#include "myshop/myshop.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

using MyShopProducts = std::vector<::myshop::ProductInfo>;
/// The cells of the products, in their order; an entry whose item the master lacks is empty.
using MyShopDisplayItems = std::vector<std::optional<MyShopItemData>>;

/// What the player's own shop screen gets as it opens: the shop as last loaded and a callback for each of its buttons.
/// The screen decides nothing; the handler answers every tap.
struct MyShopParameterModel {
    Ref<const ::myshop::MyShopInfoReply> MyShopInfo;
    Callback<> OnClose;
    Callback<> OnHelpPage;
    Callback<> ReloadAll;
    Callback<> OpenBbs;
    Callback<> OpenMyShopEditor;
    Callback<> OpenVisitList;
    Callback<> SellItem;
    Callback<> OpenShopHistory;
    Callback<> OnBackKey;
    Callback<> OnTapCloseShop;
    Callback<> RemoveAll;
    Callback<> RemoveToHomeMode;
    /// The disabled sell button tells why nothing can be listed.
    Callback<> ShowWarnPopup;
    Callback<void(const ::myshop::ProductInfo&)> OnSelectItem;
    Callback<void(const ::myshop::ProductInfo&)> OnRemoveItem;
    /// Whether tapping a product withdraws it.
    Callback<bool()> IsDelete;
    Callback<MyShopDefines::SellState()> GetSellState;
    Callback<MyShopDisplayItems(const MyShopProducts&)> GetDisplayItems;
};

/// What the screen gets for another player's shop.
struct OthersMyShopParameterModel {
    Callback<> onClose;
    Callback<> onHelpPage;
    Callback<> reloadAll;
    Callback<> returnHome;
    Callback<> openFriendList;
    Callback<> onBackKey;
    Callback<> openProfile;
    /// Translates the welcome message it is given.
    Callback<void(const std::string&)> onMyShopCommentTranslation;
    Callback<void(const ::myshop::ProductInfo&)> onSelectItem;
    /// One of the next-shop buttons: a random, a friend's or a favourite shop.
    Callback<void(Pot::VisitType)> shopVisit;
    Callback<bool()> isDelete;
    /// Marks or unmarks the shop as a favourite; answers whether the server took it.
    Callback<Task<bool>(bool)> onFavorite;
    Callback<MyShopDisplayItems(const MyShopProducts&)> getDisplayItems;
    bool isFavorite = false;
    std::string homThumbUrl;
    std::string pomThumbUrl;
    /// How the player came to this shop.
    Pot::VisitType visitType = Pot::VisitType::None;
    Ref<const ::myshop::MyShopInfoReply> myShopInfo;
};

} // namespace Verant::Pomlet
