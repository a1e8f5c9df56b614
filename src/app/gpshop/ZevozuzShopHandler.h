#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/tracking/UserEvent.h"
#include "app/gpshop/StoreCatalogue.h"
#include "app/gpshop/ZevozuzShopData.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace billing {
class ProductInfo;
class ProductListReply;
class StepUpProductInfo;
} // namespace billing

namespace message {
class CommonShopInfo;
class MarketShopProductListReply;
} // namespace message

namespace gppointbonus {
class GpPointBonusItem;
class ProgressInfo;
} // namespace gppointbonus

namespace Verant::Pomlet {

class ISoundHandler;
class PackageShopLayer;
class PackageShopPickupLayer;
struct PackageShopLayoutData;
struct StepUpSaleTimes;
class PopupLayer;
class VoxShopLayer;
class WebViewPopup;
class ZevozuzBonusPopupLayer;
class ZevozuzShopLayer;
enum class ExternalUrlPage;
enum class LayerType;

/// The GP shop: its products, the step-up offer, the GP-point bonus tiers and the members' club, and every purchase
/// of them through the device's store, which first asks the player's age tier. The server reserves a purchase within
/// the tier's monthly limit, the store signs a receipt, and the server grants what the receipt bought; the wallet is
/// then read again from the server. Each owner that shows GP makes its own and unloads it with its scene:
///
///     gpShop = Make<ZevozuzShopHandler>(AppHandlers(), Sound(), Callback<void(std::string)>{this, [this](auto link) {
///         OnScheme(link); }});
///     gpShop->OpenShop({this, [this] { OnGpShopClosed(); }});
class ZevozuzShopHandler : public AbstractHandler {
public:
    using OnScheme = Callback<void(const std::string&)>;

    ZevozuzShopHandler(IAppHandlers& handlers, ISoundHandler& sound, OnScheme onScheme = {});

    // Every opening returns at once. `onClose` runs when the shop closes; an empty one keeps the last one given.

    void OpenShop(Callback<> onClose = {});
    void OpenShop(ComeFrom from, Callback<> onClose);
    /// On the front layer, over screens of the middle one.
    void OpenShopFront(Callback<> onClose = {});
    void OpenShopFront(ComeFrom from, Callback<> onClose);
    void OpenShopForFront(Callback<> onClose = {});
    /// The way back after a purchase: no opening animation, the balances count up from before it, and the thanks or
    /// the bonus tier reached shows 2 s later.
    void OpenShopAfterThanks(Callback<> onClose = {});
    void OpenShopForFrontAfterThanks(Callback<> onClose = {});

    /// A non-member at a members' place: the offer to apply, which leads to the club's shop.
    void OpenVoxShopConfirmPopup();
    /// The club's plans, its questions and answers, and its music.
    void OpenVoxShop();

    /// The purchase of an in-app link, named by its values.
    void AskAndBuyZevozuz(std::string shopId, std::string productId, int productNo, int premiumNo, std::int64_t openAt,
                          std::int64_t closeAt, int price, ComeFrom from);

    /// The bundle shop: the shop that `data` names, or the first open one. `onPackageShopFinish` runs when it closes
    /// and no park room is to be returned to.
    void OpenPackageShop(Callback<> onPackageShopFinish, bool isAfterPurchase = false,
                         Ref<const PackageShopLayoutData> data = nullptr, int retry = 0);

    /// Closes every screen that the handler opened, at once.
    Task<> Unload();

    /// The step-up offers of the last product list that any GP shop loaded in this run, for the sale notices.
    static std::vector<StepUpSaleTimes> LastStepUpSales();

    /// The last product list loaded; null when the last load failed.
    Ref<const ::billing::ProductListReply> LastProductList() const { return productListReply; }

    // The rules of the bonus tiers and the step-up offer.

    /// The tier that the points crossed between the two values, the highest of several; -1 for none.
    int GetAchievedBonusIndex(int oldGpp, int currentGpp) const;
    bool IsStepupProduct(int productNo) const;
    UserEvent GetUserEvent(ComeFrom from, int productNo) const;
    /// One reward row of a tier's popup.
    ZevozuzBonusLayoutData GetZevozuzBonusLayoutData(const ::gppointbonus::GpPointBonusItem& bonusItem) const;
    /// A step-up offer as the product that the store sells.
    static ::billing::ProductInfo ProductOfStepUp(const ::billing::StepUpProductInfo& offer);

protected:
    virtual Task<> OpenShopInternal(Callback<> onClose, bool front, bool isThanks);
    virtual void OnCloseZevozuzShop();
    /// The popup that a bought bundle waits in the present box.
    virtual void OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data);
    virtual void OnClickPresentBox();
    /// What the bundle shop was to run on closing, which is forgotten here.
    Callback<> TakePackageShopFinish() { return std::exchange(onPackageShopFinish, {}); }

private:
    LayerType ShopLayer() const;
    void StartOpening(Callback<> onClose, bool front, bool isThanks);
    Task<Ref<const ::billing::ProductListReply>> LoadProductsForAp();
    Task<> RemoveMissingSaleNotices(std::vector<Ref<const ::billing::ProductInfo>> products);
    /// Asks the store for the list's products; false when it did not answer.
    Task<bool> LoadCatalogue();
    Task<> UpdateHeaderSales();
    std::vector<SubscriptionLayoutData> CreateSubscriptionShopLayoutDataList() const;
    void OpenBannerLink(int tapSchemeType, const std::string& tapPath);
    void OpenWebViewPopup(ExternalUrlPage page, const std::string& url);
    Task<> OpenWebViewPopupAsync(ExternalUrlPage page, std::string url);
    void OpenThanksPopup(bool front);
    Task<> OpenThanksPopupAsync(bool front);
    void StartPopupTimer(int achievedIndex, bool front);

    // The bonus tiers.
    void OpenBonusDetail(int index, bool achieved, Callback<> onClose);
    Task<> OpenBonusDetailAsync(int index, bool achieved, Callback<> onClose);
    int CurrentGpPoints() const;

    // The purchase.
    void AskAndBuyZevozuz(const ::billing::ProductInfo& product, UserEvent event, Callback<> onComplete);
    void AskAndBuyStepUp(const ::billing::StepUpProductInfo& offer, UserEvent event);
    Task<> AskAndBuyFromLink(::billing::ProductInfo product, ComeFrom from);
    Task<> AskAgeAndBuy(::billing::ProductInfo product, UserEvent event, Callback<> onComplete);
    Task<> Purchase(::billing::ProductInfo product, AgeTier tier, UserEvent event, Callback<> onComplete);
    /// Hands the store's receipt to the server; true once it has granted it, now or before.
    Task<bool> Redeem(Engine::StoreTransaction transaction);
    /// Receipts that the store paid for while an answer was lost: granted now, once.
    Task<> RedeemUnfinished();
    Task<> ShowNotice(std::string message, LayerType layer);
    Task<> EndStepupBalloon();

    // The bundle shop.
    Task<> OpenPackageShopAsync(Callback<> finish, bool isAfterPurchase, Ref<const PackageShopLayoutData> data,
                                int retry);
    Task<> OpenPackageShopInternal(Ref<const ::message::CommonShopInfo> shopInfo,
                                   Ref<const ::message::MarketShopProductListReply> packageProducts);
    std::vector<Ref<const PackageShopLayoutData>>
    CreatePackageShopLayoutDataList(const std::string& shopId,
                                    const ::message::MarketShopProductListReply& reply) const;
    /// The shop's bundles with the store's and the game's ids filled in; null when the call failed.
    Task<Ref<const ::message::MarketShopProductListReply>> FetchPackageProductsTask(std::string shopId);
    Task<> LoadBundlePrices(Ref<const ::message::MarketShopProductListReply> bundles);
    void OnClosePackageShop();
    void OpenPackageDetail(const Ref<const PackageShopLayoutData>& data);
    Task<> OpenPackageDetailAsync(Ref<const PackageShopLayoutData> data);
    void OpenPackageAskAndBuyZevozuz(const Ref<const PackageShopLayoutData>& data);
    void OpenAfterPackagePurchasePopup(Ref<const PackageShopLayoutData> data, double delay);
    void OpenPackagePopupNow(const Ref<const PackageShopLayoutData>& data);
    Task<> OpenPackageShopCompletePopupAsync(Ref<const PackageShopLayoutData> data);
    Task<> OpenGpPackPickupLayerIfNeeded();
    Task<> ShowShopMessage(std::string message);
    void ClosePickup();

    // The members' club.
    void OpenVoxLayer(std::vector<SubscriptionLayoutData> plans);
    Task<> OpenVoxShopConfirmPopupAsync();
    Task<> OpenVoxShopAsync();
    Task<> RestorePlans();
    Task<> OpenVoxLayerAsync(std::vector<SubscriptionLayoutData> plans);
    void CloseVoxLayer();
    Task<> OnCompleteSubscription(bool isRestore);
    void BuyPlan(const SubscriptionLayoutData* plan, bool restore);
    void GotoVox();
    std::string IslandPomletImageUrl() const;

    ISoundHandler& soundHandler;
    OnScheme onScheme;
    ComeFrom shopFrom = ComeFrom::Unknown;
    bool isFront = false;
    Ref<const ::billing::ProductListReply> productListReply;
    Ref<const ::gppointbonus::ProgressInfo> bonusProgressInfo;
    std::int64_t oldGpValue = 0;
    int oldGppValue = 0;
    Callback<> onClose;
    /// The last popup timer: the thanks or a bonus tier after a purchase.
    Subscription disposable;
    StoreCatalogue catalogue;
    /// A purchase runs at a time: a second tap meanwhile is dropped.
    bool purchasing = false;
    Weak<ZevozuzShopLayer> zevozuzShopLayer;
    Weak<PopupLayer> thanksPopup;
    Weak<WebViewPopup> webViewPopup;
    Weak<ZevozuzBonusPopupLayer> zevozuzBonusPopupLayer;
    Weak<VoxShopLayer> voxShopLayer;
    Callback<> onPackageShopFinish;
    Weak<PackageShopLayer> packageShopLayer;
    Weak<PackageShopPickupLayer> packageShopPickupLayer;
    Color thisMonthColor{0.57254905f, 0.8784314f, 0.2509804f, 1};
    Color nextMonthColor{0.9843137f, 0.35686275f, 0.16470589f, 1};
};

} // namespace Verant::Pomlet
