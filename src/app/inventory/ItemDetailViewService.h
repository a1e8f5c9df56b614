#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/ui/items/ItemDetailViewParam.h"
#include "app/ui/items/MyShopItemDetailViewParam.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wishlist {
class ItemDetailInfo;
}

namespace Verant::Pomlet {

class GuaranteeConfirmLayer;
class ItemDetailLayer;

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

/// The one item detail popup of the whole game. Every feature that shows an item opens its detail here: the service
/// asks the server where the item is sold and how many players wish for it, opens the popup and answers its wish,
/// lock, copy and shop buttons. The application service keeps it for the run: `Service().ItemDetail()`.
///
///     Service().ItemDetail().Open(itemId, false, ItemLockStatus::Show);
///     const auto popup = co_await Service().ItemDetail().OpenForGift(itemId, false, onPresent, onTrade, onUpdate);
///
/// Every opening asks the server again; when that call fails the player has been told and no popup opens (the
/// awaitable openings then give an empty handle).
class ItemDetailViewService final : public AbstractHandler {
public:
    explicit ItemDetailViewService(IAppHandlers& appHandlers);

    // Openings

    /// `fromShop`: opened from a shop or a draw's result, so without the popup's buttons and shop links.
    void Open(std::string itemId, bool fromShop, ItemLockStatus lockStatus);
    /// A food, with the purchase action of the food list.
    Task<Ref<ItemDetailLayer>> OpenForFeed(std::string itemId, Callback<> onPurchase);
    /// A free food, whose stock is not among the player's items.
    void OpenForFreeFeed(std::string itemId, int stock);
    /// An item that may be given away or traded. `notFriend`: another player's item. `onUpdateItem` runs after every
    /// lock change, until the next `OpenForGift` or `OpenForMyShop` replaces it.
    Task<Ref<ItemDetailLayer>> OpenForGift(std::string itemId, bool notFriend, Callback<> onPresent, Callback<> onTrade,
                                           Callback<> onUpdateItem);
    /// An item attached to a board comment; `revertText` runs when the popup closes.
    Task<Ref<ItemDetailLayer>> OpenForBbs(std::string itemId, Callback<> revertText, Callback<> onPresent,
                                          Callback<> onTrade);
    /// An item of a player's shop; its shop links take the owner's code along.
    Task<Ref<ItemDetailLayer>> OpenForMyShop(std::string itemId, MyShopItemDetailViewParam myShopParam,
                                             Callback<> onClose, Callback<> onUpdateItem, bool hideLockButton);
    /// A store's product: the plain detail.
    void OpenForShop(std::string itemId);
    /// An item offered for choosing: the plain detail.
    void OpenForSelectItem(std::string itemId);
    /// The item that a guaranteed pick is about to take, with OK and cancel; `onBack` runs on cancel and the back key.
    /// OK leaves the screen open: close it with `Close` once the pick has gone through.
    Task<Ref<GuaranteeConfirmLayer>> OpenForGuarantee(std::string itemId, Callback<> onOk, Callback<> onBack);
    /// The same for the item a connect card is about to take.
    Task<Ref<GuaranteeConfirmLayer>> OpenForConnectCard(std::string itemId, Callback<> onOk, Callback<> onBack);

    /// Closes the popup opened last; nothing when there is none.
    void Close();
    /// Removes every item detail popup at once, as a scene comes or goes.
    void Unload();

    // What the popup and other features call back

    /// Adds the item to the wish list or takes it off, and tells the player. Gives whether the server took it.
    Task<bool> ToggleWish(std::string itemId, bool isWished);
    /// Locks or unlocks the player's copy; a locked item is always private in the list of duplicates, an unlocked
    /// one public. `isPrivate` is the copy's private flag before the change, which picks the message.
    Task<> ToggleItemLock(std::string itemId, bool isLock, bool isPrivate);
    /// Asks whether to release the lock of a locked item, releases it, and then runs `onUnlocked`.
    Task<> ConfirmationItemLockUnset(std::string itemId, Callback<> onUnlocked = {});
    /// Asks whether to release the lock, releases it on the server and in the player's model, refreshes the private
    /// list and tells the player. Gives whether it was released. The inventory shares it.
    Task<bool> AskAndUnlockItem(std::string itemId);
    /// Leaves for the scene of the shop of the sale.
    void GotoShop(const ShopDetailInfo& shop);
    /// The same from a player's shop, which the shop scene is told of.
    void GotoShopFromMyShop(const ShopDetailInfo& shop, const std::string& mycode);
    void CopyClipboard(const std::string& text);
    /// How many of the item the player's creatures wear.
    int GetPomletUsingItemCount(const std::string& itemId) const;

    // The pieces of an opening

    /// The server's detail of the item; empty when the call failed, which the player has been shown.
    Task<Ref<const ::wishlist::ItemDetailInfo>> LoadItemDetailInfoAsync(std::string itemId);
    ItemDetailViewParam CreateParam(const std::string& itemId, Ref<const ::wishlist::ItemDetailInfo> detail,
                                    ShopDetailInfo shopDetail, Callback<> onTapOk, bool allowGotoShop,
                                    Callback<> onPurchase, Callback<> onPresent, Callback<> onTrade);
    /// Disables the lock button of the popup opened last as the status asks; `Show` reads the item's own state.
    void SetItemLockDisableBehaviour(ItemLockStatus lockStatus, const ::wishlist::ItemDetailInfo& detail);
    static bool IsItemLockDisable(ItemLockStatus lockStatus);
    /// The status that `Show` stands for, given what the player's copies are tied up in.
    static ItemLockStatus LockStatusOf(const ::wishlist::ItemDetailInfo& detail);
    /// The scene of a sale's shop: a lucky bag's, a street shop's (a guest creator's has its own) or the shop's.
    static SceneType ShopSceneOf(const ShopDetailInfo& shop);
    /// Why a disabled lock button is disabled, in Japanese; empty for `Show` and `Hide`.
    static std::string_view ItemLockDisableMessage(ItemLockStatus lockStatus);

    /// The popup opened last, while it is open.
    Ref<ItemDetailLayer> CurrentLayer() const;

private:
    /// The record of an opening; none when the detail call failed.
    Task<std::optional<ItemDetailViewParam>> Prepare(std::string itemId, bool allowGotoShop, Callback<> onPurchase,
                                                     Callback<> onPresent, Callback<> onTrade);
    Task<> OpenAsync(std::string itemId, bool fromShop, ItemLockStatus lockStatus);
    Task<> OpenForFreeFeedAsync(std::string itemId, int stock);
    Task<Ref<ItemDetailLayer>> AddPopup();
    Task<Ref<GuaranteeConfirmLayer>> OpenConfirmation(std::string itemId, Callback<> onOk, Callback<> onBack);
    /// The popup opened last, only while it still shows this item: a result that comes late must not change another.
    Ref<ItemDetailLayer> LayerShowing(const std::string& itemId) const;
    /// Sends the lock change; true when the server took it.
    Task<bool> SendItemLock(std::string itemId, bool isLock);
    void OnItemUnlocked(const std::string& itemId);

    Weak<ItemDetailLayer> itemDetailLayer;
    Callback<> onUpdateItem;
};

} // namespace Verant::Pomlet
