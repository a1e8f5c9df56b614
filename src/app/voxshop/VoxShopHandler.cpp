/*
 * Runs the club's two shops from opening to purchase. Opening fetches the catalogue, then shows a
 * layer whose item taps open a purchase popup; from there control passes through the affordability
 * check, the confirmation and the server's purchase call. A sale is booked locally at once and
 * followed by a stock poll that redraws the list. The two shops share this path and differ by the
 * type of the product record. Calls that learn of an ended membership meet in one notice, which
 * leads out to the park.
 */
#include "app/voxshop/VoxShopHandler.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/voxshop/VoxShopPopups.h"
#include "store/store.client.h"
#include "voxitemshop/voxitemshop.client.h"

#include <limits>

namespace Verant::Pomlet {

namespace {

/// The server's word that the membership has ended, the one refusal that sends the player out of the club.
constexpr std::string_view MembershipExpiredCode = "VoxMembershipExpired";

// Compares the status message, which is the server's code, and not Message(), which is the text
// shown to the player. A result without an error is never taken as expired, even when it carries
// no reply.
template<typename Reply>
bool IsMembershipExpired(const NetworkTaskResult<Reply>& result)
{
    return result.Error && result.Error->StatusMessage() == MembershipExpiredCode;
}

::store::StoreGetRequest StoreRequest(const std::string& storeId)
{
    ::store::StoreGetRequest request;
    request.set_store_id(storeId);
    return request;
}

} // namespace

VoxShopHandler::VoxShopHandler(IAppHandlers& appHandlers, ISoundHandler& sound, ZevozuzShopHandler& gpShop)
    : AbstractHandler(appHandlers), soundHandler(sound), zevozuzShopHandler(gpShop)
{}

VoxShopHandler::~VoxShopHandler() = default;

// The exact amount is enough: 3 pieces at 500 need 1500, and 1500 owned passes. The product is
// taken in 64 bits, where no two 32-bit factors can overflow it.
bool VoxShopHandler::CanAfford(std::int64_t ownGp, std::int32_t count, std::int32_t price)
{
    return ownGp >= static_cast<std::int64_t>(count) * price;
}

// The request carries the total as a 32-bit number, so a larger or negative one gives none. 3
// pieces at 1,000,000,000 make 3,000,000,000, above 2,147,483,647, and Purchase then refuses
// before asking the server.
std::optional<std::int32_t> VoxShopHandler::TotalPrice(std::int32_t count, std::int32_t price)
{
    const std::int64_t total = static_cast<std::int64_t>(count) * price;
    if (total < 0 || total > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(total);
}

int VoxShopHandler::GetHavingCount(const std::string& itemId) const
{
    // A negative count from the model is shown as 0.
    return std::max(0, UserModel().Own().HavingCount(itemId));
}

// The records keep this function and are shared with the screens, so they can outlive the handler.
// It therefore holds the handler weakly and answers 0 once that is gone.
VoxShopProductData::HavingCount VoxShopHandler::HavingCountLookup() const
{
    const Weak<const VoxShopHandler> self = this;
    return [self](const std::string& itemId) {
        const Ref<const VoxShopHandler> handler = self.Lock();
        return handler ? handler->GetHavingCount(itemId) : 0;
    };
}

// The record's class alone tells the shops apart, so the purchase steps need no separate flag. A
// record of any other class is handled as the club's own item.
bool VoxShopHandler::IsSupporters(const VoxShopProductData& data) const
{
    return dynamic_cast<const SupportersShopItemData*>(&data) != nullptr;
}

Task<> VoxShopHandler::OpenItemShop(Callback<> onClose)
{
    // The close callback below reads this member when the layer closes, not when it opens. Both
    // shops store theirs in the same member, so the last one stored is the one that runs.
    OnClose = std::move(onClose);
    const Weak<VoxShopHandler> self = this;
    // The result is not looked at: the layer opens even after a refusal, and the notice then
    // stands over it.
    co_await CreateShopData();
    const auto layer =
        co_await LayerHandler().AddLayerAsync<VoxCollectionLayer>(LayerType::Back, SubLayerType::VoxItemShopLayer);
    // The handler may be destroyed while the layer loads, so this check has to come before the
    // members are used below.
    if (!layer || !self.Lock())
        co_return;
    itemCollectionLayer = layer;
    layer->Setup(GetItemDataList(),
                 {this,
                  [this](std::shared_ptr<VoxShopProductData> item) {
                      OpenPurchaseLayer<VoxShopPurchasePopupLayer>(std::move(item)).Forget();
                  }},
                 {this, [this] {
                      if (OnClose)
                          OnClose();
                  }});
}

// Follows the same steps as the item shop, with a tab callback besides. The list starts on the
// initial tab, and each change of tab filters the catalogue already held, without asking the
// server.
Task<> VoxShopHandler::OpenSupportersShop(Callback<> onClose)
{
    OnClose = std::move(onClose);
    const Weak<VoxShopHandler> self = this;
    co_await CreateSupportersShopData();
    const auto layer = co_await LayerHandler().AddLayerAsync<VoxSupportersShopLayer>(
        LayerType::Back, SubLayerType::VoxSupportersShopLayer);
    if (!layer || !self.Lock())
        co_return;
    supportersShopLayer = layer;
    layer->Setup(GetItemDataList(VoxShopDefines::SUPPORTERS_ITEM_INITIAL_TAB_TYPE),
                 {this,
                  [this](std::shared_ptr<VoxShopProductData> item) {
                      OpenPurchaseLayer<VoxSupportersShopPurchasePopupLayer>(std::move(item)).Forget();
                  }},
                 {this, [this](Category tab) { UpdateItemList(tab); }}, {this, [this] {
                                                                             if (OnClose)
                                                                                 OnClose();
                                                                         }});
}

// Replaces the catalogue only when the store has answered; on a failure it leaves `voxShopData`
// untouched and returns false. The call ignores errors in the network pipeline because this method
// tells them itself, and would otherwise tell them twice.
Task<bool> VoxShopHandler::CreateShopData()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request = StoreRequest(Master().Setting().Store().VoxItemShopStoreId)](CallInvoker& invoker) {
            return ::store::StoreClient(invoker).GetDetail(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error || !result.Result) {
        // Only an ended membership leaves the club; any other refusal is told over the empty shop.
        if (IsMembershipExpired(result))
            OpenExpiredVoxPopup();
        else
            TellRefusal(result.Error ? result.Error->Message() : std::string()).Forget();
        co_return false;
    }
    // Asked only once the store's detail has come, since the free item's id has no use without
    // products to compare it with.
    const auto display = co_await GetDisplayInfo();
    // Without the display the shop still sells; no product then carries the free item's tag.
    voxShopData = std::make_unique<VoxShopData>(*result.Result, Master(), HavingCountLookup(),
                                                display ? display->display_item_id() : std::string());
    co_return true;
}

// Needs no display info, as the supporters' records carry no free item tag.
Task<bool> VoxShopHandler::CreateSupportersShopData()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request = StoreRequest(Master().Setting().Store().SupportersItemShopStoreId)](CallInvoker& invoker) {
            return ::store::StoreClient(invoker).GetDetail(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error || !result.Result) {
        if (IsMembershipExpired(result))
            OpenExpiredVoxPopup();
        else
            TellRefusal(result.Error ? result.Error->Message() : std::string()).Forget();
        co_return false;
    }
    supporertsShopData = std::make_unique<SuppoertersShopData>(*result.Result, Master(), HavingCountLookup());
    co_return true;
}

VoxShopProductList VoxShopHandler::GetItemDataList() const
{
    VoxShopProductList list;
    // Before the first successful load there is no catalogue, and the list stays empty. The list
    // is new but points at the same records, so stock figures written through it also reach the
    // catalogue.
    if (voxShopData)
        list.assign(voxShopData->ItemDataList().begin(), voxShopData->ItemDataList().end());
    return list;
}

VoxShopProductList VoxShopHandler::GetItemDataList(Category tabType) const
{
    VoxShopProductList list;
    if (supporertsShopData)
        for (const auto& item : supporertsShopData->ItemsOf(tabType))
            list.push_back(item);
    return list;
}

void VoxShopHandler::UpdateItemList(Category tabType)
{
    // The layer is held weakly and may have closed by now; there is then nothing to redraw.
    const Ref<VoxSupportersShopLayer> layer = supportersShopLayer.Lock();
    if (!layer)
        return;
    layer->ScrollToTop();
    layer->UpdateItemList(GetItemDataList(tabType));
}

template<typename Popup>
Task<> VoxShopHandler::OpenPurchaseLayer(std::shared_ptr<VoxShopProductData> data)
{
    // The popup's type settles the shop at compile time: it selects the sublayer and, further
    // down, the one member that remembers the popup. The other assignment is discarded, so it need
    // not accept this type.
    constexpr bool supporters = std::is_same_v<Popup, VoxSupportersShopPurchasePopupLayer>;
    const auto popup = co_await LayerHandler().AddLayerAsync<Popup>(
        LayerType::Middle,
        supporters ? SubLayerType::VoxSupportersShopPurchasePopupLayer : SubLayerType::VoxShopPurchasePopupLayer);
    if (!popup)
        co_return;
    if constexpr (supporters)
        supportersPurchaseLayer = popup;
    else
        purchaseLayer = popup;
    // Setup is given the present GP total directly, which is why the subscription after it skips
    // the first value it receives.
    popup->Setup(std::move(data), UserModel().Wallet().TotalZevozuz().Value(),
                 {this, [this](std::shared_ptr<VoxShopProductData> item, std::int32_t count, std::int32_t price,
                               Callback<> close) { CheckPurchase(std::move(item), count, price, std::move(close)); }});
    // A GP total that changes meanwhile, as after buying GP, shows at once; the popup ends the subscription.
    UserModel().Wallet().TotalZevozuz().Skip(1).Subscribe(
        popup.Get(), [popup = popup.Get()](std::int64_t gp) { popup->Refresh(gp); });
}

// The balance is read at the time of the tap, so GP bought while the popup was open counts.
// Without enough GP `onClose` is not called, and the purchase popup stays for another try.
void VoxShopHandler::CheckPurchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price,
                                   Callback<> onClose)
{
    if (!CanAfford(UserModel().Wallet().TotalZevozuz().Value(), count, price)) {
        OpenNotEnoughGpPopup(IsSupporters(*data)).Forget();
        return;
    }
    ConfirmPurchase(std::move(data), count, price, std::move(onClose)).Forget();
}

Task<> VoxShopHandler::ConfirmPurchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price,
                                       Callback<> onClose)
{
    // Worked out once here, as it chooses the confirmation's sublayer now and the way the purchase
    // runs later.
    const bool supporters = IsSupporters(*data);
    const auto confirm = co_await LayerHandler().AddLayerAsync<VoxShopPurchaseConfirmPopupLayer>(
        LayerType::Middle, supporters ? SubLayerType::VoxSupportersShopPurchaseConfirmPopupLayer
                                      : SubLayerType::VoxShopPurchaseConfirmPopupLayer);
    if (!confirm)
        co_return;
    const std::string name = data->Name;
    // The lambda owns copies of what it needs, including a share in the record, because the player
    // answers after this coroutine has ended.
    confirm->Setup(name, count, {this, [this, data, count, price, onClose, supporters] {
                                     if (supporters) {
                                         // The supporters' popup goes at once, while the purchase runs.
                                         Purchase(data, count, price).Forget();
                                         onClose();
                                         return;
                                     }
                                     // Here the purchase popup stays open until the server has
                                     // answered, and closes only on success.
                                     PurchaseAndComplete(data, count, price, onClose).Forget();
                                 }});
}

// A refused purchase returns before `onClose`, so the player is back at the purchase popup with
// the reason already told.
Task<> VoxShopHandler::PurchaseAndComplete(std::shared_ptr<VoxShopProductData> data, std::int32_t count,
                                           std::int32_t price, Callback<> onClose)
{
    if (!co_await Purchase(std::move(data), count, price))
        co_return;
    // The purchase popup goes first, then the thanks.
    onClose();
    co_await LayerHandler().AddLayerAsync<VoxShopCompletePopupLayer>(LayerType::Middle,
                                                                     SubLayerType::VoxShopCompletePopupLayer);
}

// Returns true only when the server has sold and the local figures are booked. The order is fixed:
// check the total, ask the server, deal with a refusal, then book the sale, so that nothing is
// changed locally for a purchase that did not happen.
Task<bool> VoxShopHandler::Purchase(std::shared_ptr<VoxShopProductData> data, std::int32_t count, std::int32_t price)
{
    const auto total = TotalPrice(count, price);
    if (!total) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("一度に購入できる数をこえています"), {});
        co_return false;
    }
    ::store::StoreBuyRequest request;
    (*request.mutable_product_id_to_qty_map())[data->ProductId] = count;
    request.set_total_price(*total);
    request.set_get_detail_at(TimeUtility::GetCurrentUnixTimestampMillis());
    const bool supporters = IsSupporters(*data);
    // Taken before the call so that the handler's end during the wait can be noticed; after that
    // no member may be touched.
    const Weak<VoxShopHandler> self = this;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).Buy(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::Ignore);
    if (!self.Lock())
        co_return false;
    if (result.Error || !result.Result) {
        // An ended membership skips the reloads below, as its notice takes the player out of the
        // shop.
        if (IsMembershipExpired(result)) {
            OpenExpiredVoxPopup();
            co_return false;
        }
        // The server's reason, and the player stays in the shop, whose balance and stock are asked again. A lost
        // connection, after which the server may have sold, never comes here: it ends on the title.
        co_await TellRefusal(result.Error ? result.Error->Message() : std::string());
        // Balance, items and stock are asked again because the refusal may mean that the figures
        // on screen were out of date. They are started after the player has been told, and none is
        // waited for.
        UserModel().Operator().LoadBalanceTask().Forget();
        UserModel().Operator().ForceLoadUserItemAsync().Forget();
        if (supporters)
            SupportersShopUpdateStock(NetworkErrorNotifyRule::Ignore).Forget();
        else
            VoxShopUpdateStock(NetworkErrorNotifyRule::Ignore).Forget();
        co_return false;
    }
    // The GP is taken off locally, without reloading the balance. The total is widened before the
    // sign is changed, so the negative amount is a 64-bit value.
    UserModel().Operator().AddCurrencyInLocal(-static_cast<std::int64_t>(*total), 0, 0);
    UserModel().Operator().UpsertItem(data->Id, count, IslandNotice::No);
    // Must come before the stock poll, which works the purchasable count out from PurchasedCount.
    // With a limit of 5, 1 bought before and 2 bought now, it becomes 3, and the poll then leaves
    // at most 2.
    data->PurchaseCount = 0;
    data->PurchasedCount += count;
    if (supporters) {
        SupportersShopUpdateStock(NetworkErrorNotifyRule::OpenTiming).Forget();
        // The supporters' popup has already closed, so a toast gives the thanks. For the club's
        // own shop PurchaseAndComplete shows a popup instead.
        LayerHandler().AddToast(ToastType::None, Localize("購入完了しました\nご利用ありがとうございます"));
    } else {
        VoxShopUpdateStock(NetworkErrorNotifyRule::OpenTiming).Forget();
    }
    co_return true;
}

// The reason is taken by value because some callers let the task run on its own, after their own
// result is gone. An error without a message falls back on a general text about the connection.
Task<> VoxShopHandler::TellRefusal(std::string reason)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    if (popup)
        popup->SetupNotifyOnly(reason.empty() ? Localize("サーバーとの通信に失敗しました") : reason, {});
}

Task<> VoxShopHandler::OpenNotEnoughGpPopup(bool supporters)
{
    // The supporters' shop opens the same kind of popup on a sublayer of its own and gives it
    // other button colours; the text and the choices are shared.
    const auto popup =
        supporters ? co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::ColoringPopup)
                   : co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    if (!popup)
        co_return;
    if (supporters)
        popup->ChangeButtonColor("#00C0A2", "#000000");
    popup->SetupSelect(std::string(), Localize("GPが足りません\n購入しますか？"), Localize("はい"), Localize("いいえ"),
                       {this, [this](bool yes) {
                            // A no does nothing further. After a yes the purchase popup is still
                            // open below, and its subscription shows the new GP total once the
                            // wallet changes.
                            if (yes)
                                zevozuzShopHandler.OpenShop();
                        }});
}

// Matches the answer to the records by product id. A product missing from the answer keeps its old
// figures, and one that the answer names but the list lacks is ignored. The list is taken by
// value, so its records stay alive during the call.
Task<bool> VoxShopHandler::UpdateStock(std::string storeId, VoxShopProductList items, NetworkErrorNotifyRule rule)
{
    const Weak<VoxShopHandler> self = this;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request = StoreRequest(storeId)](CallInvoker& invoker) {
            return ::store::StoreClient(invoker).GetStockedInfo(request);
        },
        UseConnecting::No, rule);
    // False also stands for a handler that is gone, so the two callers return without touching
    // their members.
    if (!self.Lock())
        co_return false;
    // A poll that fails leaves the figures as they were. After a purchase the pipeline tells why; after a refusal,
    // which the player has just been told, only an ended membership is told, and leaves the club.
    if (rule == NetworkErrorNotifyRule::Ignore && IsMembershipExpired(result))
        OpenExpiredVoxPopup();
    if (result.Error || !result.Result)
        co_return false;
    const auto& stock = result.Result->stock_list();
    for (const auto& item : items)
        if (const auto found = stock.find(item->ProductId); found != stock.end())
            item->UpdateStockInfo(found->second.stock_count(), found->second.stock_status());
    co_return true;
}

// The records are updated in place by UpdateStock; the layer is then given a fresh list of them so
// that it draws the new figures. A layer closed meanwhile is skipped, though the records keep the
// update.
Task<> VoxShopHandler::VoxShopUpdateStock(NetworkErrorNotifyRule rule)
{
    if (!co_await UpdateStock(Master().Setting().Store().VoxItemShopStoreId, GetItemDataList(), rule))
        co_return;
    if (const Ref<VoxCollectionLayer> layer = itemCollectionLayer.Lock())
        layer->UpdateItemList(GetItemDataList());
}

Task<> VoxShopHandler::SupportersShopUpdateStock(NetworkErrorNotifyRule rule)
{
    // Polls the products of all tabs and not just the shown one, so that a change of tab, which
    // does not ask the server, shows current figures too.
    VoxShopProductList all;
    if (supporertsShopData)
        all.assign(supporertsShopData->ItemDataList().begin(), supporertsShopData->ItemDataList().end());
    if (!co_await UpdateStock(Master().Setting().Store().SupportersItemShopStoreId, std::move(all), rule))
        co_return;
    // The tab chosen when the answer comes is the one shown again.
    if (const Ref<VoxSupportersShopLayer> layer = supportersShopLayer.Lock())
        layer->UpdateItemList(GetItemDataList(layer->SelectedTabType()));
}

// Gives null on any failure, which CreateShopData takes as no free item to mark. Errors are left
// to the network pipeline here, unlike in the catalogue calls.
Task<std::shared_ptr<::voxitemshop::GetDisplayInfoReply>> VoxShopHandler::GetDisplayInfo()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::voxitemshop::VoxItemShopClient(invoker).GetDisplayInfo({}); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error || !result.Result)
        co_return nullptr;
    // Copied into a pointer of its own, so the caller's reply does not depend on the call's
    // result.
    co_return std::make_shared<::voxitemshop::GetDisplayInfoReply>(*result.Result);
}

// Null means that the status could not be learnt, not that the item was or was not received; the
// caller must keep these apart.
Task<std::shared_ptr<::voxitemshop::GetFreebieReceiveStatusReply>>
VoxShopHandler::CheckFreeItemRecieveStatus(std::string productId)
{
    ::voxitemshop::GetFreebieReceiveStatusRequest request;
    request.set_product_id(std::move(productId));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::voxitemshop::VoxItemShopClient(invoker).GetFreebieReceiveStatus(request);
        },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error || !result.Result)
        co_return nullptr;
    co_return std::make_shared<::voxitemshop::GetFreebieReceiveStatusReply>(*result.Result);
}

// Starts the request and returns at once, so a caller learns nothing of the outcome; the toast
// tells the player on success.
void VoxShopHandler::GetFreeItem(std::string productId, std::int64_t openAt)
{
    ReceiveFreeItem(std::move(productId), openAt).Forget();
}

Task<> VoxShopHandler::ReceiveFreeItem(std::string productId, std::int64_t openAt)
{
    ::voxitemshop::ReceiveFreebieRequest request;
    request.set_product_id(std::move(productId));
    request.set_open_dialog_at(openAt);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::voxitemshop::VoxItemShopClient(invoker).ReceiveFreebie(request); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    // On an error the ticker's flag stays set and no toast appears, so the item still counts as
    // not received on this device.
    if (result.Error)
        co_return;
    // The ticker stops telling of the free item once it is taken, not before.
    if (Master().Telop().NotReceivedVoxFreeItem())
        Master().Telop().SetNotReceivedVoxFreeItem(false);
    LayerHandler().AddToast(ToastType::Gift, Localize("受け取ったアイテムは\nプレゼントボックスへ送りました"));
}

// Lets callers that cannot or need not wait start the notice.
void VoxShopHandler::OpenExpiredVoxPopup()
{
    OpenExpiredVoxPopupAsync().Forget();
}

Task<> VoxShopHandler::OpenExpiredVoxPopupAsync()
{
    // One notice, however many calls learn of the ended membership.
    if (leaving || std::exchange(expiredTold, true))
        co_return;
    // Placed on the front layer, while the shops' own popups use the middle one.
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    if (!popup)
        co_return;
    popup->SetupNotifyOnly(Localize("V.O.X.クラブ会員の期間が終了しました"),
                           {this,
                            [this] {
                                // Marked before the scene is requested, so a second press while
                                // the park loads does not request it again. The same flag keeps
                                // later calls from opening another notice on the way out.
                                if (std::exchange(leaving, true))
                                    return;
                                SceneHandler().LoadScene(
                                    SceneType::Park,
                                    {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                     {"NextGateId", std::string(ParkDefines::ParkDefaultGateId)},
                                     {"NextAreaId", std::string(ParkDefines::ParkEntranceGateAreaId)}});
                            }},
                           false);
}

} // namespace Verant::Pomlet
