#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {

class GuaranteeConfirmLayer;
class ItemDetailLayer;
struct MyShopItemDetailViewParam;

/// What a caller wants of the popup's lock button. Every value from `DisableSelect` on shows the button disabled, and a
/// tap on it tells why.
enum class ItemLockStatus : std::int32_t {
    /// Usable, unless the item is tied up in a trade or listed in the player's shop.
    Show = 0,
    Hide = 1,
    /// The item is picked in the calling screen.
    DisableSelect = 2,
    DisableMyShopListing = 3,
    DisableTrading = 4,
    DisableMultipleReason = 5,
};

/// The one item detail popup of the whole game, as every feature that shows an item opens it. The service asks the
/// server where the item is sold and how many players wish for it, opens the popup and answers its wish, lock, copy
/// and shop buttons. The application service keeps the one for the run: `Service().ItemDetail()`.
///
///     Service().ItemDetail().Open(itemId, false, ItemLockStatus::Show);
///     const auto popup = co_await Service().ItemDetail().OpenForGift(itemId, false, onPresent, onTrade, onUpdate);
///
/// Every opening asks the server again; when that call fails the player has been told and no popup opens (the
/// awaitable openings then give an empty handle).
class IItemDetailViewService {
public:
    virtual ~IItemDetailViewService() = default;

    /// `fromShop`: opened from a shop or a draw's result, so without the popup's buttons and shop links.
    virtual void Open(std::string itemId, bool fromShop, ItemLockStatus lockStatus) = 0;
    /// A food, with the purchase action of the food list.
    virtual Task<Ref<ItemDetailLayer>> OpenForFeed(std::string itemId, Callback<> onPurchase) = 0;
    /// A free food, whose stock is not among the player's items.
    virtual void OpenForFreeFeed(std::string itemId, int stock) = 0;
    /// An item that may be given away or traded. `notFriend`: another player's item. `onUpdateItem` runs after every
    /// lock change, until the next `OpenForGift` or `OpenForMyShop` replaces it.
    virtual Task<Ref<ItemDetailLayer>> OpenForGift(std::string itemId, bool notFriend, Callback<> onPresent,
                                                   Callback<> onTrade, Callback<> onUpdateItem) = 0;
    /// An item attached to a board comment; `revertText` runs when the popup closes.
    virtual Task<Ref<ItemDetailLayer>> OpenForBbs(std::string itemId, Callback<> revertText, Callback<> onPresent,
                                                  Callback<> onTrade) = 0;
    /// An item of a player's shop; its shop links take the owner's code along.
    virtual Task<Ref<ItemDetailLayer>> OpenForMyShop(std::string itemId, MyShopItemDetailViewParam myShopParam,
                                                     Callback<> onClose, Callback<> onUpdateItem,
                                                     bool hideLockButton) = 0;
    /// A store's product: the plain detail.
    virtual void OpenForShop(std::string itemId) = 0;
    /// An item offered for choosing: the plain detail.
    virtual void OpenForSelectItem(std::string itemId) = 0;
    /// The item that a guaranteed pick is about to take, with OK and cancel; `onBack` runs on cancel and the back key.
    /// OK leaves the screen open: close it with `Close` once the pick has gone through.
    virtual Task<Ref<GuaranteeConfirmLayer>> OpenForGuarantee(std::string itemId, Callback<> onOk,
                                                              Callback<> onBack) = 0;
    /// The same for the item a connect card is about to take.
    virtual Task<Ref<GuaranteeConfirmLayer>> OpenForConnectCard(std::string itemId, Callback<> onOk,
                                                                Callback<> onBack) = 0;

    /// Closes the popup opened last; nothing when there is none.
    virtual void Close() = 0;
    /// Removes every item detail popup at once, as a scene comes or goes.
    virtual void Unload() = 0;

    /// Adds the item to the wish list or takes it off, and tells the player. Gives whether the server took it.
    virtual Task<bool> ToggleWish(std::string itemId, bool isWished) = 0;
    /// Asks whether to release the lock, releases it on the server and in the player's model, refreshes the private
    /// list and tells the player. Gives whether it was released. The inventory shares it.
    virtual Task<bool> AskAndUnlockItem(std::string itemId) = 0;
};

} // namespace Verant::Pomlet
