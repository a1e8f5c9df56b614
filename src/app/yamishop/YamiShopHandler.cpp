/*
 * Runs a visit to the shop: decides where the stains that lead to it are active, loads its data,
 * shows the selling or the closed screen, and refreshes stock until the player leaves.
 * OpenYamiShop fills yamiShopData first, and the list, stock and closing code work on that shared
 * object. Stock polls write new figures into the item objects and then push them to the screens
 * that are open. Many player actions pass through KickIfNeeded, which shows a message after
 * closing time and leaves the shop when it is closed. Leaving sets a flag that makes late stock
 * answers be dropped.
 */
#include "app/yamishop/YamiShopHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/yamishop/YamiPomlet/YamiPomletShopDetailLayer.h"
#include "app/yamishop/YamiPomlet/YamiPomletShopLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopLayer.h"
#include "app/yamishop/YamiShopPopups.h"
#include "app/yamishop/YamiShopPurchaseLayer.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/reactive/Streams.h"
#include "master/setting_master.pb.h"
#include "store/store.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Milliseconds since the Unix epoch; the stain schedule and CloseDate are compared in this unit.
std::int64_t YamiNow()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

} // namespace

// Sets no sound handler, exchange or header callback. The stain queries work without them, but
// buying and exchanging need the other constructor.
YamiShopHandler::YamiShopHandler(IAppHandlers& handlers) : AbstractHandler(handlers) {}

YamiShopHandler::YamiShopHandler(IAppHandlers& handlers, Ref<VereraConvertHandler> exchange, ISoundHandler& sound,
                                 Callback<> moveFront)
    : AbstractHandler(handlers),
      soundHandler(&sound),
      vereraConvertHandler(std::move(exchange)),
      moveFrontHeader(std::move(moveFront))
{}

YamiShopHandler::~YamiShopHandler() = default;

// Stains

::store_enum::StainLocation YamiShopHandler::ActiveStain(const ::master::YamiShopSetting& setting, std::int64_t now)
{
    // Both ends are inclusive: an entry from 1000 to 2000 matches at 1000 and at 2000, but not at
    // 2001. Where entries overlap, the one listed first wins.
    for (const auto& entry : setting.stain_schedule_list())
        if (entry.start_time() <= now && now <= entry.end_time())
            return entry.location();
    return ::store_enum::STAIN_LOCATION_NONE;
}

bool YamiShopHandler::IsStainActive(::store_enum::StainLocation location) const
{
    const ::master::YamiShopSetting& setting = Master().Setting().YamiShop();
    if (setting.stain_schedule_list().empty())
        return false;
    const auto active = ActiveStain(setting, YamiNow());
    // The test against NONE matters when nothing is scheduled: without it, asking about NONE
    // itself would return true.
    return active != ::store_enum::STAIN_LOCATION_NONE && active == location;
}

bool YamiShopHandler::IsFixedStainActive(::store_enum::FixedStainLocation location) const
{
    // Fixed stains carry no time window here; being in the list is enough.
    const auto& fixed = Master().Setting().YamiShop().fixed_stain_list();
    return std::ranges::any_of(fixed, [location](const auto& entry) { return entry.location() == location; });
}

bool YamiShopHandler::IsStainActiveForProfile(::store_enum::StainLocation location, const std::string& mycode) const
{
    const ::master::NpcSetting& npc = Master().Setting().Npc();
    // The stain belongs to one character's profile. Without the has_deviv test, the code would be
    // compared with that of an unset default message.
    if (!npc.has_deviv() || mycode != npc.deviv().mycode())
        return false;
    return IsStainActive(location);
}

bool YamiShopHandler::IsSocialBbsShopEtcStainActive(const std::string& threadId) const
{
    const ::master::BbsSetting& bbs = Master().Setting().Bbs();
    if (!bbs.has_shop_etc_thread() || bbs.shop_etc_thread().thread_id() != threadId)
        return false;
    return IsStainActive(::store_enum::SOCIAL_BBS_SHOP_ETC);
}

bool YamiShopHandler::IsDevivBbsStainActive(const ::bbs::BbsUserInfo* writer) const
{
    const ::master::NpcSetting& npc = Master().Setting().Npc();
    // A post may come without a writer, which counts as no stain.
    if (!writer || !npc.has_deviv() || writer->mycode() != npc.deviv().mycode())
        return false;
    return IsStainActive(::store_enum::DEVIV_BBS);
}

::store_enum::StainLocation YamiShopHandler::BbsStainLocation(const std::string& threadId,
                                                              const ::bbs::BbsUserInfo* writer) const
{
    // ActiveStain yields a single location for a given moment, so overlapping schedules are
    // settled there and not by the order of these two tests.
    if (IsSocialBbsShopEtcStainActive(threadId))
        return ::store_enum::SOCIAL_BBS_SHOP_ETC;
    if (IsDevivBbsStainActive(writer))
        return ::store_enum::DEVIV_BBS;
    return ::store_enum::STAIN_LOCATION_NONE;
}

void YamiShopHandler::OpenYamiShopScene(::store_enum::StainLocation location)
{
    SceneHandler().LoadScene(SceneType::YamiShop, {{"YamiShopStainLocation", location}});
}

void YamiShopHandler::OpenYamiShopScene(::store_enum::FixedStainLocation location)
{
    // Uses a different key from the scheduled overload, so the scene can tell the two kinds of
    // stain apart.
    SceneHandler().LoadScene(SceneType::YamiShop, {{"YamiShopFixedStainLocation", location}});
}

// Opening

Task<bool> YamiShopHandler::OpenYamiShop(::store_enum::StainLocation location,
                                         ::store_enum::FixedStainLocation fixedLocation)
{
    // Loaded before a screen is added, because the lists, timer and closing check read it. On
    // failure the result is false and no layer has been opened.
    yamiShopData = co_await CreateShopData(location, fixedLocation);
    if (!yamiShopData)
        co_return false;
    // Remembered so that ReloadPurchasedCountsAsync can ask for the same detail later.
    stainLocation = location;
    fixedStainLocation = fixedLocation;
    PlayYamiShopBgm();
    const Ref<YamiShopLayer> layer =
        co_await LayerHandler().AddLayerAsync<YamiShopLayer>(LayerType::Back, SubLayerType::YamiShopLayer);
    yamiShopLayer = layer;
    // With no item on sale the closed version is shown. It offers no item list and starts no stock
    // timer, yet the pomlet shop can still be entered from it.
    if (yamiShopData->IsSaleItem()) {
        layer->Setup(YamiShopTabType::All, GetItemDataList(YamiShopTabType::All), yamiShopData->NewsDataList,
                     {.onNewsTapped = {this, [this](const std::string& productId) { OpenPurchaseLayer(productId); }},
                      .rows = {.onPurchaseButtonTapped = {this,
                                                          [this](Ref<YamiShopItemData> item) {
                                                              OpenPurchaseLayer(std::move(item));
                                                          }},
                               .onPurchaseCountChanged = {this, [](Ref<YamiShopItemData> item,
                                                                   int count) { item->PurchaseCount = count; }},
                               .onReviewButtonTapped = {this,
                                                        [this](Ref<YamiShopItemData> item) {
                                                            OpenReviewLayer(std::move(item));
                                                        }},
                               .onYamiPomletEnterButtonTapped = {this, [this] { OpenYamiPomletShop(); }}},
                      .onTabChanged = {this, [this](YamiShopTabType tab) { UpdateItemList(tab); }},
                      .onHelpButtonTapped = {this, [this] { OpenHelpWebView(); }},
                      .onClose = {this, [this] { LeaveShop(); }}});
        StartStockTimer(*layer);
    } else {
        layer->SetupForClosed({.onMissingButtonTapped = {this, [this] { OpenMissingPopup(); }},
                               .onHelpButtonTapped = {this, [this] { OpenHelpWebView(); }},
                               .onYamiPomletEnterButtonTapped = {this, [this] { OpenYamiPomletShop(); }},
                               .onClose = {this, [this] { LeaveShop(); }}},
                              yamiShopData->NotFoundText);
    }
    // Not awaited, so the caller gets its answer without sitting through the welcome's delays.
    OpenWelcomePopupIfNeeded().Forget();
    co_return true;
}

Task<Ref<YamiShopData>> YamiShopHandler::CreateShopData(::store_enum::StainLocation location,
                                                        ::store_enum::FixedStainLocation fixedLocation)
{
    ::store::StoreGetRequest request;
    request.set_store_id(Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
    request.set_stain_location(location);
    request.set_fixed_stain_location(fixedLocation);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).GetDetail(request); });
    // An empty reference is how a failed load is reported to OpenYamiShop.
    if (result.Error || !result.Result)
        co_return Ref<YamiShopData>();
    // Drawn once per load, so the outcome stays fixed for the data created here.
    const bool isBuggy = Random::Shared().Value() < YamiShopDefines::CountButtonBugPercentage;
    const Weak<YamiShopHandler> self = this;
    // The owned counts are passed as functions that ask the user model when called. They hold the
    // handler weakly because the handler keeps this data, and a strong reference would form a
    // cycle. Once the handler is gone they return 0.
    co_return Make<YamiShopData>(
        *result.Result, Master(), isBuggy,
        [self](const std::string& itemId) { return self ? self.Lock()->GetHavingCount(itemId) : 0; },
        [self](const std::string& pomletId) { return self ? self.Lock()->GetPomletHavingCount(pomletId) : 0; });
}

void YamiShopHandler::PlayYamiShopBgm()
{
    // The handler can be built without sound, in which case the music is left as it is.
    if (!soundHandler)
        return;
    soundHandler->PlayBgm(BgmType::YamiShop);
    soundHandler->Stop(SoundGroup::EnvironmentalBgm);
}

// Can be reached from the screen's close callback and from the closed message. The flag is set
// before the timers stop and OnClose runs, so a second or nested call returns at once and OnClose
// is not repeated.
void YamiShopHandler::LeaveShop()
{
    if (leaving)
        return;
    leaving = true;
    Dispose();
    if (OnClose)
        OnClose();
}

// Stops both stock polls and leaves the shop data and screens in place.
void YamiShopHandler::Dispose()
{
    stockTimer.Dispose();
    pomletStockTimer.Dispose();
}

std::vector<Ref<YamiShopItemData>> YamiShopHandler::GetItemDataList(YamiShopTabType tab) const
{
    std::vector<Ref<YamiShopItemData>> kept;
    if (!yamiShopData)
        return kept;
    for (const Ref<YamiShopItemData>& item : yamiShopData->ItemDataList) {
        // Items are shared between tabs, so the mark is cleared on each one before a new last is
        // chosen. Otherwise an item that ended the Fashion list would still be marked in the
        // middle of All.
        item->IsLast = false;
        const bool fits = tab == YamiShopTabType::All ||
                          (tab == YamiShopTabType::Island && item->Category == ::item_enum::island) ||
                          (tab == YamiShopTabType::Fashion && item->Category == ::item_enum::fashion) ||
                          (tab == YamiShopTabType::PomletFashion && item->Category == ::item_enum::pomlet_fashion);
        if (fits && item->IsSale())
            kept.push_back(item);
    }
    // Set after filtering, so the mark falls on the last item shown and not on the last one
    // loaded.
    if (!kept.empty())
        kept.back()->IsLast = true;
    return kept;
}

std::vector<Ref<YamiShopPomletItemData>> YamiShopHandler::GetPomletItemDataList() const
{
    std::vector<Ref<YamiShopPomletItemData>> kept;
    if (!yamiShopData)
        return kept;
    for (const Ref<YamiShopPomletItemData>& pomlet : yamiShopData->PomletItemDataList) {
        // The same clearing as for items: a pomlet that was last may no longer be so once the sale
        // filter gives another result.
        pomlet->IsLast = false;
        if (pomlet->IsSale())
            kept.push_back(pomlet);
    }
    if (!kept.empty())
        kept.back()->IsLast = true;
    return kept;
}

void YamiShopHandler::UpdateItemList(YamiShopTabType tab)
{
    UpdateItemListAsync(tab).Forget();
}

Task<> YamiShopHandler::UpdateItemListAsync(YamiShopTabType tab)
{
    if (co_await KickIfNeeded())
        co_return;
    if (const Ref<YamiShopLayer> layer = yamiShopLayer) {
        // A change of tab starts from the top. Stock refreshes replace the list through
        // UpdateItemsInLayer without this call.
        layer->ScrollToTop();
        layer->UpdateItemList(GetItemDataList(tab));
    }
}

// Stock

void YamiShopHandler::StartStockTimer(Object& screen)
{
    // An interval of zero or less means no polling. The first timer goes into stockTimer; one
    // started while that is active goes into pomletStockTimer, so two screens can poll side by
    // side.
    if (!yamiShopData || yamiShopData->StockUpdateInterval <= 0)
        return;
    // The interval is in milliseconds, and dividing by 1000.0 keeps fractions: 1500 becomes 1.5
    // seconds.
    const double seconds = yamiShopData->StockUpdateInterval / 1000.0;
    // Bound to the screen: the polls stop when it goes.
    auto subscription =
        Streams::Interval(seconds).Subscribe(&screen, [self = Weak<YamiShopHandler>(this)](std::int64_t) {
            // The timer lives with the screen, not with the handler, so the handler is looked up
            // on each tick.
            if (const Ref<YamiShopHandler> handler = self.Lock())
                handler->UpdateStock();
        });
    (stockTimer.IsActive() ? pomletStockTimer : stockTimer) = std::move(subscription);
}

void YamiShopHandler::UpdateStock()
{
    UpdateStockAsync().Forget();
}

Task<> YamiShopHandler::UpdateStockAsync()
{
    // Polling has no purpose once the shop has closed or is being left, so no request is sent.
    if (!yamiShopData || IsClosed() || leaving)
        co_return;
    ::store::StoreGetRequest request;
    request.set_store_id(Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).GetStockedInfo(request); },
        UseConnecting::No);
    // The player may have left while the request was under way; the answer is then discarded.
    if (result.Error || !result.Result || leaving)
        co_return;
    UpdateItemDataStock(*result.Result);
    UpdateItemsInLayer();
}

void YamiShopHandler::UpdateItemDataStock(const ::store::StoreStockInfoList& stock)
{
    // Products missing from the answer keep their earlier figures. The caller must have made sure
    // that yamiShopData is set. Purchased counts are not touched here, unlike in
    // ReloadPurchasedCountsAsync.
    for (const Ref<YamiShopItemData>& item : yamiShopData->ItemDataList)
        if (const auto found = stock.stock_list().find(item->ProductId); found != stock.stock_list().end())
            item->UpdateStockInfo(found->second.stock_count(), found->second.stock_status());
    for (const Ref<YamiShopPomletItemData>& pomlet : yamiShopData->PomletItemDataList)
        if (const auto found = stock.stock_pomlet_list().find(pomlet->ProductId);
            found != stock.stock_pomlet_list().end())
            pomlet->UpdateStockInfo(found->second.stock_count(), found->second.stock_status());
}

void YamiShopHandler::UpdateItemsInLayer()
{
    // Rebuilds the list for the tab now selected, so a poll does not switch tabs. Requires
    // yamiShopData to be set.
    if (const Ref<YamiShopLayer> layer = yamiShopLayer; layer && yamiShopData->IsSaleItem())
        layer->UpdateItemList(GetItemDataList(layer->SelectedTabType()));
    // The stored reference alone does not tell whether the screen is still on its layer, so the
    // layer handler is asked first. The pomlet screens below are treated the same way.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::YamiShopPurchaseLayer))
        if (const Ref<YamiShopPurchaseLayer> purchase = purchaseLayer)
            purchase->UpdateStock();
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::YamiPomletShopLayer) && yamiShopData->IsSalePomlet())
        if (const Ref<YamiPomletShopLayer> pomlets = yamiPomletShopLayer)
            pomlets->UpdateItemList(GetPomletItemDataList());
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::YamiPomletShopDetailLayer))
        if (const Ref<YamiPomletShopDetailLayer> detail = yamiPomletDetailLayer)
            detail->UpdateStock();
}

// Closing

bool YamiShopHandler::IsClosed() const
{
    // The closing moment itself counts as closed: with a CloseDate of 5000, 4999 is still open and
    // 5000 is not. Without loaded data the shop counts as not closed.
    return yamiShopData && YamiNow() >= yamiShopData->CloseDate;
}

// Guard for player actions: a true result tells the caller to stop. By then the message has been
// set up but perhaps not yet closed; LeaveShop runs when the player closes it.
Task<bool> YamiShopHandler::KickIfNeeded()
{
    if (!IsClosed())
        co_return false;
    co_await OpenMessagePopup(YamiShopDefines::ClosedMessage(), {this, [this] { LeaveShop(); }});
    co_return true;
}

// Finishes once the popup is set up, not when it is dismissed. Work that must follow the dismissal
// belongs in onClose.
Task<> YamiShopHandler::OpenMessagePopup(std::string message, Callback<> onClose)
{
    const Ref<YamiShopPopupLayer> popup = co_await LayerHandler().AddLayerOverlappingAsync<YamiShopPopupLayer>(
        LayerType::Middle, SubLayerType::YamiShopPopupLayer);
    popup->SetupForMessageOnly(message);
    if (onClose)
        popup->OnCloseAction(std::move(onClose));
}

void YamiShopHandler::OpenMissingPopup()
{
    if (yamiShopData)
        OpenMessagePopup(yamiShopData->MissingText).Forget();
}

void YamiShopHandler::OpenHelpWebView()
{
    OpenHelpWebViewAsync().Forget();
}

Task<> YamiShopHandler::OpenHelpWebViewAsync()
{
    if (co_await KickIfNeeded())
        co_return;
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::YamiShopWebViewPopup);
    page->Setup(ExternalUrlPage::HelpYamiShop, true, {}, {}).Forget();
}

Task<> YamiShopHandler::OpenWelcomePopupIfNeeded()
{
    // Stored before the popup opens: an opening left during the welcome does not show it again.
    if (LocalData().GetValue<bool>(LocalSaveKey::YamiShopVisited, false))
        co_return;
    LocalData().SetBool(LocalSaveKey::YamiShopVisited, true);
    const Ref<YamiShopWelcomePopupLayer> welcome = co_await LayerHandler().AddLayerAsync<YamiShopWelcomePopupLayer>(
        LayerType::Middle, SubLayerType::YamiShopWelcomePopupLayer);
    welcome->Setup();
    // Back is ignored until the second window has opened, so the sequence cannot be cut short that
    // way.
    welcome->SetIgnoreBack(true);
    // Ties both delays to the popup's lifetime, so the waiting does not outlast it.
    const CancellationToken alive = welcome->Lifetime();
    co_await DelayMilliseconds(YamiShopDefines::WelcomePopupDelayMilliseconds, alive);
    // The windows open one delay apart: with a delay of 500, the first comes at 500 milliseconds
    // and the second at 1000.
    welcome->OpenWindow(1);
    co_await DelayMilliseconds(YamiShopDefines::WelcomePopupDelayMilliseconds, alive);
    welcome->OpenWindow(2);
    welcome->SetIgnoreBack(false);
}

// Wishes

void YamiShopHandler::SwitchWish(Ref<YamiShopItemData> item)
{
    SwitchWishAsync(std::move(item)).Forget();
}

Task<> YamiShopHandler::SwitchWishAsync(Ref<YamiShopItemData> item)
{
    if (co_await KickIfNeeded())
        co_return;
    bool failed = false;
    // Decided before the request and reused after it, so the flag, the count and the toast all
    // agree with what was sent.
    const bool adding = !item->IsWish;
    // The error callback writes to a local variable by reference, which works because this
    // coroutine stays suspended with its locals intact until the call is done.
    co_await UserModel().Operator().CheckWishListAsync(
        item->Id, adding, {this, [&failed](const GrpcClientException&) { failed = true; }});
    if (!failed) {
        item->IsWish = adding;
        // Adjusted locally without asking the server again. Removing a wish takes 4 to 3, while 0
        // stays at 0.
        item->WishCount = adding ? item->WishCount + 1 : std::max(0, item->WishCount - 1);
        LayerHandler().AddExclusiveToast(adding ? Localize("ウィッシュリストに追加されました")
                                                : Localize("ウィッシュリストから削除しました"),
                                         ToastTag::WishList);
        if (const Ref<YamiShopPurchaseLayer> purchase = purchaseLayer)
            purchase->UpdateWish();
    }
}

// Signals that an exchange has completed. A listener connected by OpenNotEnoughDdPopup then closes
// the exchange and resumes the waiting purchase.
void YamiShopHandler::OnVereraConverted()
{
    onVereraConverted.Emit();
}

int YamiShopHandler::GetHavingCount(const std::string& itemId) const
{
    // A negative count from the model is reported as 0.
    return std::max(0, UserModel().Own().HavingCount(itemId));
}

int YamiShopHandler::GetPomletHavingCount(const std::string& pomletId) const
{
    // Each owned pomlet has its own entry, so the number owned is the number of entries with this
    // id: three matching entries give 3.
    const auto creatures = UserModel().Account().PomletPropertyList();
    return static_cast<int>(std::ranges::count_if(
        creatures, [&pomletId](const Ref<PomletProperty>& creature) { return creature->PomletId() == pomletId; }));
}

void YamiShopHandler::OpenStorageScene()
{
    // Departs by loading another scene and does not call OnClose. With the flag set, late stock
    // answers are dropped and a following LeaveShop does nothing.
    leaving = true;
    Dispose();
    SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("storage")}});
}

} // namespace Verant::Pomlet
