#pragma once

#include "app/care/FoodTabType.h"
#include "app/core/AbstractHandler.h"
#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace store {
class ProductInfo;
}

namespace Verant::Pomlet {

class YamiShopHandler;

class FeedShopLayer;
class FeedShopPurchaseDialogLayer;
class GlobalHeader;
class GlobalTelopBar;
class VereraConvertHandler;
struct PomletSkinSetting;

/// One product of the food shop: a food, its price in dd and how many of it the player holds.
struct FeedShopListItemData {
    enum class Category { None = 0, Food = 1, SpecialFood = 2 };

    std::string ProductId;
    Category ProductCategory = Category::None;
    std::string ItemId;
    std::string Name;
    std::string Description;
    /// In the device's time zone; the minimum when the sale does not end.
    DateTime EndDate{};
    /// How many the player holds, not the shop's stock.
    int Stock = 0;
    int Price = 0;
};

/// The food shop: it loads the products from the store, opens the shop and the quantity dialog, and buys for dd.
/// Each owner makes its own and keeps it for as long as it lives.
///
///     feedShop = Make<FeedShopHandler>(AppHandlers());
///     feedShop->SetFeedItemRefreshCallback({this, [this] { RefreshFeedList(); }});
///     feedShop->OpenFeedShop(FoodTabType::Normal, nullptr).Forget();
class FeedShopHandler final : public AbstractHandler {
public:
    explicit FeedShopHandler(IAppHandlers& appHandlers);
    ~FeedShopHandler() override;

    /// Loads the products anew and opens the shop on that tab. `skin` may be null.
    Task<> OpenFeedShop(FoodTabType tabType, const PomletSkinSetting* skin);
    Task<> OpenFeedShop(FoodTabType tabType, Ref<const PomletSkinSetting> skin);
    /// Whether the shop sells the food; asks the server only when no products are held.
    Task<bool> ExistsFeed(std::string itemId);
    /// The quantity dialog for the shop's product of that food; nothing when the shop does not sell it.
    Task<> OpenPurchaseDialog(std::string itemId);
    Task<> OpenPurchaseDialog(FeedShopListItemData item);
    /// Buys `count` of the product for dd, when the player has enough.
    Task<> Purchase(FeedShopListItemData item, int count);
    /// Runs after every purchase.
    void SetFeedItemRefreshCallback(Callback<> callback) { feedItemRefreshCallback = std::move(callback); }

    /// The products in the server's order; empty when the call failed.
    Task<std::vector<FeedShopListItemData>> RequestFeedShopItemList();
    /// None for a product without items or whose item the masters do not know.
    std::optional<FeedShopListItemData> CreateListItemData(const ::store::ProductInfo& product) const;
    /// What a tab shows: the special foods on the special tab, the other foods on every other.
    std::vector<FeedShopListItemData> GetItemDataList(FoodTabType tabType) const;

private:
    /// The global header and the shop's own tell the wallet's dd as it stands, at once and without a count, whatever
    /// they held back.
    Task<> ShowBalanceInHeaders();
    void OnTabChanged(FoodTabType tabType);
    void UpdateYamiShopStain(FoodTabType tabType);
    void UpdateItemList(FoodTabType tabType);
    Task<> ShowHeaderAndTicker(Weak<FeedShopLayer> shop);

    void OpenVereraConvert();
    void OnVereraConverted();

    /// The exchange from the header's dd tab, made at its first use.
    Ref<VereraConvertHandler> vereraConvertHandler;
    Weak<FeedShopPurchaseDialogLayer> purchaseDialog;
    Callback<> feedItemRefreshCallback;
    Weak<FeedShopLayer> feedShopLayer;
    /// Where the hidden shop's stain lies.
    Ref<YamiShopHandler> yamiShopHandler;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> telopBar;
    std::optional<std::vector<FeedShopListItemData>> feedShopItemDataList;
};

} // namespace Verant::Pomlet
