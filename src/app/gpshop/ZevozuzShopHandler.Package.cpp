/*
 * Runs the bundle shop from opening to the popups after a purchase, and the pickup sheet that
 * offers bundles not shown before. Opening finds the shop, fetches its products, loads the store
 * prices and only then builds the records that the layers show. A purchase made in the shop or its
 * detail popup opens the shop again in after-purchase mode, where oldGpValue and oldGppValue still
 * hold the values from before, so the bonus block can count up and a newly reached tier can be
 * found. The pickup sheet uses the same fetching and record building, but keeps the ids it has
 * shown in local data.
 */
#include "app/gpshop/ZevozuzShopHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/gpshop/PackageShopLayer.h"
#include "app/gpshop/ZevozuzShopLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/GpPointBonusMasterRepository.h"
#include "app/master/schedules/PackageShopMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "gppointbonus/gppointbonus.pb.h"
#include "master/item_master.pb.h"
#include "sale/shop/packageshop.client.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr double AfterBundleSeconds = 3;
constexpr double PickupDelaySeconds = 0.5;
constexpr int GpItemType = 1000;

/// What a bundle's display configuration says; a text that is no such object gives empty words and the small card.
struct PackageConfig {
    std::string body;
    std::string size;
    std::string text;
};

PackageConfig ReadConfig(const std::string& json)
{
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so takes the early return.
    const nlohmann::json config = nlohmann::json::parse(json, nullptr, false);
    if (!config.is_object())
        return {.size = "S"};
    const auto read = [&](const char* key) {
        const auto found = config.find(key);
        // A key that is absent or holds something other than a string reads as empty text.
        return found != config.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return {read("body"), read("size"), read("text")};
}

Ref<const ::message::CommonShopInfo> FindOpenShop(const MasterRows<::message::CommonShopInfo>& shops,
                                                  const std::string& shopId)
{
    // An empty id accepts the first shop of the list; a given id has to match exactly. The result
    // is null when nothing fits.
    for (const auto& shop : shops)
        if (shopId.empty() || shop->shop_id() == shopId)
            return shop;
    return nullptr;
}

} // namespace

void ZevozuzShopHandler::OpenPackageShop(Callback<> finish, bool isAfterPurchase, Ref<const PackageShopLayoutData> data,
                                         int retry)
{
    OpenPackageShopAsync(std::move(finish), isAfterPurchase, std::move(data), retry).Forget();
}

Task<> ZevozuzShopHandler::OpenPackageShopAsync(Callback<> finish, bool isAfterPurchase,
                                                Ref<const PackageShopLayoutData> data, int retry)
{
    if (const Ref<ZevozuzShopLayer> shop = zevozuzShopLayer.Lock())
        shop->Close();
    // The callback is copied, not moved, because the retry below still has to pass it on.
    onPackageShopFinish = finish;
    PackageShopMasterRepository& master = Master().PackageShop();
    if (master.Dirty())
        co_await Master().LoadMasterAsync(master);
    // After a purchase, data names the shop of the bundle bought, so that same shop opens again;
    // without data the first shop in the list is taken.
    const Ref<const ::message::CommonShopInfo> shopInfo =
        FindOpenShop(master.GetPackageShopMaster(), data ? data->ShopId : std::string());
    if (!shopInfo) {
        // The first attempt comes with retry 0, marks the master dirty and starts over with 1,
        // which reloads the list. If the shop is still not found, 1 fails this test and the
        // message ends the loop.
        if (retry < 1) {
            // The list of open shops may be older than the link: it is loaded once more.
            master.SetDirty();
            OpenPackageShop(std::move(finish), isAfterPurchase, std::move(data), retry + 1);
        } else {
            co_await ShowShopMessage(Localize("ショップ情報が見つかりませんでした。"));
        }
        co_return;
    }
    const Ref<const ::message::MarketShopProductListReply> reply =
        co_await FetchPackageProductsTask(shopInfo->shop_id());
    if (!reply || reply->products().empty()) {
        co_await ShowShopMessage(Localize("商品が見つかりませんでした。"));
        co_return;
    }
    // This has to be set before CurrentGpPoints is read below; a reply without progress clears it,
    // and the points then count as 0.
    bonusProgressInfo = reply->has_gp_point_bonus_progress()
                            ? MakeShared<const ::gppointbonus::ProgressInfo>(reply->gp_point_bonus_progress())
                            : nullptr;
    const std::int64_t gp = UserModel().Wallet().TotalZevozuz().Value();
    const int gpp = CurrentGpPoints();
    // On a normal opening, old and new values are equal, so there is nothing to count up. After a
    // purchase, the old values are left as the previous opening stored them.
    if (!isAfterPurchase) {
        oldGpValue = gp;
        oldGppValue = gpp;
    }
    co_await OpenPackageShopInternal(shopInfo, reply);
    if (isAfterPurchase) {
        // With old points at 300, new points at 600 and a tier at 500, that tier's popup comes
        // after three seconds and the bundle's popup follows when it is closed. If no tier was
        // crossed, the bundle's popup itself comes after three seconds.
        const int tier = GetAchievedBonusIndex(oldGppValue, gpp);
        if (tier < 0) {
            OpenAfterPackagePurchasePopup(data, AfterBundleSeconds);
        } else {
            disposable = Streams::Timer(AfterBundleSeconds).Subscribe(this, [this, tier, data] {
                // The bundle's popup gets a delay of 0 because the wait has already passed before
                // the tier was shown.
                OpenBonusDetail(tier, true, {this, [this, data] { OpenAfterPackagePurchasePopup(data, 0); }});
            });
        }
    }
    // The new values become the starting point for the next purchase. This must stay behind the
    // layer's setup and the tier check, which both read the old ones.
    oldGpValue = gp;
    oldGppValue = gpp;
}

Task<Ref<const ::message::MarketShopProductListReply>> ZevozuzShopHandler::FetchPackageProductsTask(std::string shopId)
{
    ::message::ShopProductRequest request;
    request.set_shop_id(std::move(shopId));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::shop::PackageShopClient(invoker).GetPackageShopProductList(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return nullptr;
    // The store sells each bundle under its bill product; the game names it by its own id.
    auto fixed = MakeShared<::message::MarketShopProductListReply>(*result.Result);
    for (::message::MarketShopProductInfo& bundle : *fixed->mutable_products()) {
        bundle.mutable_bill_product()->set_shop_id(fixed->shop_id());
        bundle.mutable_bill_product()->set_pomlet_product_id(bundle.q7_product_id());
    }
    co_return fixed;
}

Task<> ZevozuzShopHandler::LoadBundlePrices(Ref<const ::message::MarketShopProductListReply> bundles)
{
    // The store prices the bundles as it prices GP.
    std::vector<std::string> ids;
    for (const ::message::MarketShopProductInfo& bundle : bundles->products())
        ids.push_back(bundle.bill_product().product_id());
    // If the store gives no answer, the catalogue stays as it was and the shop opens all the same.
    if (const auto sold = co_await Engine::AppStore::Get().LoadProducts(ids, UserModel().Account().Mycode()))
        catalogue.Add(*sold);
}

std::vector<Ref<const PackageShopLayoutData>>
ZevozuzShopHandler::CreatePackageShopLayoutDataList(const std::string& shopId,
                                                    const ::message::MarketShopProductListReply& reply) const
{
    // Prices are read from the catalogue while the records are built, so LoadBundlePrices has to
    // finish before this is called. The records keep the order of the reply.
    std::vector<Ref<const PackageShopLayoutData>> list;
    for (const ::message::MarketShopProductInfo& bundle : reply.products()) {
        PackageConfig config = ReadConfig(bundle.config_json());
        list.push_back(MakeShared<const PackageShopLayoutData>(
            shopId, MakeShared<const ::message::MarketShopProductInfo>(bundle), std::move(config.body),
            std::move(config.text), config.size, Master().Item(),
            catalogue.PriceOf(bundle.bill_product().product_id())));
    }
    return list;
}

Task<> ZevozuzShopHandler::OpenPackageShopInternal(Ref<const ::message::CommonShopInfo> shopInfo,
                                                   Ref<const ::message::MarketShopProductListReply> packageProducts)
{
    // The price load comes first because each record takes its price text when it is created.
    co_await LoadBundlePrices(packageProducts);
    const std::vector<Ref<const PackageShopLayoutData>> records =
        CreatePackageShopLayoutDataList(shopInfo->shop_id(), *packageProducts);
    const Ref<PackageShopLayer> shop =
        co_await LayerHandler().AddLayerAsync<PackageShopLayer>(LayerType::Middle, SubLayerType::PackageShopLayer);
    packageShopLayer = shop;
    const PackageAction buy{
        this, [this](const Ref<const PackageShopLayoutData>& data) { OpenPackageAskAndBuyZevozuz(data); }};
    const PackageAction detail{this, [this](const Ref<const PackageShopLayoutData>& data) { OpenPackageDetail(data); }};
    shop->Setup(records, buy, detail,
                {this, [this](ExternalUrlPage page, const std::string& url) { OpenWebViewPopup(page, url); }},
                {this, [this] { OnClosePackageShop(); }},
                {.name = UserModel().Account().HomName().Value(),
                 .oldGpValue = oldGpValue,
                 .oldGppValue = oldGppValue,
                 .gpValue = UserModel().Wallet().TotalZevozuz().Value(),
                 .gppValue = CurrentGpPoints(),
                 .progressInfo = bonusProgressInfo,
                 .gpPointBonusScheduleInfo = Master().GpPointBonus().GetGpPointBonusMaster(),
                 .onClickBonusDetailButton = {this, [this](int index, bool achieved, Callback<> close) {
                                                  // Taps on a tier come back here and share the popup
                                                  // that a purchase opens for a newly reached tier.
                                                  OpenBonusDetail(index, achieved, std::move(close));
                                              }}});
}

void ZevozuzShopHandler::OnClosePackageShop()
{
    // A player who came from a park room goes back to it.
    const std::string room = TemporaryData().Get<std::string>(TemporaryKey::justBeforeRoomData);
    // The text is split at the first comma: "12,345" gives area 12 and gate 345. Without a comma
    // there is no room to return to, and the finish callback runs instead.
    const std::size_t comma = room.find(',');
    if (comma != std::string::npos) {
        SceneHandler().LoadScene(SceneType::Park, {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                                   {"NextGateId", room.substr(comma + 1)},
                                                   {"NextAreaId", room.substr(0, comma)}});
        // Loading the park takes the place of the finish callback, which is not called on this
        // path.
        return;
    }
    if (onPackageShopFinish)
        onPackageShopFinish();
}

void ZevozuzShopHandler::OpenPackageDetail(const Ref<const PackageShopLayoutData>& data)
{
    OpenPackageDetailAsync(data).Forget();
}

Task<> ZevozuzShopHandler::OpenPackageDetailAsync(Ref<const PackageShopLayoutData> data)
{
    const Ref<PackageShopDetailPopup> popup = co_await LayerHandler().AddLayerAsync<PackageShopDetailPopup>(
        LayerType::Middle, SubLayerType::PackageShopDetailPopup);
    popup->Setup(data, {this, [this, data] { OpenPackageAskAndBuyZevozuz(data); }});
}

void ZevozuzShopHandler::OpenPackageAskAndBuyZevozuz(const Ref<const PackageShopLayoutData>& data)
{
    // When the purchase calls back, the shop opens again with the same finish callback, in
    // after-purchase mode and with a fresh retry count. The bundle goes along to select the shop
    // and the popup.
    AskAndBuyZevozuz(data->MarketShopProductInfo->bill_product(), UserEvent::Unknown,
                     {this, [this, data] { OpenPackageShop(onPackageShopFinish, true, data, 0); }});
}

void ZevozuzShopHandler::OpenAfterPackagePurchasePopup(Ref<const PackageShopLayoutData> data, double delay)
{
    // Without a bundle there is nothing to report, so no popup is opened or scheduled.
    if (!data)
        return;
    if (delay <= 0) {
        OpenPackagePopupNow(data);
        return;
    }
    // The subscription goes into the same member as the timer for the tier popup, and the lambda
    // holds its own reference to the bundle until it fires.
    disposable = Streams::Timer(delay).Subscribe(this, [this, data] { OpenPackagePopupNow(data); });
}

void ZevozuzShopHandler::OpenPackagePopupNow(const Ref<const PackageShopLayoutData>& data)
{
    // One item of another type, or one without a master row, is enough for the bundle popup. An
    // empty item list passes all_of, so it leads to the thanks popup.
    const bool onlyGp = std::ranges::all_of(data->ItemList, [](const Ref<const ::master::ClientItemMst>& item) {
        return item && item->type() == GpItemType;
    });
    if (onlyGp)
        OpenThanksPopup(true);
    else
        OpenPackageShopCompletePopup(data);
}

void ZevozuzShopHandler::OpenPackageShopCompletePopup(Ref<const PackageShopLayoutData> data)
{
    OpenPackageShopCompletePopupAsync(std::move(data)).Forget();
}

Task<> ZevozuzShopHandler::OpenPackageShopCompletePopupAsync(Ref<const PackageShopLayoutData> data)
{
    const Ref<PackageShopCompletePopup> popup = co_await LayerHandler().AddLayerAsync<PackageShopCompletePopup>(
        LayerType::Front, SubLayerType::PackageShopCompletePopup);
    // The present box opens on the home island, which a newcomer reaches once the tutorial is over: until then the
    // bundle waits there, and the way to it would take the player out of the lessons halfway through.
    if (UserModel().Tutorial().Completed())
        popup->Setup(data, {this, [this] { OnClickPresentBox(); }});
    else
        popup->Setup(data, {});
}

void ZevozuzShopHandler::OnClickPresentBox()
{
    SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("giftbox")}});
}

Task<> ZevozuzShopHandler::ShowShopMessage(std::string message)
{
    const Ref<ZevozuzShopPopupLayer> popup = co_await LayerHandler().AddLayerAsync<ZevozuzShopPopupLayer>(
        LayerType::Middle, SubLayerType::ZevozuzShopPopupLayer);
    popup->SetupNormal(message);
}

void ZevozuzShopHandler::ClosePickup()
{
    // The handler does not keep the sheet alive; if it is already gone, the lock gives null and
    // nothing happens.
    if (const Ref<PackageShopPickupLayer> sheet = packageShopPickupLayer.Lock())
        sheet->Close();
}

Task<> ZevozuzShopHandler::OpenGpPackPickupLayerIfNeeded()
{
    const std::vector<std::string> shown =
        LocalData().GetValue<std::vector<std::string>>(LocalSaveKey::ShownPickupGpPackIds, std::vector<std::string>{});
    const Ref<const ::message::CommonShopInfo> open = FindOpenShop(Master().PackageShop().GetPackageShopMaster(), {});
    const auto pickups = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::shop::PackageShopClient(invoker).GetPickupPackageProductList({}); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // On a network error or with no open shop, a sheet already on screen is left alone; the later
    // exits, which find nothing to offer, close it.
    if (pickups.Error || !open)
        co_return;
    const auto seen = [&](const std::string& id) { return std::ranges::find(shown, id) != shown.end(); };
    std::vector<std::string> wanted;
    // A pickup counts if it belongs to the open shop, has not been shown before and can still be
    // bought at least once.
    for (const ::message::PickupProductInfo& pickup : pickups.Result->products())
        if (pickup.shop_id() == open->shop_id() && !seen(pickup.product().q7_product_id()) &&
            pickup.product().buy_remain_count() > 0)
            wanted.push_back(pickup.product().q7_product_id());
    if (wanted.empty()) {
        ClosePickup();
        co_return;
    }
    const Ref<const ::message::MarketShopProductListReply> reply = co_await FetchPackageProductsTask(open->shop_id());
    if (!reply) {
        ClosePickup();
        co_return;
    }
    co_await LoadBundlePrices(reply);
    std::vector<Ref<const PackageShopLayoutData>> records;
    // The records come from the shop's full product list, since the pickup reply only serves to
    // name the ids. If A and B are wanted and the shop lists B and C, only B is shown, and the
    // order is the shop's.
    for (const Ref<const PackageShopLayoutData>& record : CreatePackageShopLayoutDataList(open->shop_id(), *reply)) {
        const std::string& id = record->MarketShopProductInfo->q7_product_id();
        if (!seen(id) && std::ranges::find(wanted, id) != wanted.end())
            records.push_back(record);
    }
    if (records.empty()) {
        ClosePickup();
        co_return;
    }
    const LayerType layer = ShopLayer();
    // The half-second pause is only for a sheet that is not there yet; one already on this layer
    // is dealt with at once.
    if (!LayerHandler().Exists(layer, SubLayerType::PackageShopPickupLayer))
        co_await Delay(PickupDelaySeconds, Lifetime());
    const Ref<PackageShopPickupLayer> sheet =
        co_await LayerHandler().AddLayerAsync<PackageShopPickupLayer>(layer, SubLayerType::PackageShopPickupLayer);
    packageShopPickupLayer = sheet;
    // Only the ids that reach the sheet are collected, so a wanted bundle missing from the shop's
    // list is not marked as shown and can be picked up later.
    std::vector<std::string> ids;
    ids.reserve(records.size());
    for (const Ref<const PackageShopLayoutData>& record : records)
        ids.push_back(record->MarketShopProductInfo->q7_product_id());
    sheet->Setup(records,
                 {this,
                  [this](const Ref<const PackageShopLayoutData>& data) {
                      // A purchase from the sheet passes an empty callback, so unlike one from the
                      // shop it does not open the shop again.
                      AskAndBuyZevozuz(data->MarketShopProductInfo->bill_product(), UserEvent::Unknown, {});
                  }},
                 {this, [this](const Ref<const PackageShopLayoutData>& data) { OpenPackageDetail(data); }},
                 {this, [this](ExternalUrlPage page, const std::string& url) { OpenWebViewPopup(page, url); }},
                 Callback<>{this, [this, shown, ids] {
                                // What was shown is not picked up again.
                                std::vector<std::string> all = shown;
                                // Earlier ids are kept and new ones added once each: A stored
                                // before, with B and C on the sheet, is saved as A, B, C. Both
                                // lists are captured by value, as the coroutine's variables may be
                                // gone by then.
                                for (const std::string& id : ids)
                                    if (std::ranges::find(all, id) == all.end())
                                        all.push_back(id);
                                LocalData().SetValue(LocalSaveKey::ShownPickupGpPackIds, all);
                                LocalData().Save();
                            }});
}

} // namespace Verant::Pomlet
