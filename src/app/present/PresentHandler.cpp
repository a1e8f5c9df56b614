#include "app/present/PresentHandler.h"

#include "account/account.client.h"
#include "app/boot/ApplicationService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/inventory/ItemDetailViewService.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/present/PresentLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "present/present.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

// Opening the present screen for what the opener chose, and editing the present there: the friend, the items and
// their counts.
namespace Verant::Pomlet {

namespace {

constexpr int PresentLevel = 10;

} // namespace

PresentHandler::PresentHandler(IAppHandlers& handlers, Weak<ProfileHandler> profile, Weak<FriendHandler> friends,
                               ISoundHandler& sound, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                               Callback<> openAccount)
    : AbstractHandler(handlers),
      profileHandler(std::move(profile)),
      friendHandler(std::move(friends)),
      inventoryPresentHandler(Make<InventoryHandler>(handlers, std::move(pomletEquipmentHandler))),
      soundHandler(sound),
      onOpenAccount(std::move(openAccount))
{}

Task<> PresentHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::PresentLayer});
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
}

Ref<ItemInfoList> PresentHandler::GetRequestItem() const
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    return screen ? screen->GetPresentItemList() : nullptr;
}

void PresentHandler::OpenPresent(PresentDefine::PresentSetting initSetting, Callback<void(bool)> close,
                                 Callback<> updateList)
{
    OpenPresentFlow(std::move(initSetting), std::move(close), std::move(updateList)).Forget();
}

Task<> PresentHandler::OpenPresentFlow(PresentDefine::PresentSetting initSetting, Callback<void(bool)> close,
                                       Callback<> updateList)
{
    updateListFunc = updateList;
    if (!co_await CheckCanPresent())
        co_return;
    if (WarnOfWornPrefill(initSetting, {this, [this, initSetting, close, updateList] {
                                            OpenPresent(initSetting, close, updateList);
                                        }}))
        co_return;
    // The opener hears the end of this opening, also when the settings cannot be had.
    onCloseCallback = close;
    const auto setting = co_await RequestSetting();
    if (!setting) {
        if (const auto closed = onCloseCallback)
            closed(false);
        co_return;
    }
    itemList = SetupInitSelectedItemList(initSetting.ItemIdList);
    std::vector<TradeDefine::SendMessage> messages = Messages();
    if (messages.empty())
        co_return;
    co_await UpdateFriendWishList(initSetting.FriendMycode);

    const Ref<PresentLayer> screen =
        co_await LayerHandler().AddLayerAsync<PresentLayer>(LayerType::Middle, SubLayerType::PresentLayer);
    presentLayer = screen;
    isScreenOpen = true;
    screen->Setup(
        initSetting, *setting, itemList,
        {
            .onTapPresent = {this,
                             [this](std::int64_t gp, std::int64_t listGp, std::int64_t verera, std::int64_t listVerera,
                                    Ref<ItemInfoList> items, const std::string& mycode) {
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
    SetupHeader().Forget();
    co_await ShowContentsTelopBar();
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer)) {
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
        headerState.reset();
    }
}

Task<bool> PresentHandler::CheckCanPresent()
{
    if (UserModel().Account().Level() < PresentLevel) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("この機能はホムLv10でつかえるようになります"), {});
        co_return false;
    }
    // A failed call has shown its error already.
    const auto account = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount({}); });
    if (account.Error)
        co_return false;
    if (!account.Result->login_id().empty())
        co_return true;
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(
        "", Localize("プレゼント機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"),
        Localize("設定する"), Localize("閉じる"), {this, [this](bool yes) {
                                                       if (yes && onOpenAccount)
                                                           onOpenAccount();
                                                   }});
    co_return false;
}

bool PresentHandler::WarnOfWornPrefill(const PresentDefine::PresentSetting& initSetting, Callback<> again)
{
    // Every item of the prefill is looked at: one whose every piece a creature wears cannot go.
    for (const auto& [id, count] : initSetting.ItemIdList) {
        if (inventoryPresentHandler->CanPresentPomletItem(id) || !Master().Item().GetOrDefault(id))
            continue;
        inventoryPresentHandler->OnPomletWearingAllWarning(id, false, {this, [this, again](bool updated) {
                                                                           if (!updated)
                                                                               return;
                                                                           ShowTakenOffToast();
                                                                           again();
                                                                       }});
        return true;
    }
    return false;
}

Task<Ref<const ::present::SettingReply>> PresentHandler::RequestSetting()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::present::PresentClient(invoker).Setting({}); });
    co_return result.Error ? nullptr : result.Result;
}

std::vector<TradeDefine::SendMessage> PresentHandler::Messages() const
{
    std::vector<TradeDefine::SendMessage> messages;
    for (const auto& message : Master().Setting().PresentSetting().send_messages())
        messages.push_back({message.ap_message_id(), message.message()});
    return messages;
}

int PresentHandler::CalcItemUsableCount(const std::string& itemId) const
{
    return TradeHandler::UsableCount(UserModel().Own().HavingCount(itemId),
                                     static_cast<bool>(Master().Item().GetOrDefault(itemId)));
}

Ref<ItemInfo> PresentHandler::MakeItemInfo(const std::string& itemId, int count, int usableMaxCnt) const
{
    const auto row = Master().Item().GetOrDefault(itemId);
    if (!row)
        return nullptr;
    return MakeShared<ItemInfo>(ItemInfo{.Id = row->id(),
                                         .Type = row->type(),
                                         .Category = row->category(),
                                         .Rarity = row->rarity(),
                                         .Attribute = row->attribute(),
                                         .Cnt = count,
                                         .UsableMaxCnt = usableMaxCnt});
}

Ref<ItemInfoList> PresentHandler::SetupInitSelectedItemList(const ItemCounts& itemIdList) const
{
    auto list = MakeShared<ItemInfoList>();
    for (const auto& [id, count] : itemIdList) {
        const int usable = CalcItemUsableCount(id);
        // A prefill never gives more than may go: the last piece stays, and so do pieces not held.
        const int given = std::min(count, usable);
        if (given < 1)
            continue;
        if (auto item = MakeItemInfo(id, given, usable))
            list->push_back(std::move(item));
    }
    return list;
}

Task<> PresentHandler::UpdateFriendWishList(std::string friendMycode)
{
    friendWishItemList.clear();
    if (friendMycode.empty())
        co_return;
    ::wishlist::ItemListRequest request;
    request.set_mycode(friendMycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).List(request); });
    if (result.Error)
        co_return;
    for (const ::wishlist::WishItemInfo& wish : result.Result->item_list())
        friendWishItemList.push_back(wish.item_id());
}

void PresentHandler::OnTapAddItem(const std::string& friendMycode)
{
    std::vector<std::string> ids;
    if (const Ref<ItemInfoList> items = GetRequestItem())
        for (const Ref<ItemInfo>& item : *items)
            ids.push_back(item->Id);
    inventoryPresentHandler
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
    isFirstShowInventory = false;
}

void PresentHandler::OnSelectItems(const std::vector<std::string>& items)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen)
        return;
    screen->ClearItems();
    const Ref<ItemInfoList> old = screen->GetPresentItemList();
    auto chosen = MakeShared<ItemInfoList>();
    for (const std::string& id : items) {
        if (!Master().Item().GetOrDefault(id))
            continue;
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
    screen->UpdatePresentItemList(chosen);
    screen->UpdateTotalPrice();
    BringTelopBarFront();
}

void PresentHandler::OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen || !itemInfo || !Master().Item().GetOrDefault(itemInfo->Id))
        return;
    if (itemInfo->Category == ::item_enum::pomlet_fashion &&
        itemInfo->Cnt > itemInfo->UsableMaxCnt - inventoryPresentHandler->getPomletUseCount(itemInfo->Id)) {
        inventoryPresentHandler->OnPomletWearingAllWarning(itemInfo->Id, true, {this, [this](bool updated) {
                                                                                    if (updated)
                                                                                        ShowTakenOffToast();
                                                                                }});
        return;
    }
    if (itemInfo->Cnt < itemInfo->UsableMaxCnt)
        ++itemInfo->Cnt;
    screen->UpdateItem(itemInfo);
    screen->UpdatePresentItemList(screen->GetPresentItemList());
}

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
    co_await UpdateFriendWishList(profile->Mycode());
    if (const Ref<PresentLayer> screen = presentLayer.Lock())
        screen->SelectFriend(profile->Mycode(), profile->HomName(), profile->HomThumbUrl());
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
    BringTelopBarFront();
}

Task<> PresentHandler::SetupHeader()
{
    const bool wasShown = LayerHandler().HasContentsHeader();
    const Ref<GlobalHeader> shown = co_await LayerHandler().GetContentsHeaderAsync();
    header = shown;
    if (wasShown && !isOpenFriendList)
        headerState = shown->GetState();
    shown->ZevozuzTab().ShowButton(true);
    shown->VereraTab().ShowButton(false);
    shown->UpdateZevozuzButtonAction({this, [this](HeaderTabType) { OpenGpShop(); }});
    shown->ShowTab(GlobalHeader::SHOWTYPE::ZevozuzAndVerera);
    shown->ShowHeader(true, true);
}

Task<> PresentHandler::ShowContentsTelopBar()
{
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
    globalTelopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Present);
    bar->MoveFront();
}

void PresentHandler::BringTelopBarFront()
{
    if (const Ref<GlobalTelopBar> bar = globalTelopBar.Lock())
        bar->MoveFront();
}

void PresentHandler::ShowTakenOffToast()
{
    if (updateListFunc)
        updateListFunc();
    LayerHandler().AddToast(ToastType::Check, Localize("アイテムを外しました"), WithHeader::No);
}

} // namespace Verant::Pomlet
