#pragma once

#include "app/core/AbstractHandler.h"
#include "app/model/items/UserItemData.h"
#include "app/network/GrpcClientException.h"

#include <optional>
#include <string>
#include <vector>

namespace common {
class ItemWithQty;
}
namespace luckybag {
class ProductInfo;
class ShopReply;
class ShopStockList;
} // namespace luckybag

namespace Verant::Pomlet {

/// What one lucky bag held: its sure items and its drawn items, each in an array of its own.
struct LotteryResult {
    std::string bagName;
    std::vector<std::vector<UserItemData>> mustItems;
    std::vector<std::vector<UserItemData>> randomItems;
    /// The purchase has earned the shop's guaranteed pick.
    bool tenjouAvailable = false;
};

/// One lucky-bag shop: its products and their stock, which the server counts, and the purchase of a bag for GP,
/// whose items go into the user model.
class LuckyBagModel final : public AbstractHandler {
public:
    LuckyBagModel(IAppHandlers& appHandlers, Callback<> onMaintenanceError);
    ~LuckyBagModel() override;

    /// An empty id asks for the shop that is open. A failure leaves no shop held; false then.
    Task<bool> LoadShopInfoAsync(std::string shopId);
    /// Loads the held shop again. A failed call keeps what was held, so that an open shop stays open; false then.
    Task<bool> ReloadShopInfoAsync();
    /// Refreshes the held products' stock, quietly; none when the call failed.
    Task<Ref<const ::luckybag::ShopStockList>> UpdateStockAsync();
    /// Buys one bag of a held product at the price shown; none when nothing was bought.
    Task<std::optional<LotteryResult>> PurchaseAsync(Ref<const ::luckybag::ProductInfo> product);
    void CheckMaintenance(const GrpcClientException& error) const;
    /// Adds the items to the user model, the sure ones first.
    LotteryResult UpsertItems(std::string bagName, const std::vector<::common::ItemWithQty>& mustRewards,
                              const std::vector<::common::ItemWithQty>& randomRewards, bool tenjouAvailable);

    /// Empty while no shop is held.
    const std::string& CurrentShopId() const { return currentShopId; }
    const Ref<::luckybag::ShopReply>& CurrentShopInfo() const { return currentShopInfo; }

private:
    Callback<> onMaintenanceError;
    std::string currentShopId;
    Ref<::luckybag::ShopReply> currentShopInfo;
};

} // namespace Verant::Pomlet
