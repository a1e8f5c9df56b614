/*
 * Takes the player from opening a present to an editable screen. The opening runs as one
 * coroutine: account check, worn items, server setting, prefill, messages, the friend's wish list,
 * and only then the layer. From there the screen's taps come back as callbacks. After Setup,
 * `itemList` and the screen's list are one object, so an edit that builds a new list hands it to
 * both. The layer is held weakly: the methods that edit the items lock it first and leave when it
 * is gone. A newly chosen friend refills the wish list that the next item picker is given.
 */
#include "app/present/PresentHandler.h"

#include "account/account.client.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "app/present/PresentLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "enum/tutorial_enum.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "present/present.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

// Opening the present screen for what the opener chose, and editing the present there: the friend, the items and
// their counts.
namespace Verant::Pomlet {

PresentHandler::PresentHandler(IAppHandlers& handlers, Weak<ProfileHandler> profile, Weak<FriendHandler> friends,
                               ISoundHandler& sound, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                               Callback<> openAccount)
    : ItemOfferHandler(handlers, std::move(profile), std::move(friends), sound, std::move(pomletEquipmentHandler),
                       std::move(openAccount))
{}

Task<> PresentHandler::Unload()
{
    // The layer goes by force, without ShowReturnConfirmAndClose, which the screen's own close tap
    // runs. UnloadGpShop starts only once the removal has finished.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::PresentLayer});
    co_await UnloadGpShop();
}

Ref<ItemInfoList> PresentHandler::GetRequestItem() const
{
    // The list comes from the screen and not from `itemList`, which outlives it. A caller has to
    // reckon with null, as OnTapAddItem does.
    const Ref<PresentLayer> screen = presentLayer.Lock();
    return screen ? screen->GetPresentItemList() : nullptr;
}

void PresentHandler::OpenPresent(PresentDefine::PresentSetting initSetting, Callback<void(bool)> close,
                                 Callback<> updateList)
{
    // Returns to the caller at the first wait of the flow; what comes of the opening is told
    // through the callbacks alone.
    OpenPresentFlow(std::move(initSetting), std::move(close), std::move(updateList)).Forget();
}

// The parameters are taken by value because they must last across the awaits, when OpenPresent has
// long returned.
Task<> PresentHandler::OpenPresentFlow(PresentDefine::PresentSetting initSetting, Callback<void(bool)> close,
                                       Callback<> updateList)
{
    // Copied and not moved, since the lambda below captures `updateList` again for a second
    // opening.
    updateListFunc = updateList;
    if (!co_await CheckLevelAndTransferId(
            Localize("プレゼント機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"),
            AccountCallFailure::ToldAgain))
        co_return;
    // True ends this opening. The callback handed over starts the flow again from the top with the
    // same arguments, so the account check and the look at the prefill are both repeated.
    if (WarnOfWornPrefill(initSetting.ItemIdList, {this, [this, initSetting, close, updateList] {
                                                       OpenPresent(initSetting, close, updateList);
                                                   }}))
        co_return;
    // The opener hears the end of this opening, also when the settings cannot be had: once the player has read so.
    onCloseCallback = close;
    // Asked anew at each opening that gets this far, so the fees and the number of slots are those
    // of the server's present answer. Null stands for a failed call.
    const auto setting = co_await RequestSetting();
    if (!setting) {
        const auto popup = co_await LayerHandler().AddPopupLayer();
        // The callback is copied into `closed` before the call: an opener that opens again from
        // inside it replaces `onCloseCallback`, and the running one must not vanish with that. It
        // hears false, as no present went out.
        popup->SetupNotifyOnly(Localize("エラーが発生しました。"), {this, [this] {
                                                                        if (const auto closed = onCloseCallback)
                                                                            closed(false);
                                                                    }});
        co_return;
    }
    itemList = SetupInitSelectedItemList(initSetting.ItemIdList);
    std::vector<TradeDefine::SendMessage> messages = Messages();
    if (messages.empty())
        co_return;
    // Awaited before the layer is added, so that the first tap on the plus slot already finds the
    // wishes of the friend the opener named.
    co_await UpdateFriendWishList(initSetting.FriendMycode);

    const Ref<PresentLayer> screen =
        co_await LayerHandler().AddLayerAsync<PresentLayer>(LayerType::Middle, SubLayerType::PresentLayer);
    // Set before Setup hands out the callbacks, because the handler's methods reach the screen
    // only through this weak reference.
    presentLayer = screen;
    isScreenOpen = true;
    screen->Setup(
        initSetting, *setting, itemList,
        {
            .onTapPresent = {this,
                             [this](std::int64_t gp, std::int64_t listGp, std::int64_t verera, std::int64_t listVerera,
                                    Ref<ItemInfoList> items, const std::string& mycode) {
                                 // The friend's code arrives by reference, but OnTapPresent takes
                                 // it by value and so keeps its own copy while it runs on after
                                 // the tap.
                                 OnTapPresent(gp, listGp, verera, listVerera, std::move(items), mycode).Forget();
                             }},
            .onTapSelectFriend = {this, [this] { OnTapOpenFriendList(); }},
            .onTapClose = {this, [this] { ShowReturnConfirmAndClose().Forget(); }},
        },
        std::move(messages));
    screen->SetupItemCallback({
        .onTapAddItem = {this, [this](const std::string& mycode) { OnTapAddItem(mycode); }},
        .onTapIncreaseItem = {this, [this](const Ref<ItemInfo>& item) { OnTapIncreaseItem(item); }},
        .onTapItemThumb = {this, [this](const std::string& id) { OnTapItemThumb(id); }},
    });
    // Not awaited: the header is set up alongside the news bar, whose showing the flow does wait
    // for.
    SetupHeader().Forget();
    co_await ShowContentsTelopBar();
    // A friend list still open is closed only now, with the present screen already in place. The
    // saved header state is dropped even if the friend handler is gone.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer)) {
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
        headerState.reset();
    }
    // Comes last, so that the tutorial meets a screen with its items, friend and callbacks set.
    if (!UserModel().Tutorial().IsCompleted(::tutorial_enum::FirstPresent))
        LayerHandler().OpenTutorial(::tutorial_enum::FirstPresent, {});
}

Task<Ref<const ::present::SettingReply>> PresentHandler::RequestSetting()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::present::PresentClient(invoker).Setting({}); });
    // An error becomes null here, which is all OpenPresentFlow looks at before it shows the popup.
    co_return result.Error ? nullptr : result.Result;
}

std::vector<TradeDefine::SendMessage> PresentHandler::Messages() const
{
    std::vector<TradeDefine::SendMessage> messages;
    for (const auto& message : Master().Setting().PresentSetting().send_messages())
        messages.push_back({message.ap_message_id(), message.message()});
    return messages;
}

Task<> PresentHandler::UpdateFriendWishList(std::string friendMycode)
{
    // The list is replaced as a whole when the answer is in; until then the wishes of the friend
    // before stay in place.
    friendWishItemList = co_await RequestWishItems(std::move(friendMycode));
}

void PresentHandler::OnTapAddItem(const std::string& friendMycode)
{
    // The ids already in the present go along as the picker's selection, since its answer is taken
    // as the whole new list and not as an addition.
    std::vector<std::string> ids;
    if (const Ref<ItemInfoList> items = GetRequestItem())
        for (const Ref<ItemInfo>& item : *items)
            ids.push_back(item->Id);
    inventoryHandler
        ->OpenForTradeOrPresent({
            .onSelectItem = {this, [this](const std::vector<std::string>& items) { OnSelectItems(items); }},
            .selectedItems = std::move(ids),
            .isSelectedFriend = !friendMycode.empty(),
            .friendWishItems = friendWishItemList,
            .isShowFirstConfirm = isFirstShowInventory,
            .soundHandler = &soundHandler,
            .popupType = InventoryHandler::PopupType::Present,
        })
        .Forget();
    // Cleared after the options above have read it, so this opening still gets the old value.
    isFirstShowInventory = false;
}

// Rebuilds the present from the picker's answer. With A at 3 pieces in the present and the answer
// A and B, A keeps its 3 and B comes in with 1; an item missing from the answer drops out.
void PresentHandler::OnSelectItems(const std::vector<std::string>& items)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen)
        return;
    // Clears only the slots. The list stays, and the next line still reads the old entries from
    // it.
    screen->ClearItems();
    const Ref<ItemInfoList> old = screen->GetPresentItemList();
    auto chosen = MakeShared<ItemInfoList>();
    for (const std::string& id : items) {
        // An id that the item master does not know is passed over, and the rest of the answer
        // still counts.
        if (!Master().Item().GetOrDefault(id))
            continue;
        // A kept item goes on as the same entry object, with the count the player had set. It is
        // neither counted against the limit nor has its usable count worked out again.
        const auto kept = std::ranges::find(*old, id, [](const Ref<ItemInfo>& item) { return item->Id; });
        Ref<ItemInfo> entry = kept != old->end() ? *kept : nullptr;
        if (!entry) {
            // Past the most items of a present, what the picker answered beyond goes unused.
            if (static_cast<int>(chosen->size()) >= PresentDefine::MAX_ITEMNUM)
                break;
            const int usable = CalcItemUsableCount(id);
            // An item of which no piece may go is no part of a present.
            if (usable < 1)
                continue;
            entry = MakeItemInfo(id, 1, usable);
        }
        screen->UpdateItem(entry);
        chosen->push_back(std::move(entry));
    }
    itemList = chosen;
    // Drawing was done entry by entry in the loop. The list must be handed over before the fees
    // are worked out, as they are summed from the screen's list.
    screen->UpdatePresentItemList(chosen);
    screen->UpdateTotalPrice();
    BringTelopBarFront();
}

void PresentHandler::OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    // IncreaseItem decides whether one more piece may go; on false nothing is drawn. The fees are
    // left to the screen, which sums them after this callback returns.
    if (!screen || !IncreaseItem(itemInfo))
        return;
    screen->UpdateItem(itemInfo);
    screen->UpdatePresentItemList(screen->GetPresentItemList());
}

// Builds a new list in the old order, with a fresh entry for this item. At 2 pieces of 7 usable it
// goes to 7; with none usable it leaves the present. An id that is not in the present changes no
// count.
void PresentHandler::SetItemCountMax(const std::string& id)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen || !Master().Item().GetOrDefault(id))
        return;
    auto list = MakeShared<ItemInfoList>();
    for (const Ref<ItemInfo>& item : *screen->GetPresentItemList()) {
        if (item->Id != id) {
            list->push_back(item);
            continue;
        }
        const int usable = CalcItemUsableCount(id);
        if (usable < 1)
            continue;
        list->push_back(MakeItemInfo(id, usable, usable));
    }
    itemList = list;
    // All slots are cleared and made again, because the item may have dropped out of the list.
    screen->ClearItems();
    for (const Ref<ItemInfo>& item : *list)
        screen->UpdateItem(item);
    screen->UpdatePresentItemList(list);
    screen->UpdateTotalPrice();
}

void PresentHandler::OnTapItemThumb(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, false, ItemLockStatus::DisableSelect);
}

void PresentHandler::OnTapOpenFriendList()
{
    const Ref<FriendHandler> friends = friendHandler.Lock();
    if (!friends)
        return;
    isOpenFriendList = true;
    // The first callback only shows a profile and chooses nobody. The second makes the choice and
    // passes on the code alone; OnSelectFriend fetches name and picture itself.
    friends->OpenSelectFriendList(
        FriendDefine::OpenSelectType::Present,
        {this,
         [this](const std::string& mycode) {
             if (const auto profiles = profileHandler.Lock())
                 profiles->OpenProfile(mycode);
         }},
        {this, [this](FriendHandler::FriendDetailInfo info) { OnSelectFriend(std::move(info.Mycode)).Forget(); }});
}

Task<> PresentHandler::OnSelectFriend(std::string mycode)
{
    const Ref<ProfileHandler> profiles = profileHandler.Lock();
    if (!profiles)
        co_return;
    // Without the friend's profile the choice goes no further: the friend list stays for another try.
    const Ref<ProfileData> profile = co_await profiles->LoadProfileData(mycode);
    if (!profile)
        co_return;
    // Loaded before the screen names the friend, so that the plus slot does not send the new
    // friend's code with the former friend's wishes.
    co_await UpdateFriendWishList(profile->Mycode());
    // Locked only after the awaits, since the screen may have closed meanwhile. The friend list is
    // looked up afresh below for the same reason.
    if (const Ref<PresentLayer> screen = presentLayer.Lock())
        screen->SelectFriend(profile->Mycode(), profile->HomName(), profile->HomThumbUrl());
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
    BringTelopBarFront();
}

WishlistOpener PresentHandler::ForWishlist(Ref<PresentHandler> present)
{
    // The lambda holds a bare pointer and keeps no reference of its own; the handler's Ref is
    // handed to the opener beside it.
    return {present, [handler = present.Get()](const std::string& mycode, const std::string& name,
                                               const std::string& thumb, std::vector<std::pair<std::string, int>> items,
                                               Callback<void(bool)> onClose, Callback<> updateList) {
                handler->OpenPresent(PresentDefine::PresentSetting(mycode, name, thumb, std::move(items)),
                                     std::move(onClose), std::move(updateList));
            }};
}

} // namespace Verant::Pomlet
