#pragma once

#include "app/core/AbstractHandler.h"
#include "app/voxshop/VoxShopData.h"
#include "app/voxshop/VoxShopScreens.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace voxitemshop {
class GetDisplayInfoReply;
class GetFreebieReceiveStatusReply;
} // namespace voxitemshop

namespace Verant::Pomlet {

class ISoundHandler;
enum class NetworkErrorNotifyRule;
class VoxShopPurchasePopupLayer;
class VoxSupportersShopPurchasePopupLayer;
class ZevozuzShopHandler;

/// The members' club's two shops, its own goods and the supporters' packs, both sold for the GP the player owns, and
/// the month's free item of the club's shop room. The server judges price, stock and limits; the handler only spares
/// the player a call that the GP in hand cannot pay. Only an ended membership sends the player out of the club.
class VoxShopHandler final : public AbstractHandler {
public:
    using Category = VoxShopDefines::SupportersItemCategory;

    VoxShopHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, ZevozuzShopHandler& zevozuzShopHandler);
    ~VoxShopHandler() override;

    /// Loads the club's own goods and opens their list; done once the list is set up.
    Task<> OpenItemShop(Callback<> onClose);
    /// Loads the supporters' goods and opens their shop on its first tab.
    Task<> OpenSupportersShop(Callback<> onClose);

    /// The shop room's free item and signage; none when the call failed, which the pipeline has told.
    Task<std::shared_ptr<::voxitemshop::GetDisplayInfoReply>> GetDisplayInfo();
    Task<std::shared_ptr<::voxitemshop::GetFreebieReceiveStatusReply>>
    CheckFreeItemRecieveStatus(std::string productId);
    /// Takes the free item into the gift box; `openAt` is when the player tapped it, on the server's clock.
    void GetFreeItem(std::string productId, std::int64_t openAt);
    /// Tells the player that the membership has ended, then leaves the club for the castle's forecourt.
    void OpenExpiredVoxPopup();

    const VoxShopData* ItemShopData() const { return voxShopData.get(); }
    const SuppoertersShopData* SupportersShopData() const { return supporertsShopData.get(); }

    /// Whether a purchase of `count` at `price` passes what the GP in hand can pay; the product in 64 bits.
    static bool CanAfford(std::int64_t ownGp, std::int32_t count, std::int32_t price);
    /// The store's total for a purchase, or none when it would not fit the request's 32 bits.
    static std::optional<std::int32_t> TotalPrice(std::int32_t count, std::int32_t price);

private:
    Task<bool> CreateShopData();
    Task<bool> CreateSupportersShopData();
    VoxShopProductList GetItemDataList() const;
    VoxShopProductList GetItemDataList(Category tabType) const;
    void UpdateItemList(Category tabType);
    template<typename Popup>
    Task<> OpenPurchaseLayer(std::shared_ptr<VoxShopProductData> data);
    void CheckPurchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price,
                       Callback<> onClose);
    Task<> ConfirmPurchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price,
                           Callback<> onClose);
    Task<> PurchaseAndComplete(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price,
                               Callback<> onClose);
    Task<bool> Purchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price);
    Task<> OpenNotEnoughGpPopup(bool supporters);
    /// Tells the server's reason for a refusal, or, without one, that it could not be reached.
    Task<> TellRefusal(std::string reason);
    /// Asks the store's stock and applies it to those records; false when no stock came or the handler went. `rule`
    /// says whether the pipeline tells a failure.
    Task<bool> UpdateStock(std::string storeId, VoxShopProductList items, NetworkErrorNotifyRule rule);
    Task<> VoxShopUpdateStock(NetworkErrorNotifyRule rule);
    Task<> SupportersShopUpdateStock(NetworkErrorNotifyRule rule);
    Task<> ReceiveFreeItem(std::string productId, std::int64_t openAt);
    Task<> OpenExpiredVoxPopupAsync();
    int GetHavingCount(const std::string& itemId) const;
    VoxShopProductData::HavingCount HavingCountLookup() const;
    bool IsSupporters(const VoxShopProductData& data) const;

    ISoundHandler& soundHandler;
    ZevozuzShopHandler& zevozuzShopHandler;
    Weak<VoxCollectionLayer> itemCollectionLayer;
    Weak<VoxSupportersShopLayer> supportersShopLayer;
    Weak<VoxShopPurchasePopupLayer> purchaseLayer;
    Weak<VoxSupportersShopPurchasePopupLayer> supportersPurchaseLayer;
    std::unique_ptr<VoxShopData> voxShopData;
    std::unique_ptr<SuppoertersShopData> supporertsShopData;
    Callback<> OnClose;
    bool leaving = false;
    bool expiredTold = false;
};

} // namespace Verant::Pomlet
