/*
 * Opens the GP shop and keeps what its screens share: the product list, the store catalogue, the
 * layer in use and the balances last shown. Every opening runs through `StartOpening` into
 * `OpenShopInternal`, which loads the list, redeems leftover receipts, fills the catalogue if need
 * be and only then sets up the layer. The card, banner and bonus callbacks given to that layer
 * lead back into this class. After a purchase the shop is opened again with `isThanks`, which
 * compares the new balances with the stored ones and starts a timer for the thanks or bonus popup.
 * `Unload` stops that timer and removes the screens.
 */
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/gpshop/ProductListCall.h"

#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/gpshop/PackageShopLayer.h"
#include "app/gpshop/VoxShopLayer.h"
#include "app/gpshop/ZevozuzBonusPopupLayer.h"
#include "app/gpshop/ZevozuzShopLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/GpPointBonusMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "billing/billing.client.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Streams.h"
#include "gppointbonus/gppointbonus.pb.h"
#include "master/gppointbonus_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// The coin whose products `LoadProductsForAp` asks for.
constexpr int GpCoinNo = 1;
constexpr double ThanksDelaySeconds = 2;

/// The sale notice of each premium level, in the order in which they are checked.
constexpr std::pair<int, NoticeType> SaleNotices[] = {{1, NoticeType::GPSale1},
                                                      {2, NoticeType::GPSale2},
                                                      {3, NoticeType::GPSale3},
                                                      {5, NoticeType::GPSale5},
                                                      {10, NoticeType::GPSale10}};

/// What the last product list said of the step-up offers, for the notices that the composition root schedules.
struct LastStepUpOffers {
    std::vector<StepUpSaleTimes> sales;
};

} // namespace

std::vector<StepUpSaleTimes> ZevozuzShopHandler::LastStepUpSales()
{
    // Hands out a copy of run-wide state that belongs to no single handler, which is why the
    // method can be static.
    return Global<LastStepUpOffers>().sales;
}

ZevozuzShopHandler::ZevozuzShopHandler(IAppHandlers& handlers, ISoundHandler& sound, OnScheme scheme)
    : AbstractHandler(handlers), soundHandler(sound), onScheme(std::move(scheme))
{}

LayerType ZevozuzShopHandler::ShopLayer() const
{
    // Follows `isFront`, which each opening sets, so the answer is the layer of the latest
    // opening, not of a particular shop.
    return isFront ? LayerType::Front : LayerType::Middle;
}

void ZevozuzShopHandler::OpenShop(Callback<> close)
{
    OpenShop(ComeFrom::Unknown, std::move(close));
}

void ZevozuzShopHandler::OpenShop(ComeFrom from, Callback<> close)
{
    // Set before the coroutine starts, as the layer's setup reads it much later.
    shopFrom = from;
    StartOpening(std::move(close), false, false);
}

void ZevozuzShopHandler::OpenShopFront(Callback<> close)
{
    OpenShopFront(ComeFrom::Unknown, std::move(close));
}

void ZevozuzShopHandler::OpenShopFront(ComeFrom from, Callback<> close)
{
    shopFrom = from;
    StartOpening(std::move(close), true, false);
}

void ZevozuzShopHandler::OpenShopForFront(Callback<> close)
{
    // Leaves `shopFrom` as it was, so the shop reports the origin of the opening before. The two
    // openings after a purchase do the same.
    StartOpening(std::move(close), true, false);
}

void ZevozuzShopHandler::OpenShopAfterThanks(Callback<> close)
{
    StartOpening(std::move(close), false, true);
}

void ZevozuzShopHandler::OpenShopForFrontAfterThanks(Callback<> close)
{
    StartOpening(std::move(close), true, true);
}

void ZevozuzShopHandler::StartOpening(Callback<> close, bool front, bool isThanks)
{
    // The task runs detached: callers can't learn from it whether the shop came up.
    OpenShopInternal(std::move(close), front, isThanks).Forget();
}

Task<> ZevozuzShopHandler::OpenShopInternal(Callback<> close, bool front, bool isThanks)
{
    // Set before the first suspension, because `ShopLayer` and the purchase path both read it.
    isFront = front;
    Hold loading = co_await LayerHandler().HoldLoading();
    productListReply = co_await LoadProductsForAp();
    if (!productListReply)
        co_return;
    // What the store paid for while an answer was lost is granted before the shop shows the balances.
    co_await RedeemUnfinished();
    // A catalogue filled by an earlier opening is used again, so the store is asked for prices
    // only while the coins are missing.
    if (!catalogue.CoinsLoaded())
        co_await LoadCatalogue();
    if (!catalogue.CoinsLoaded()) {
        co_await ShowNotice(Localize("ストアに接続できませんでした"), ShopLayer());
        co_return;
    }
    const Ref<ZevozuzShopLayer> shop =
        co_await LayerHandler().AddLayerAsync<ZevozuzShopLayer>(ShopLayer(), SubLayerType::ZevozuzShopLayer);
    zevozuzShopLayer = shop;
    // The new shop was just added over a bundle sheet that may already be open on the same layer;
    // the sheet goes back on top.
    if (const Ref<PackageShopPickupLayer> sheet = packageShopPickupLayer.Lock();
        sheet && LayerHandler().Exists(ShopLayer(), SubLayerType::PackageShopPickupLayer))
        sheet->MoveFront();

    // Own reference for the rest of the opening: other coroutines, such as a club purchase, can
    // replace `productListReply` during the awaits below, and this keeps the list alive and the
    // same.
    const Ref<const ::billing::ProductListReply> list = productListReply;
    std::vector<Ref<const ::billing::ProductInfo>> products;
    // A product that the server lists but the catalogue doesn't know as a coin product gets no
    // card. Each one kept is copied, so the cards don't depend on the list's lifetime.
    for (const ::billing::ProductInfo& product : list->product_info_list())
        if (catalogue.IsCoinProduct(product.product_no()))
            products.push_back(MakeShared<const ::billing::ProductInfo>(product));
    std::vector<ZevozuzShopStepupLayoutData> offers;
    // Step-up offers pass the same test and take their price from the store's catalogue.
    for (const ::billing::StepUpProductInfo& offer : list->step_up_product_list())
        if (catalogue.IsCoinProduct(offer.product_no()))
            offers.push_back(
                {MakeShared<const ::billing::StepUpProductInfo>(offer), catalogue.PriceOf(offer.product_id())});
    const std::vector<SubscriptionLayoutData> plans = CreateSubscriptionShopLayoutDataList();

    // A sale is told of by the products that the store sells, also one for which the template has no card.
    co_await RemoveMissingSaleNotices(products);
    // The template has a card for so many; the rest are left out rather than drawn over each other.
    if (std::ssize(products) > shop->CardCount())
        products.resize(shop->CardCount());
    // Read again after the removal above, and before the headers are updated.
    co_await UserModel().Operator().LoadNoticeAsync();
    co_await UpdateHeaderSales();

    std::vector<Ref<const ::billing::BannerInfo>> banners;
    for (const ::billing::BannerInfo& banner : list->banner_list())
        banners.push_back(MakeShared<const ::billing::BannerInfo>(banner));
    // A list without progress sets null, so that the progress of an earlier opening doesn't
    // linger.
    bonusProgressInfo = list->has_gp_point_bonus_progress()
                            ? MakeShared<const ::gppointbonus::ProgressInfo>(list->gp_point_bonus_progress())
                            : nullptr;
    const std::int64_t gp = UserModel().Wallet().TotalZevozuz().Value();
    const int gpp = CurrentGpPoints();
    // A plain opening starts from the present balance, so nothing counts up. After a purchase the
    // stored values stay: if the shop last showed 100 GP and the wallet now has 300, the layer
    // gets 100 as old and 300 as new.
    if (!isThanks) {
        oldGpValue = gp;
        oldGppValue = gpp;
    }
    std::vector<ZevozuzShopLayoutData> cards;
    cards.reserve(products.size());
    for (const Ref<const ::billing::ProductInfo>& product : products)
        cards.push_back({product, catalogue.PriceOf(product->product_id())});
    // The awaits since the layer was added leave time to close it. In that case nothing is set up,
    // no popup timer starts, and the stored balances and close callback are not advanced.
    if (shop->HasBegunClosing())
        co_return;
    // The callbacks outlive this coroutine. `onBuyVox` holds a copy of `plans`, so the club opened
    // from here shows the plans of this opening without loading the list again.
    shop->Setup(
        cards, offers, banners,
        {.onBuy = {this, [this](const ::billing::ProductInfo& product) { AskAndBuyZevozuz(product, {}, {}); }},
         .onBuyStepupProduct = {this, [this](const ::billing::StepUpProductInfo& offer,
                                             UserEvent event) { AskAndBuyStepUp(offer, event); }},
         .openWebPage = {this, [this](ExternalUrlPage page, const std::string& url) { OpenWebViewPopup(page, url); }},
         .onSelectBanner = {this, [this](int type, const std::string& path) { OpenBannerLink(type, path); }},
         .onClickBonusDetailButton = {this,
                                      [this](int index, bool achieved, Callback<> onPopupClose) {
                                          OpenBonusDetail(index, achieved, std::move(onPopupClose));
                                      }},
         .onBuyVox = {this, [this, plans] { OpenVoxLayer(plans); }}},
        {.name = UserModel().Account().HomName().Value(),
         .oldGpValue = oldGpValue,
         .oldGppValue = oldGppValue,
         .gpValue = gp,
         .gppValue = gpp,
         .progressInfo = bonusProgressInfo,
         .gpPointBonusScheduleInfo = Master().GpPointBonus().GetGpPointBonusMaster(),
         .isAnimation = !isThanks,
         .comeFrom = shopFrom,
         .voxForSale = !plans.empty(),
         .voxJoined = UserModel().Account().IsVoxMember().Value(),
         .subscriptionPrice = plans.empty() ? std::string() : plans.front().Price});
    // Taken over only here, past the early exits: an opening that fails leaves the former callback
    // in place, and so does an empty `close`, as after a purchase.
    if (close)
        onClose = std::move(close);
    // Bound to the handler's method rather than to `close`, so the callback stored at the moment
    // of closing is the one that runs, and a subclass can override the step.
    shop->OnCloseAction({this, [this] { OnCloseZevozuzShop(); }});
    if (isThanks)
        StartPopupTimer(GetAchievedBonusIndex(oldGppValue, gpp), isFront);
    // Must follow the tier check above. Had the old points been overwritten first, both values
    // would be equal and no tier could count as crossed.
    oldGpValue = gp;
    oldGppValue = gpp;
    // The bundles that the player has not seen yet, on a sheet over the shop, before the loading ends.
    co_await OpenGpPackPickupLayerIfNeeded();
}

Task<bool> ZevozuzShopHandler::LoadCatalogue()
{
    // Needs a loaded list; callers check for null first. The local reference makes sure that the
    // catalogue is filled from the same list whose ids were asked for, even if the member changes
    // during the wait.
    const Ref<const ::billing::ProductListReply> list = productListReply;
    const auto sold =
        co_await Engine::AppStore::Get().LoadProducts(StoreCatalogue::WantedIds(*list), UserModel().Account().Mycode());
    // Without an answer the catalogue stays as it was.
    if (!sold)
        co_return false;
    catalogue.Fill(*list, *sold);
    co_return true;
}

void ZevozuzShopHandler::StartPopupTimer(int achievedIndex, bool front)
{
    // Kept in a member so that `Unload` can stop the popup before it appears. `front` is captured
    // as it was at the purchase, since a later opening may change `isFront`.
    disposable = Streams::Timer(ThanksDelaySeconds).Subscribe(this, [this, achievedIndex, front] {
        // -1 means that no tier was crossed and brings the plain thanks; 0 is a real tier and
        // opens its bonus popup instead.
        if (achievedIndex < 0)
            OpenThanksPopup(front);
        else
            OpenBonusDetail(achievedIndex, true, {});
    });
}

void ZevozuzShopHandler::OnCloseZevozuzShop()
{
    // The callback stays stored after it has run, so a shop reopened without one still reports to
    // the same owner.
    if (onClose)
        onClose();
}

Task<Ref<const ::billing::ProductListReply>> ZevozuzShopHandler::LoadProductsForAp()
{
    // Passes the task on for the caller to await. A null list means that the load failed, and each
    // caller checks for it.
    return LoadProductList(*this, GpCoinNo);
}

Task<> ZevozuzShopHandler::RemoveMissingSaleNotices(std::vector<Ref<const ::billing::ProductInfo>> products)
{
    // Collects the notices whose premium level no product has. With products of levels 1 and 3,
    // the notices for 2, 5 and 10 are removed.
    std::vector<NoticeType> missing;
    for (const auto& [premium, notice] : SaleNotices)
        if (std::ranges::find(products, premium, [](const auto& product) { return product->premium_no(); }) ==
            products.end())
            missing.push_back(notice);
    // With a product for every level there is nothing to remove, and the call is spared.
    if (!missing.empty())
        co_await UserModel().Operator().RemoveNoticeKeys(std::move(missing));
}

Task<> ZevozuzShopHandler::UpdateHeaderSales()
{
    // The two headers are independent: either, both or neither may exist, so each has its own
    // check.
    if (LayerHandler().HasGlobalHeader()) {
        const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
        header->UpdateZevozuzSale(true);
        header->UpdateStepupSale(true);
    }
    if (LayerHandler().HasContentsHeader())
        if (const Ref<GlobalHeader> contents =
                LayerHandler().GetLayer<GlobalHeader>(LayerType::Middle, SubLayerType::GlobalHeader)) {
            contents->UpdateZevozuzSale(true);
            contents->UpdateStepupSale(true);
        }
}

std::vector<SubscriptionLayoutData> ZevozuzShopHandler::CreateSubscriptionShopLayoutDataList() const
{
    std::vector<SubscriptionLayoutData> plans;
    // An empty result is valid: the shop then offers no club and shows no subscription price.
    if (!productListReply)
        return plans;
    for (const ::billing::SubscriptionProductInfo& plan : productListReply->subscription_product_list()) {
        // Leaves out plans that the store's catalogue doesn't hold, as they would have no price to
        // show.
        if (!catalogue.IsPlan(plan.product_info().product_no()))
            continue;
        const std::string& id = plan.product_info().product_id();
        // Two sources meet here: `Active` and the expiry time are the server's word, while the
        // price and `IsSubscribed` come from the store's catalogue. The product is copied so that
        // a plan can outlive the list.
        plans.push_back({.ProductInfo = MakeShared<const ::billing::ProductInfo>(plan.product_info()),
                         .Price = catalogue.PriceOf(id),
                         .IsVox = plan.type() == ::billing_enum::VOX,
                         .Active = plan.active(),
                         .IsSubscribed = catalogue.IsSubscribed(id),
                         .ExpireTime = DateTime::FromUnixMilliseconds(plan.expire_time())});
    }
    return plans;
}

void ZevozuzShopHandler::OpenBannerLink(int tapSchemeType, const std::string& tapPath)
{
    // A banner without a path is only a picture; tapping it does nothing.
    if (tapPath.empty())
        return;
    // The type arrives as a plain number, so a value that this app doesn't know ends in the
    // default case and is ignored.
    switch (static_cast<::common_enum::LinkSchemeType>(tapSchemeType)) {
    case ::common_enum::EXTERNAL:
        OpenInBrowser(tapPath);
        return;
    case ::common_enum::WEB_VIEW:
        OpenWebViewPopup(ExternalUrlPage::Unknown, tapPath);
        return;
    case ::common_enum::LOCAL:
        // An owner that gave no scheme callback gets no in-app links; the tap is dropped.
        if (onScheme)
            onScheme(tapPath);
        return;
    default:
        return;
    }
}

void ZevozuzShopHandler::OpenWebViewPopup(ExternalUrlPage page, const std::string& url)
{
    OpenWebViewPopupAsync(page, url).Forget();
}

Task<> ZevozuzShopHandler::OpenWebViewPopupAsync(ExternalUrlPage page, std::string url)
{
    const Ref<WebViewPopup> popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    // Remembered before the page is set up, so that `Unload` can close the popup even while the
    // setup is still being awaited.
    webViewPopup = popup;
    // A given URL wins over `page`, which decides only when the URL is empty.
    if (url.empty())
        co_await popup->Setup(page);
    else
        co_await popup->Setup(std::move(url), std::string());
}

void ZevozuzShopHandler::OpenThanksPopup(bool front)
{
    OpenThanksPopupAsync(front).Forget();
}

Task<> ZevozuzShopHandler::OpenThanksPopupAsync(bool front)
{
    // Uses the layer handed down from the timer, not the current `isFront`.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(front ? LayerType::Front : LayerType::Middle);
    thanksPopup = popup;
    popup->SetupNotifyOnly(Localize("GPのご購入ありがとうございます！<br><br>GPの売上はポムレットアイランドの<br>"
                                    "さらなる発展のための活動資金に<br>充てさせていただきます。"),
                           {}, true);
    // Other layers may have come up during the delay, so the popup is raised above them.
    popup->MoveFront();
}

Task<> ZevozuzShopHandler::ShowNotice(std::string message, LayerType layer)
{
    // Awaiting this method waits until the popup is set up, not until the player closes it;
    // callers go on while the notice is still showing.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(layer);
    popup->SetupNotifyOnly(message, {}, true);
}

Task<> ZevozuzShopHandler::Unload()
{
    // Comes first, or the timer could fire during the awaits below and open a popup in a scene
    // that is being left.
    disposable.Dispose();
    // The web popup isn't in the lists below and is closed through its own reference, if it still
    // exists.
    if (const Ref<WebViewPopup> popup = webViewPopup.Lock())
        popup->Close(CloseMode::Force);
    // The shop can open on either layer, so these types are removed from both.
    const std::vector<SubLayerType> screens{SubLayerType::ZevozuzShopLayer,        SubLayerType::ZevozuzShopPopupLayer,
                                            SubLayerType::AgeVerifyPopupLayer,     SubLayerType::PackageShopLayer,
                                            SubLayerType::PackageShopPickupLayer,  SubLayerType::PackageShopDetailPopup,
                                            SubLayerType::PackageShopCompletePopup};
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, screens);
    // The front layer gets the shared list and the types added below; the club's shop and welcome
    // screen are opened on that layer only. A new screen of this handler has to be added to the
    // fitting list.
    std::vector<SubLayerType> front = screens;
    front.insert(front.end(),
                 {SubLayerType::ZevozuzBonusPopupLayer, SubLayerType::VoxShopLayer, SubLayerType::VoxJoinedLayer});
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front, std::move(front));
}

} // namespace Verant::Pomlet
