/*
 * Opens the item detail popup for the different places that show an item, and carries out what the
 * player does in it: locking, wishing, copying text and leaving for a shop. Each opening first
 * loads the item's detail in Prepare and adds a popup only if that worked, then hands it the
 * parameters with callbacks that lead back here. The current popup is held weakly in
 * itemDetailLayer, which AddPopup or OpenConfirmation sets and the later steps look up. Lock
 * changes go to the server first and reach the player's items and the popup only once it has
 * accepted them.
 */
#include "app/inventory/ItemDetailViewService.h"

#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "common/common_pomlet.pb.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/device/Clipboard.h"
#include "item/user_item.client.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// A street shop whose id holds this is run by a guest creator and has a scene of its own.
constexpr std::string_view CreatorShopMark = "CREATOR_SHOP";

} // namespace

ItemDetailViewService::ItemDetailViewService(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

// Show and Hide give an empty text, which SetItemLockDisableBehaviour takes as "no toast". The
// view points at string literals, so it may be kept freely; the text itself is what the caller
// passes on for localization.
std::string_view ItemDetailViewService::ItemLockDisableMessage(ItemLockStatus lockStatus)
{
    switch (lockStatus) {
    case ItemLockStatus::DisableSelect:
        return "選択中のアイテムのため\nロック状態を変更することができません";
    case ItemLockStatus::DisableMyShopListing:
        return "出品中はアイテムのロック状態を\n変更することができません";
    case ItemLockStatus::DisableTrading:
        return "交換中はアイテムのロック状態を\n変更することができません";
    case ItemLockStatus::DisableMultipleReason:
        return "アイテムのロック状態を\n変更することができません";
    case ItemLockStatus::Show:
    case ItemLockStatus::Hide:
        break;
    }
    return {};
}

// Relies on the order of the enum: every value from DisableSelect on counts as disabled, so a
// status that leaves the button usable has to be declared before it.
bool ItemDetailViewService::IsItemLockDisable(ItemLockStatus lockStatus)
{
    return lockStatus >= ItemLockStatus::DisableSelect;
}

// Both states are looked up before deciding, because an item that is traded and listed at once
// gets the general reason instead of one of the two. DisableSelect never comes from here; only a
// caller can know of a selection.
ItemLockStatus ItemDetailViewService::LockStatusOf(const ::wishlist::ItemDetailInfo& detail)
{
    const auto has = [&](::item_enum::ItemStatus status) {
        return std::ranges::find(detail.status_list(), status) != detail.status_list().end();
    };
    const bool trading = has(::item_enum::TRADING);
    const bool listed = has(::item_enum::MY_SHOP_LISTING);
    if (trading && listed)
        return ItemLockStatus::DisableMultipleReason;
    if (trading)
        return ItemLockStatus::DisableTrading;
    if (listed)
        return ItemLockStatus::DisableMyShopListing;
    return ItemLockStatus::Show;
}

// Openings

Task<Ref<const ::wishlist::ItemDetailInfo>> ItemDetailViewService::LoadItemDetailInfoAsync(std::string itemId)
{
    ::wishlist::ItemActionRequest request;
    request.set_item_id(std::move(itemId));
    // The lambda holds its own copy of the request, so it does not depend on this function's local
    // variable when the call is made.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).DetailInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // A failed call gives a null reference, which Prepare turns into "open nothing".
    if (result.Error)
        co_return {};
    // Points at the item info inside the response and takes the response's holder along, so the
    // info is not copied out.
    co_return Ref<const ::wishlist::ItemDetailInfo>(&result.Result->item_info(), result.Result.Holder());
}

// Stock, wish, lock and private state are read once, as they are at this moment; later changes
// reach an open popup through its update calls. The master entry may be null for an id that the
// master data does not have, which LayerShowing allows for.
ItemDetailViewParam ItemDetailViewService::CreateParam(const std::string& itemId,
                                                       Ref<const ::wishlist::ItemDetailInfo> detail,
                                                       ShopDetailInfo shopDetail, Callback<> onTapOk,
                                                       bool allowGotoShop, Callback<> onPurchase, Callback<> onPresent,
                                                       Callback<> onTrade)
{
    const IUserItemModel& own = UserModel().Own();
    return {
        .ItemMaster = Master().Item().GetOrDefault(itemId),
        .ItemDetail = std::move(detail),
        .ShopDetail = std::move(shopDetail),
        .Stock = own.HavingCount(itemId),
        .WishedProperty = UserModel().Wishlist().GetWishedProperty(itemId),
        .OnToggleWish = {this, [this, itemId](bool on) { ToggleWish(itemId, on).Forget(); }},
        .OnTapOk = std::move(onTapOk),
        .OnClipboard = {this, [this](const std::string& text) { CopyClipboard(text); }},
        .OnGotoShop = {this, [this](const ShopDetailInfo& shop) { GotoShop(shop); }},
        .GetPomletUsingCount = {this, [this](const std::string& id) { return GetPomletUsingItemCount(id); }},
        .AllowGotoShop = allowGotoShop,
        .OnPurchase = std::move(onPurchase),
        .OnPresent = std::move(onPresent),
        .OnTrade = std::move(onTrade),
        .IsLocked = own.CheckLock(itemId),
        .IsHide = own.CheckHide(itemId),
        // The private flag is read at the tap: it may have changed since the popup opened.
        .OnToggleItemLock = {this,
                             [this, itemId](bool lock) {
                                 ToggleItemLock(itemId, lock, UserModel().Own().CheckHide(itemId)).Forget();
                             }},
    };
}

// Without a detail the result is empty, and each opening checks for that before it adds a layer,
// so a failed load leaves no blank popup behind.
Task<std::optional<ItemDetailViewParam>> ItemDetailViewService::Prepare(std::string itemId, bool allowGotoShop,
                                                                        Callback<> onPurchase, Callback<> onPresent,
                                                                        Callback<> onTrade)
{
    const Ref<const ::wishlist::ItemDetailInfo> detail = co_await LoadItemDetailInfoAsync(itemId);
    if (!detail)
        co_return std::nullopt;
    ShopDetailInfo shop(detail, Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
    co_return CreateParam(itemId, detail, std::move(shop), {}, allowGotoShop, std::move(onPurchase),
                          std::move(onPresent), std::move(onTrade));
}

// The popup comes back without content, so the caller must run Setup on it. Remembering it here is
// what lets SetItemLockDisableBehaviour, Close and LayerShowing find it afterwards.
Task<Ref<ItemDetailLayer>> ItemDetailViewService::AddPopup()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<ItemDetailLayer>(LayerType::Middle, SubLayerType::ItemDetail);
    itemDetailLayer = popup;
    co_return popup;
}

// Returns at once; the popup appears later, or not at all if the detail cannot be loaded.
void ItemDetailViewService::Open(std::string itemId, bool fromShop, ItemLockStatus lockStatus)
{
    OpenAsync(std::move(itemId), fromShop, lockStatus).Forget();
}

Task<> ItemDetailViewService::OpenAsync(std::string itemId, bool fromShop, ItemLockStatus lockStatus)
{
    auto param = co_await Prepare(itemId, fromShop, {}, {}, {});
    if (!param)
        co_return;
    // Taken out before the parameters are moved into Setup, because the lock status is still read
    // from it afterwards.
    const Ref<const ::wishlist::ItemDetailInfo> detail = param->ItemDetail;
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    popup->Setup(std::move(*param), false, fromShop,
                 {this, [this](const std::string& id) { ConfirmationItemLockUnset(id).Forget(); }},
                 lockStatus == ItemLockStatus::Hide);
    // Has to follow AddPopup, since it reaches the popup through itemDetailLayer and does nothing
    // without one.
    SetItemLockDisableBehaviour(lockStatus, *detail);
}

// Passes no unlock callback and leaves the lock button's behaviour alone. The result is null when
// the detail could not be loaded, so callers must check it.
Task<Ref<ItemDetailLayer>> ItemDetailViewService::OpenForFeed(std::string itemId, Callback<> onPurchase)
{
    auto param = co_await Prepare(itemId, false, std::move(onPurchase), {}, {});
    if (!param)
        co_return {};
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    popup->Setup(std::move(*param), false, false, {}, false);
    co_return popup;
}

void ItemDetailViewService::OpenForFreeFeed(std::string itemId, int stock)
{
    OpenForFreeFeedAsync(std::move(itemId), stock).Forget();
}

Task<> ItemDetailViewService::OpenForFreeFeedAsync(std::string itemId, int stock)
{
    auto param = co_await Prepare(itemId, false, {}, {}, {});
    if (!param)
        co_return;
    // Free food is counted apart from the player's items.
    param->Stock = stock;
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    popup->Setup(std::move(*param), false, false, {}, false);
}

Task<Ref<ItemDetailLayer>> ItemDetailViewService::OpenForGift(std::string itemId, bool notFriend, Callback<> onPresent,
                                                              Callback<> onTrade, Callback<> updateItem)
{
    // Kept in a member because the lock can change long after this function has returned;
    // ToggleItemLock and ConfirmationItemLockUnset call it then. It is replaced before the load,
    // so even a failed opening has already changed it.
    onUpdateItem = std::move(updateItem);
    auto param = co_await Prepare(itemId, false, {}, std::move(onPresent), std::move(onTrade));
    if (!param)
        co_return {};
    const Ref<const ::wishlist::ItemDetailInfo> detail = param->ItemDetail;
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    popup->Setup(std::move(*param), notFriend, false,
                 {this, [this](const std::string& id) { ConfirmationItemLockUnset(id).Forget(); }}, false);
    // Show does not force a usable button here: it lets LockStatusOf decide, so an item in a trade
    // still gets its button disabled.
    SetItemLockDisableBehaviour(ItemLockStatus::Show, *detail);
    co_return popup;
}

Task<Ref<ItemDetailLayer>> ItemDetailViewService::OpenForBbs(std::string itemId, Callback<> revertText,
                                                             Callback<> onPresent, Callback<> onTrade)
{
    auto param = co_await Prepare(itemId, false, {}, std::move(onPresent), std::move(onTrade));
    if (!param)
        co_return {};
    const Ref<const ::wishlist::ItemDetailInfo> detail = param->ItemDetail;
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    popup->FromCreatComment(std::move(revertText));
    popup->Setup(std::move(*param), true, true, {}, false);
    SetItemLockDisableBehaviour(ItemLockStatus::Show, *detail);
    co_return popup;
}

Task<Ref<ItemDetailLayer>> ItemDetailViewService::OpenForMyShop(std::string itemId,
                                                                MyShopItemDetailViewParam myShopParam,
                                                                Callback<> onClose, Callback<> updateItem,
                                                                bool hideLockButton)
{
    onUpdateItem = std::move(updateItem);
    auto param = co_await Prepare(itemId, false, {}, {}, {});
    if (!param)
        co_return {};
    // Replaces the handler from CreateParam, so that leaving for a shop carries the own shop's
    // code along. The code is copied into the lambda here because myShopParam is moved away
    // further down.
    param->OnGotoShop = {
        this, [this, mycode = myShopParam.MyCode](const ShopDetailInfo& shop) { GotoShopFromMyShop(shop, mycode); }};
    const Ref<const ::wishlist::ItemDetailInfo> detail = param->ItemDetail;
    const Ref<ItemDetailLayer> popup = co_await AddPopup();
    // The popup supplies its own continuation to the unlock request; it runs only if the player
    // agrees and the server accepts.
    popup->SetupMyShop(std::move(*param), std::move(myShopParam), std::move(onClose), hideLockButton,
                       {this, [this, itemId](Callback<> onUnlocked) {
                            ConfirmationItemLockUnset(itemId, std::move(onUnlocked)).Forget();
                        }});
    // With the button hidden there is nothing to disable.
    if (!hideLockButton)
        SetItemLockDisableBehaviour(ItemLockStatus::Show, *detail);
    co_return popup;
}

// Offers no way to a shop, as the false is passed on as AllowGotoShop, and leaves the lock button
// to the statuses in the loaded detail.
void ItemDetailViewService::OpenForShop(std::string itemId)
{
    Open(std::move(itemId), false, ItemLockStatus::Show);
}

void ItemDetailViewService::OpenForSelectItem(std::string itemId)
{
    Open(std::move(itemId), false, ItemLockStatus::Show);
}

Task<Ref<GuaranteeConfirmLayer>> ItemDetailViewService::OpenForGuarantee(std::string itemId, Callback<> onOk,
                                                                         Callback<> onBack)
{
    return OpenConfirmation(std::move(itemId), std::move(onOk), std::move(onBack));
}

Task<Ref<GuaranteeConfirmLayer>> ItemDetailViewService::OpenForConnectCard(std::string itemId, Callback<> onOk,
                                                                           Callback<> onBack)
{
    return OpenConfirmation(std::move(itemId), std::move(onOk), std::move(onBack));
}

// Shared by the guarantee and connect card openings. It adds a layer of its own type instead of
// using AddPopup, so it has to remember the popup itself.
Task<Ref<GuaranteeConfirmLayer>> ItemDetailViewService::OpenConfirmation(std::string itemId, Callback<> onOk,
                                                                         Callback<> onBack)
{
    auto param = co_await Prepare(itemId, false, {}, {}, {});
    if (!param)
        co_return {};
    const auto popup = co_await LayerHandler().AddLayerAsync<GuaranteeConfirmLayer>(
        LayerType::Middle, SubLayerType::GuaranteeConfirmLayer);
    popup->Setup(std::move(*param), std::move(onOk), std::move(onBack));
    // Stored in the same place as an ordinary detail popup, so Close, CurrentLayer and
    // LayerShowing work on the confirmation as well.
    itemDetailLayer = popup;
    co_return popup;
}

// Does nothing if no popup was opened or the last one is already gone.
void ItemDetailViewService::Close()
{
    if (const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock())
        popup->Close();
}

// Removes by layer type and not through itemDetailLayer, so it covers both kinds of popup
// whichever was remembered last. The removal is not awaited.
void ItemDetailViewService::Unload()
{
    LayerHandler()
        .ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ItemDetail, SubLayerType::GuaranteeConfirmLayer})
        .Forget();
}

Ref<ItemDetailLayer> ItemDetailViewService::CurrentLayer() const
{
    return itemDetailLayer.Lock();
}

// Guards updates that arrive after a wait: if the player has meanwhile closed the popup for one
// item and opened another, the ids differ and the answer for the first must not change the second.
Ref<ItemDetailLayer> ItemDetailViewService::LayerShowing(const std::string& itemId) const
{
    const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock();
    if (!popup)
        return {};
    const ItemDetailViewParam& shown = popup->ViewParam();
    // The master entry's id decides when there is one; the detail's id is used only for an item
    // without master data.
    const bool same = (shown.ItemMaster && shown.ItemMaster->id() == itemId) ||
                      (!shown.ItemMaster && shown.ItemDetail && shown.ItemDetail->id() == itemId);
    return same ? popup : Ref<ItemDetailLayer>();
}

// The lock button

void ItemDetailViewService::SetItemLockDisableBehaviour(ItemLockStatus lockStatus,
                                                        const ::wishlist::ItemDetailInfo& detail)
{
    // Only Show is replaced by what the detail says. A reason given by the caller stays, so an
    // item selected elsewhere reports that even if it is also in a trade.
    if (lockStatus == ItemLockStatus::Show)
        lockStatus = LockStatusOf(detail);
    // Hide ends here too, as does Show when the detail holds no obstacle.
    if (!IsItemLockDisable(lockStatus))
        return;
    const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock();
    if (!popup)
        return;
    // The lambda copies the status as resolved above, so a tap explains the same reason for which
    // the button was disabled.
    popup->ItemLockButtonDisable(
        {this, [this, lockStatus] {
             if (const std::string_view text = ItemLockDisableMessage(lockStatus); !text.empty())
                 LayerHandler().AddToast(LocalizeManager::Instance().Get(text, "ItemDetailViewService"));
         }});
}

// Tells only whether the server accepted; the player's items are left untouched, and the callers
// update them after a true.
Task<bool> ItemDetailViewService::SendItemLock(std::string itemId, bool isLock)
{
    ::useritem::LockItemRequest request;
    request.add_item_id_list(std::move(itemId));
    request.set_do_lock(isLock);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::useritem::UserItemEntityClient(invoker).SetItemLockStatus(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_return !result.Error;
}

Task<> ItemDetailViewService::ToggleItemLock(std::string itemId, bool isLock, bool isPrivate)
{
    // On a refusal nothing has been changed locally, so model and popup still agree with the
    // server.
    if (!co_await SendItemLock(itemId, isLock))
        co_return;
    // isPrivate is the state before the change, so the toast mentions the private list only if
    // that state flips: locking a public item makes it private, unlocking a private one makes it
    // public. The other two cases report the lock alone.
    std::string message;
    if (isLock)
        message = isPrivate ? Localize("アイテムをロックしました")
                            : Localize("アイテムをロックしたためダブりリストの\n公開設定を非公開にしました");
    else
        message = isPrivate ? Localize("アイテムのロックを解除したため\nダブりリストの公開設定を公開にしました")
                            : Localize("アイテムのロックを解除しました");
    LayerHandler().AddToast(std::move(message));
    IUserItemModel& own = UserModel().Own();
    // The private flag follows the lock: both are set to the same value, here and in
    // AskAndUnlockItem.
    own.SetItemLock(itemId, isLock);
    own.SetPrivate(itemId, isLock);
    // Looked up by id because the player may have moved on to another item during the request. The
    // button is updated before the next wait, so it does not lag behind the private list.
    if (const Ref<ItemDetailLayer> popup = LayerShowing(itemId))
        popup->UpdateItemLock(isLock);
    // The caller's refresh runs only after this has finished.
    co_await UserModel().Operator().UpdatePrivateList();
    if (onUpdateItem)
        onUpdateItem();
}

Task<bool> ItemDetailViewService::AskAndUnlockItem(std::string itemId)
{
    const auto question = co_await LayerHandler().AddPopupLayer();
    // Turns the popup's callback into something that can be awaited: the lambda's copy delivers
    // the result for which the coroutine waits below.
    TaskCompletionSource<bool> answer;
    question->SetupSelect(Localize("ロック中のアイテムです\nロックを解除しますか?"),
                          {this, [answer](bool yes) { answer.SetResult(yes); }}, true);
    if (!co_await std::move(answer))
        co_return false;
    // A refused request gives the same false as a "no", so callers cannot tell the two apart.
    if (!co_await SendItemLock(itemId, false))
        co_return false;
    IUserItemModel& own = UserModel().Own();
    // Must be read before SetPrivate clears it, because the toast at the end depends on the
    // earlier state.
    const bool wasPrivate = own.CheckHide(itemId);
    own.SetItemLock(itemId, false);
    own.SetPrivate(itemId, false);
    OnItemUnlocked(itemId);
    co_await UserModel().Operator().UpdatePrivateList();
    LayerHandler().AddToast(wasPrivate
                                ? Localize("アイテムのロックを解除したため\nダブりリストの公開設定を公開にしました")
                                : Localize("アイテムのロックを解除しました"));
    co_return true;
}

void ItemDetailViewService::OnItemUnlocked(const std::string& itemId)
{
    if (const Ref<ItemDetailLayer> popup = LayerShowing(itemId))
        popup->UpdateItemLock(false);
}

// After a "no" or a failed request neither callback runs. After an unlock, onUpdateItem comes
// first, so whatever onUnlocked continues with finds the opener already refreshed.
Task<> ItemDetailViewService::ConfirmationItemLockUnset(std::string itemId, Callback<> onUnlocked)
{
    if (!co_await AskAndUnlockItem(itemId))
        co_return;
    if (onUpdateItem)
        onUpdateItem();
    if (onUnlocked)
        onUnlocked();
}

// Wishes

Task<bool> ItemDetailViewService::ToggleWish(std::string itemId, bool isWished)
{
    // The operator reports an error through the callback and not as a result. Capturing the flag
    // by reference works because this coroutine stays suspended, with the flag alive, until the
    // awaited call is done.
    bool failed = false;
    co_await UserModel().Operator().CheckWishListAsync(
        itemId, isWished, {this, [&failed](const GrpcClientException&) { failed = true; }});
    // Toast and count change only after success, so a failed toggle leaves the shown count as it
    // was.
    if (!failed) {
        LayerHandler().AddExclusiveToast(isWished ? Localize("ウィッシュリストに追加されました")
                                                  : Localize("ウィッシュリストから削除しました"),
                                         ToastTag::WishList);
        if (const Ref<ItemDetailLayer> popup = LayerShowing(itemId))
            popup->UpdateWishCount(isWished, true);
    }
    co_return !failed;
}

// Leaving for a shop

SceneType ItemDetailViewService::ShopSceneOf(const ShopDetailInfo& shop)
{
    if (shop.ShopType == ShopDetailInfo::LuckyBagType)
        return SceneType::LuckyBag;
    // Street shops share one type, so the id decides: one such as "CREATOR_SHOP_1" goes to the
    // creator scene, any other to the general street shop scene. Types not handled above fall
    // through to the ordinary shop.
    if (shop.ShopType == ShopDetailInfo::StreetShopType)
        return shop.ShopId.find(CreatorShopMark) != std::string::npos ? SceneType::CreatorShopScene
                                                                      : SceneType::DeroverShopScene;
    return SceneType::Shop;
}

void ItemDetailViewService::GotoShop(const ShopDetailInfo& shop)
{
    const SceneType scene = ShopSceneOf(shop);
    // Nothing is handed over for a scene that will not load: the next shop scene would read it.
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(SchemeLink::FeatureOf(scene));
        return;
    }
    if (!shop.Scheme.empty())
        TemporaryData().Add(TemporaryKey::SchemeParameter, shop.Scheme);
    // The tapped shop is handed over by id. A term id left from an earlier visit is removed, or
    // the scene could find it next to a shop it does not belong to.
    if (shop.ShopType == ShopDetailInfo::StreetShopType) {
        TemporaryData().Add(TemporaryKey::DeroverShopTappedShopId, shop.ShopId);
        TemporaryData().Remove(TemporaryKey::DeroverShopTappedShopTermId);
    }
    SceneHandler().LoadScene(scene);
}

void ItemDetailViewService::GotoShopFromMyShop(const ShopDetailInfo& shop, const std::string& mycode)
{
    const SceneType scene = shop.ShopType == ShopDetailInfo::LuckyBagType ? SceneType::LuckyBag : SceneType::Shop;
    // Checked before anything is stored, for the same reason as in GotoShop.
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(SchemeLink::FeatureOf(scene));
        return;
    }
    if (!shop.Scheme.empty())
        TemporaryData().Add(TemporaryKey::SchemeParameter, shop.Scheme);
    // The own shop's code travels as a parameter of the scene load and not in the temporary data,
    // so it belongs to this one load.
    SceneHandler().LoadScene(scene, {{"myshop", mycode}});
}

void ItemDetailViewService::CopyClipboard(const std::string& text)
{
    Clipboard::Get().SetText(text);
    LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
}

// Counts worn pieces over all creatures: two of them wearing the same hat give 2.
// InventoryModel::CountInUse covers only the island and the avatar, so this number is not part of
// it.
int ItemDetailViewService::GetPomletUsingItemCount(const std::string& itemId) const
{
    int count = 0;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().PomletPropertyList()) {
        // The list may hold empty entries, which wear nothing.
        if (!pomlet)
            continue;
        for (const ::common::PomletWearingItem& worn : pomlet->WearingItems())
            if (worn.id() == itemId)
                ++count;
    }
    return count;
}

} // namespace Verant::Pomlet
