#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailViewParam.h"
#include "app/ui/items/MyShopItemDetailViewParam.h"

#include <optional>
#include <string>

namespace wishlist {
class ItemDetailInfo;
}

namespace Verant::Pomlet {

class GuaranteeConfirmLayer;
class ItemDetailLayer;

/// The item detail popup's service, which the application service keeps for the run. Besides the openings that
/// every feature reaches through `IItemDetailViewService`, it holds the pieces that the popup and the inventory use.
class ItemDetailViewService final : public AbstractHandler, public IItemDetailViewService {
public:
    explicit ItemDetailViewService(IAppHandlers& appHandlers);

    // Openings

    void Open(std::string itemId, bool fromShop, ItemLockStatus lockStatus) override;
    Task<Ref<ItemDetailLayer>> OpenForFeed(std::string itemId, Callback<> onPurchase) override;
    void OpenForFreeFeed(std::string itemId, int stock) override;
    Task<Ref<ItemDetailLayer>> OpenForGift(std::string itemId, bool notFriend, Callback<> onPresent, Callback<> onTrade,
                                           Callback<> onUpdateItem) override;
    Task<Ref<ItemDetailLayer>> OpenForBbs(std::string itemId, Callback<> revertText, Callback<> onPresent,
                                          Callback<> onTrade) override;
    Task<Ref<ItemDetailLayer>> OpenForMyShop(std::string itemId, MyShopItemDetailViewParam myShopParam,
                                             Callback<> onClose, Callback<> onUpdateItem, bool hideLockButton) override;
    void OpenForShop(std::string itemId) override;
    void OpenForSelectItem(std::string itemId) override;
    Task<Ref<GuaranteeConfirmLayer>> OpenForGuarantee(std::string itemId, Callback<> onOk, Callback<> onBack) override;
    Task<Ref<GuaranteeConfirmLayer>> OpenForConnectCard(std::string itemId, Callback<> onOk,
                                                        Callback<> onBack) override;

    void Close() override;
    void Unload() override;

    // What the popup and other features call back

    Task<bool> ToggleWish(std::string itemId, bool isWished) override;
    /// Locks or unlocks the player's copy; a locked item is always private in the list of duplicates, an unlocked
    /// one public. `isPrivate` is the copy's private flag before the change, which picks the message.
    Task<> ToggleItemLock(std::string itemId, bool isLock, bool isPrivate);
    /// Asks whether to release the lock of a locked item, releases it, and then runs `onUnlocked`.
    Task<> ConfirmationItemLockUnset(std::string itemId, Callback<> onUnlocked = {});
    Task<bool> AskAndUnlockItem(std::string itemId) override;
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
