#pragma once

#include "app/core/AbstractHandler.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bbs {
class BbsUserInfo;
}

namespace master {
class YamiShopSetting;
}

namespace pomlet {
class GetReceivablePomletListResultData;
class ReceivablePomletInfo;
} // namespace pomlet

namespace store {
class StoreStockInfoList;
}

namespace store_enum {
enum StainLocation : int;
enum FixedStainLocation : int;
} // namespace store_enum

namespace Verant::Pomlet {

class ISoundHandler;
class VereraConvertHandler;
class YamiPomletShopDetailLayer;
class YamiPomletShopLayer;
class YamiPomletSelectPopupLayer;
class YamiShopData;
class YamiShopItemData;
class YamiShopLayer;
class YamiShopPomletItemData;
class YamiShopPurchaseLayer;
enum class YamiShopTabType;

/// The hidden shop. Other screens ask it whether the shop's schedule puts a stain on them, and a tapped stain opens
/// the shop's scene through it. Inside that scene it fetches the catalogue for the stain the player came by, opens the
/// shop's screens, keeps the stock fresh, sells items and creatures for dd, and sends the player home once the stain's
/// day is over.
///
///     yamiShop = Make<YamiShopHandler>(AppHandlers());
///     if (yamiShop->IsStainActive(::store_enum::SETTING)) ...
class YamiShopHandler final : public AbstractHandler {
public:
    /// For the stains only.
    explicit YamiShopHandler(IAppHandlers& handlers);
    /// For the shop's own scene.
    YamiShopHandler(IAppHandlers& handlers, Ref<VereraConvertHandler> exchange, ISoundHandler& sound,
                    Callback<> moveFrontHeader);
    ~YamiShopHandler() override;

    // Stains

    bool IsStainActive(::store_enum::StainLocation location) const;
    bool IsFixedStainActive(::store_enum::FixedStainLocation location) const;
    /// The profile of the character Deviv, while its stain is in force.
    bool IsStainActiveForProfile(::store_enum::StainLocation location, const std::string& mycode) const;
    bool IsSocialBbsShopEtcStainActive(const std::string& threadId) const;
    bool IsDevivBbsStainActive(const ::bbs::BbsUserInfo* writer) const;
    /// The location whose stain a board thread shows, or none.
    ::store_enum::StainLocation BbsStainLocation(const std::string& threadId, const ::bbs::BbsUserInfo* writer) const;
    void OpenYamiShopScene(::store_enum::StainLocation location);
    void OpenYamiShopScene(::store_enum::FixedStainLocation location);

    /// The scheduled location in force at `now`: the first entry whose period holds it decides.
    static ::store_enum::StainLocation ActiveStain(const ::master::YamiShopSetting& setting, std::int64_t now);

    // The shop

    /// Fetches the catalogue and opens the main screen; false when the catalogue did not come.
    Task<bool> OpenYamiShop(::store_enum::StainLocation location, ::store_enum::FixedStainLocation fixedLocation);
    /// The exchange's news that dd came in.
    void OnVereraConverted();
    /// Once the stain's day is over, tells the player and leaves; true then.
    Task<bool> KickIfNeeded();
    /// Unchecked: any flow that keeps going past the close reads it.
    bool IsClosed() const;
    void UpdateItemList(YamiShopTabType tab);
    void OpenMissingPopup();
    void OpenHelpWebView();
    void SwitchWish(Ref<YamiShopItemData> item);
    void UpdateStock();
    void PlayYamiShopBgm();
    int GetHavingCount(const std::string& itemId) const;
    int GetPomletHavingCount(const std::string& pomletId) const;
    /// Leaves for the island's storage.
    void OpenStorageScene();
    /// Stops the polls and what waits on screens.
    void Dispose();

    /// The items on sale for a tab, the last of them marked.
    std::vector<Ref<YamiShopItemData>> GetItemDataList(YamiShopTabType tab) const;
    std::vector<Ref<YamiShopPomletItemData>> GetPomletItemDataList() const;
    const Ref<YamiShopData>& ShopData() const { return yamiShopData; }

    // Items

    void OpenPurchaseLayer(const std::string& productId);
    void OpenPurchaseLayer(Ref<YamiShopItemData> item);
    void CheckPurchase(Ref<YamiShopItemData> item, int count, int unitPrice);
    void Purchase(Ref<YamiShopItemData> item, int count, int unitPrice);
    void OpenReviewLayer(Ref<YamiShopItemData> item);

    // Creatures

    void OpenYamiPomletShop();
    void OpenYamiPomletDetailPopup(const std::string& productId);
    void OpenYamiPomletDetailPopup(Ref<YamiShopPomletItemData> pomlet);
    void CheckPurchaseYamiPomlet(Ref<YamiShopPomletItemData> pomlet);
    void ReloadYamiPomletSelectList(std::string pomletId);
    void OpenYamiPomletConfirmPurchasePopup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen);
    void PurchaseYamiPomlet(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen);
    void OpenYamiPomletReviewPopup(Ref<YamiShopPomletItemData> pomlet);

    /// Leaves the shop; the scene sets it to go home.
    Callback<> OnClose;

private:
    Task<Ref<YamiShopData>> CreateShopData(::store_enum::StainLocation location,
                                           ::store_enum::FixedStainLocation fixedLocation);
    Task<> UpdateStockAsync();
    /// After a purchase that failed, or whose answer never came, asks the server again for the balance, the
    /// belongings and the stock: the server may have sold all the same.
    Task<> ReloadAfterFailedPurchaseAsync();
    /// Reads again what the player has bought of each product and holds of each creature, and the stock, as the
    /// server has them now.
    Task<> ReloadPurchasedCountsAsync();
    void UpdateItemDataStock(const ::store::StoreStockInfoList& stock);
    void UpdateItemsInLayer();
    void StartStockTimer(Object& screen);
    Task<> OpenWelcomePopupIfNeeded();
    Task<> OpenMessagePopup(std::string message, Callback<> onClose = {});
    Task<> UpdateItemListAsync(YamiShopTabType tab);
    Task<> OpenHelpWebViewAsync();
    Task<> SwitchWishAsync(Ref<YamiShopItemData> item);
    void LeaveShop();

    Task<> OpenPurchaseLayerAsync(Ref<YamiShopItemData> item);
    Task<> CheckPurchaseAsync(Ref<YamiShopItemData> item, int count, int unitPrice);
    Task<> PurchaseAsync(Ref<YamiShopItemData> item, int count, int unitPrice);
    Task<> OpenNotEnoughDdPopup(Callback<> onConverted, Callback<> onDeclined);
    Task<> OpenReviewLayerAsync(Ref<YamiShopItemData> item);

    Task<> OpenYamiPomletShopAsync();
    Task<> OpenYamiPomletDetailPopupAsync(Ref<YamiShopPomletItemData> pomlet);
    Task<> CheckPurchaseYamiPomletAsync(Ref<YamiShopPomletItemData> pomlet);
    Task<Ref<const ::pomlet::GetReceivablePomletListResultData>> GetReceivablePomletList(std::string pomletId);
    Task<> OpenYamiPomletSelectPopup(Ref<YamiShopPomletItemData> pomlet);
    Task<> ReloadYamiPomletSelectListAsync(std::string pomletId);
    Task<> OpenYamiPomletConfirmPurchasePopupAsync(Ref<YamiShopPomletItemData> pomlet,
                                                   ::pomlet::ReceivablePomletInfo chosen);
    Task<> PurchaseYamiPomletAsync(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen);
    void OpenYamiPomletPurchaseErrorPopup(Ref<YamiShopPomletItemData> pomlet, int errorCode);
    void OpenYamiPomletNotEnoughDdPopup(Ref<YamiShopPomletItemData> pomlet);
    Task<> OpenYamiPomletPurchasedPopup(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen);
    Task<> OpenYamiPomletThankYouPopup();
    Task<> OpenYamiPomletReviewPopupAsync(Ref<YamiShopPomletItemData> pomlet);
    void BringDetailToFront();

    Weak<YamiShopLayer> yamiShopLayer;
    Weak<YamiShopPurchaseLayer> purchaseLayer;
    Ref<YamiShopData> yamiShopData;
    /// Where the open shop's stain was found, which the server's detail of the shop names.
    int stainLocation = 0;
    int fixedStainLocation = 0;
    ISoundHandler* soundHandler = nullptr;
    Weak<YamiPomletShopLayer> yamiPomletShopLayer;
    Weak<YamiPomletShopDetailLayer> yamiPomletDetailLayer;
    Weak<YamiPomletSelectPopupLayer> yamiPomletSelectPopupLayer;
    /// The player's cages, asked once a scene and counted up after each creature bought.
    struct StorageSummary {
        int pomletCount = 0;
        int slotCount = 0;
        int maxSlotCount = 0;
    };
    std::optional<StorageSummary> storageInfo;
    Ref<VereraConvertHandler> vereraConvertHandler;
    Signal<> onVereraConverted;
    Callback<> moveFrontHeader;
    ScopedSubscription stockTimer;
    ScopedSubscription pomletStockTimer;
    bool leaving = false;
};

} // namespace Verant::Pomlet
