#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/layer/LayerType.h"
#include "app/inventory/InventoryLayer.h"
#include "app/ui/filter/ItemFilterSetting.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class GlobalTelopBar;
class ISoundHandler;
class ItemDetailLayer;
class PomletEquipmentHandler;

namespace Filter {
class ItemFilterHandler;
}

namespace Inventory {
class InventoryHeaderHandler;
}

/// The player's belongings. Each feature that needs them keeps a handler of its own, which opens them in one of three
/// ways and runs everything that happens there:
///
///     // Browsing from the island: a tapped item opens its detail, from which it can be given or traded.
///     inventory->OpenInventory(onRequestPresent, onRequestTrade, &SoundHandler()).Forget();
///     // Picking up to eight kinds for a present or a trade; the ticked ids come back through `onSelectItem`.
///     inventory->OpenForTradeOrPresent({.onSelectItem = ..., .selectedItems = ids, ...}).Forget();
///     // Picking one item to sell in the player's own shop.
///     inventory->OpenMyShop(&SoundHandler(), onSelectItem, getSellableStatus, true, 30).Forget();
///
/// The present and trade screens also ask it whether creatures wear an item (`CanPresentPomletItem`,
/// `getPomletUseCount`, `OnPomletWearingAllWarning`), and refresh or close it (`UpdateInventoryList`, `Close`).
class InventoryHandler final : public AbstractHandler {
public:
    using Mode = Inventory::Mode;
    using ItemIds = std::vector<std::string>;
    using PopupType = Inventory::InventoryPresentNotifyPopupLayer::PopupType;
    /// Which opening a tapped cell belongs to. The picker passes `TRADE` for presents and trades alike.
    enum class InventoryType { NORMAL = 0, PRESENT = 1, TRADE = 2, MYSHOP = 3 };
    /// The own shop's answer to the item tapped: the item, how to close the inventory, and how to refresh it.
    using OnSelectMyShopItem = Callback<void(const std::string&, Callback<>, Callback<>)>;

    /// What the present and trade screens hand the picker.
    struct PickParameter {
        Callback<void(const ItemIds&)> onSelectItem;
        /// Already on the present or trade.
        ItemIds selectedItems;
        bool isSelectedFriend = false;
        /// The chosen friend's wishes, which the picker marks and may list first.
        ItemIds friendWishItems;
        /// The first opening within one present or trade screen tells what the picker is for.
        bool isShowFirstConfirm = false;
        ISoundHandler* soundHandler = nullptr;
        PopupType popupType = PopupType::Present;
    };

    /// Without an equipment handler nothing can be taken off a creature from here.
    InventoryHandler(IAppHandlers& appHandlers, Ref<PomletEquipmentHandler> pomletEquipmentHandler = {});

    /// The player's own belongings, on `Middle`.
    Task<> OpenInventory(Callback<void(const ItemIds&)> onRequestPresent, Callback<void(const ItemIds&)> onRequestTrade,
                         ISoundHandler* soundHandler);
    /// The picker of the present and trade screens, on `Front`.
    Task<> OpenForTradeOrPresent(PickParameter parameter);
    /// The picker of the own shop, on `Middle`; cells are disabled unless the shop reports them sellable.
    Task<> OpenMyShop(ISoundHandler* soundHandler, OnSelectMyShopItem onSelectItem,
                      Filter::ItemFilterSetting::SellableStatus getSellableStatus, bool isShowFirstConfirm,
                      int daysAfterEndOfSale);

    /// Rebuilds the list where it is, and the stock of an item detail opened from it.
    void UpdateInventoryList();
    /// Closes the inventory on that layer and forgets the opening.
    void Close(LayerType layerType);
    /// Removes every inventory screen of `Middle`, as the scene unloads.
    Task<> Unload();

    /// Asks whether to take the item off the creatures that wear it; `onClose(true)` once one gave it up.
    /// `isIncreasing`: the player wants more copies than those no creature wears.
    void OnPomletWearingAllWarning(const std::string& itemId, bool isIncreasing, Callback<void(bool)> onClose);
    /// False for an unknown id; for creatures' clothes, whether a copy is free of the creatures.
    bool CanPresentPomletItem(const std::string& itemId) const;
    /// How many of the player's creatures wear the item.
    int getPomletUseCount(const std::string& itemId) const;

    /// The model of the opening, while one is open; for the callers' tests of what it holds.
    Ref<Inventory::InventoryModel> Model() const { return model; }

private:
    Task<> OpenInventoryAsync(Callback<void(const ItemIds&)> onRequestPresent,
                              Callback<void(const ItemIds&)> onRequestTrade);
    Task<> OpenForTradeOrPresentAsync(PickParameter parameter);
    Task<> OpenMyShopAsync(OnSelectMyShopItem onSelectItem, Filter::ItemFilterSetting::SellableStatus getSellableStatus,
                           bool isShowFirstConfirm, int daysAfterEndOfSale);
    Ref<Inventory::InventoryHeaderHandler> MakeHeaderHandler(Inventory::InventoryLayer& screen);
    Inventory::InventoryListHandler::Actions ListActions(InventoryType type, bool withUnlock);
    /// Opens the screen and its list; false when the opening was closed or replaced meanwhile.
    Task<bool> OpenLayer(LayerType layerType, Mode mode, Callback<> onFilter, Callback<> onOk, Callback<> onClose);
    Task<> ShowTelop(LayerType layerType);

    void OnSelectItem(const Inventory::CellItemData& cell, InventoryType type);
    Task<> OpenItemDetail(Inventory::CellItemData cell);
    /// Hands one item to the present screen, or with `trade` to the trade-request screen.
    Task<> OnTapGive(Inventory::CellItemData cell, bool trade);
    Task<> ShowNotice(std::string message);
    void OnPresentMaxWarning();
    Task<> AskPomletWearing(std::string itemId, bool isIncreasing, Callback<void(bool)> onClose);
    void OnFinishListTakingOff(bool updated, const std::string& itemId);
    Task<> CheckItemUnlock(std::string itemId);
    int getOwnCount(const std::string& itemId) const;
    bool GetOwnIsLock(const std::string& itemId) const;

    void OnSelectCategory(Inventory::MainCategory mainCategory, SubCategory subCategory);
    void OnChangePriority(bool on);
    Task<> OnTapFilterButton(bool forPick);
    void OnFilterClose(bool changed, bool forPick);
    void OnTapPresentButton();
    void OnTapTradeButton();
    void OnTapSelectItemButton();
    void OnChangeMode(Mode mode, bool forced);
    Task<> CloseInventoryLayer(LayerType layerType);
    void Clear();

    Ref<Filter::ItemFilterHandler> filterHandler;
    Weak<Inventory::InventoryLayer> inventoryLayer;
    Weak<Inventory::InventoryLayer> inventoryLayerForTradeOrPresent;
    Weak<GlobalTelopBar> telopBar;
    Ref<Inventory::InventoryModel> model;
    Ref<Inventory::InventoryListHandler> listHandler;
    Ref<Inventory::InventoryHeaderHandler> headerHandler;
    Callback<void(const ItemIds&)> onRequestPresent;
    Callback<void(const ItemIds&)> onRequestTrade;
    Callback<void(const ItemIds&)> onSelectItem;
    OnSelectMyShopItem onSelectMyShopItem;
    Weak<ItemDetailLayer> itemDetailLayer;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    /// The tabs' sound, from the caller of the opening.
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet
