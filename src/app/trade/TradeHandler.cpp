#include "app/trade/TradeHandler.h"

#include "account/account.client.h"
#include "app/boot/ApplicationService.h"
#include "app/core/IApplicationProvider.h"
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
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/trade/TradeGpPopupLayer.h"
#include "app/trade/TradeRequestLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "common/common.pb.h"
#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "trade/trade.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

// The core of the trades and the request side: the checks that both flows share, closing, the header and the news bar,
// and putting an offer together for a friend.
namespace Verant::Pomlet {

namespace {

constexpr int MostPiecesOfAnItem = 99;
constexpr int TradeLevel = 10;

const std::vector<SubLayerType> TradeLayers{SubLayerType::TradeRequestLayer, SubLayerType::TradeConfirmLayer,
                                            SubLayerType::TradeThankYouMsgPopupLayer,
                                            SubLayerType::TradeCompConfirmPopupLayer, SubLayerType::TradeGpPopupLayer};

} // namespace

TradeHandler::TradeHandler(IAppHandlers& handlers, Weak<ProfileHandler> profile, Weak<FriendHandler> friends,
                           ISoundHandler& sound, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                           Callback<> openAccount)
    : AbstractHandler(handlers),
      profileHandler(std::move(profile)),
      friendHandler(std::move(friends)),
      inventoryHandler(Make<InventoryHandler>(handlers, std::move(pomletEquipmentHandler))),
      soundHandler(sound),
      onOpenAccount(std::move(openAccount))
{}

Task<> TradeHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, TradeLayers);
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
}

// Rules shared by the flows

int TradeHandler::UsableCount(int held, bool known)
{
    if (held < 2 || !known)
        return 0;
    return std::clamp(held - 1, 1, MostPiecesOfAnItem);
}

TradeHandler::ItemCounts TradeHandler::GroupItems(const ItemInfoList& items)
{
    ItemCounts grouped;
    for (const Ref<ItemInfo>& item : items) {
        const auto found = std::ranges::find(grouped, item->Id, &ItemCounts::value_type::first);
        if (found == grouped.end())
            grouped.emplace_back(item->Id, item->Cnt);
        else
            found->second += item->Cnt;
    }
    return grouped;
}

int TradeHandler::CalcItemUsableCount(const std::string& itemId) const
{
    return UsableCount(UserModel().Own().HavingCount(itemId), static_cast<bool>(Master().Item().GetOrDefault(itemId)));
}

Ref<ItemInfo> TradeHandler::MakeItemInfo(const std::string& itemId, int count, int usableMaxCnt) const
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

std::vector<TradeDefine::SendMessage> TradeHandler::PickupMessages(const std::array<std::string_view, 3>& ids) const
{
    return TradeDefine::PickupMessages(Master().Setting().TradeSetting(), ids);
}

Task<Ref<const ::trade::SettingReply>> TradeHandler::RequestSetting()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::trade::TradeClient(invoker).Setting({}); });
    co_return result.Error ? nullptr : result.Result;
}

Task<bool> TradeHandler::CheckCanTrade()
{
    if (UserModel().Account().Level() < TradeLevel) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("この機能はホムLv10でつかえるようになります"), {});
        co_return false;
    }
    const auto account = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount({}); });
    if (account.Error)
        co_return false;
    if (!account.Result->login_id().empty())
        co_return true;
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect("", Localize("交換機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"),
                       Localize("設定する"), Localize("閉じる"), {this, [this](bool yes) {
                                                                      if (yes && onOpenAccount)
                                                                          onOpenAccount();
                                                                  }});
    co_return false;
}

Task<bool> TradeHandler::CheckTrading(std::string friendMycode, std::string friendName, Callback<void(bool)> onSelect)
{
    if (!isCheckTrading || friendMycode.empty())
        co_return false;
    ::trade::CheckTradingDataRequest request;
    request.set_mycode(friendMycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).CheckTradingData(request); });
    if (result.Error || !result.Result->is_trading())
        co_return false;
    OpenCheckTradeRequest(std::move(friendName), std::move(onSelect)).Forget();
    co_return true;
}

Task<> TradeHandler::OpenCheckTradeRequest(std::string nickname, Callback<void(bool)> onSelect)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect("",
                       Localize("{0}さんとは既に交換進行中です\n追加でリクエストを送りますか？", OthersText(nickname)),
                       Localize("送る"), Localize("キャンセル"), {this, [onSelect](bool send) {
                                                                      if (onSelect)
                                                                          onSelect(send);
                                                                  }});
}

bool TradeHandler::MeetRequirementsForTrade(bool isNotEnoughGp, bool isNotEnoughVerera, bool isNotSelectedItem,
                                            bool isNotSelectedFriend, bool isMessageError)
{
    if (isNotEnoughGp)
        OpenNotEnoughGpPopup().Forget();
    else if (isNotEnoughVerera)
        OpenNotEnoughVereraPopup().Forget();
    else if (isNotSelectedItem)
        OpenSystemNotice(Localize("アイテムが\nひとつも選ばれていません")).Forget();
    else if (isNotSelectedFriend)
        OpenSystemNotice(Localize("フレンドが選ばれていません")).Forget();
    else if (isMessageError)
        OpenSystemNotice(Localize("メッセージが入力されていません")).Forget();
    else
        return true;
    return false;
}

bool TradeHandler::CheckOffer(std::int64_t needGp, std::int64_t needVerera, bool isEmpty, bool isMessageError)
{
    const auto& wallet = UserModel().Wallet();
    // A fee that no request can carry is one that nobody can pay.
    const bool shortGp = wallet.TotalZevozuz().Value() < needGp || !CommissionDataModel::FitsRequest(needGp);
    const bool shortVerera = wallet.TotalVerera().Value() < needVerera || !CommissionDataModel::FitsRequest(needVerera);
    return MeetRequirementsForTrade(shortGp, shortVerera, isEmpty, tradeDataModel.FriendMycode.empty(), isMessageError);
}

Task<> TradeHandler::OpenSystemNotice(std::string body)
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(body, {});
}

void TradeHandler::OpenGpShop()
{
    if (!zevozuzShopHandler)
        zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), soundHandler);
    zevozuzShopHandler->OpenShopFront();
}

Task<> TradeHandler::OpenNotEnoughGpPopup()
{
    const Ref<GlobalHeader> front = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Front);
    front->ShowHeader(true, false);
    front->ZevozuzTab().ShowButton(true);
    front->UpdateZevozuzButtonAction({this, [this](HeaderTabType) { OpenGpShop(); }});
    front->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    const Weak<GlobalHeader> shown = front;
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"),
                       {this, [this, shown](bool buy) {
                            if (buy)
                                OpenGpShop();
                            if (const Ref<GlobalHeader> header = shown.Lock())
                                header->MoveHeaderToOutSide();
                        }});
}

Task<> TradeHandler::OpenNotEnoughVereraPopup()
{
    const Ref<GlobalHeader> front = co_await LayerHandler().GetGlobalHeaderAsync(LayerType::Front);
    front->ShowHeader(true, false);
    front->VereraTab().ShowButton(false);
    front->ShowInvisibleTab();
    front->ShowTab(GlobalHeader::SHOWTYPE::Verera);
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    const Weak<GlobalHeader> shown = front;
    popup->SetupNotifyOnly(Localize("vereraが足りません"), {this, [shown] {
                                                                if (const Ref<GlobalHeader> header = shown.Lock())
                                                                    header->MoveHeaderToOutSide();
                                                            }});
}

Task<> TradeHandler::Close(bool isDoneTrade, bool isTradeRequest)
{
    if (const Ref<GlobalHeader> shown = header.Lock()) {
        const bool screensOpen = LayerHandler().Exists(LayerType::Middle, SubLayerType::TradeRequestLayer) ||
                                 LayerHandler().Exists(LayerType::Middle, SubLayerType::TradeConfirmLayer);
        // The gift box below takes the header back for itself when it hears the screen close.
        if (LayerHandler().Exists(LayerType::Middle, SubLayerType::GiftboxList)) {
            header = nullptr;
        } else if (headerState && !screensOpen) {
            shown->RecoveryState(*headerState);
        } else {
            shown->MoveHeaderToOutSide();
            header = nullptr;
        }
    }
    if (const Ref<GlobalTelopBar> bar = globalTelopBar.Lock()) {
        if (!bar->ShowBeforeTelop())
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    globalTelopBar = nullptr;
    tradeRequestLayer = nullptr;
    tradeConfirmLayer = nullptr;
    editTradeItems = nullptr;
    if (const auto close = onCloseCallback)
        close(isDoneTrade);
    inventoryHandler->Close(isTradeRequest ? LayerType::Front : LayerType::Middle);
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, TradeLayers);
}

Task<> TradeHandler::SetupHeader()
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

Task<> TradeHandler::ShowContentsTelopBar()
{
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
    globalTelopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Present);
    bar->MoveFront();
}

void TradeHandler::BringTelopBarFront()
{
    if (const Ref<GlobalTelopBar> bar = globalTelopBar.Lock())
        bar->MoveFront();
}

void TradeHandler::ShowTakenOffToast()
{
    if (updateListFunc)
        updateListFunc();
    LayerHandler().AddToast(ToastType::Check, Localize("アイテムを外しました"), WithHeader::No);
}

// The request side

void TradeHandler::OpenTradeRequest(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> close,
                                    Callback<> updateList, bool isCheck)
{
    OpenTradeRequestFlow(std::move(initSetting), std::move(close), std::move(updateList), isCheck).Forget();
}

Task<> TradeHandler::OpenTradeRequestFlow(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> close,
                                          Callback<> updateList, bool isCheck)
{
    updateListFunc = updateList;
    isCheckTrading = isCheck;
    if (!co_await CheckCanTrade())
        co_return;
    const auto again = [this, initSetting, close, updateList](bool check) {
        OpenTradeRequest(initSetting, close, updateList, check);
    };
    if (co_await CheckTrading(initSetting.FriendMycode, initSetting.FriendName, {this, [again](bool send) {
                                                                                     if (send)
                                                                                         again(false);
                                                                                 }}))
        co_return;
    // Every item of the prefill is looked at: one whose every piece a creature wears cannot go.
    for (const auto& [id, count] : initSetting.ItemIdList) {
        if (inventoryHandler->CanPresentPomletItem(id) || !Master().Item().GetOrDefault(id))
            continue;
        inventoryHandler->OnPomletWearingAllWarning(id, false, {this, [this, again](bool updated) {
                                                                    if (!updated)
                                                                        return;
                                                                    ShowTakenOffToast();
                                                                    again(true);
                                                                }});
        co_return;
    }
    const auto setting = co_await RequestSetting();
    if (!setting)
        co_return;

    onCloseCallback = close;
    const Ref<ItemInfoList> offer = SetupInitSelectedItemList(initSetting.ItemIdList);
    tradeDataModel.InitializeSettingDatas(*setting, initSetting, std::nullopt);
    tradeDataModel.SetRequestItemList(offer);
    const auto messages = PickupMessages(TradeDefine::TradePickupMessageIdList);
    if (messages.empty())
        co_return;
    co_await UpdateFriendWishList();

    const Ref<TradeRequestLayer> screen =
        co_await LayerHandler().AddLayerAsync<TradeRequestLayer>(LayerType::Middle, SubLayerType::TradeRequestLayer);
    tradeRequestLayer = screen;
    screen->Setup(*setting, initSetting, offer,
                  {
                      .onTapTrade = {this, [this] { OnTapTradeRequest().Forget(); }},
                      .onTapSelectFriend = {this, [this] { OnTapOpenFriendList(); }},
                      .onTapClose = {this, [this] { ShowReturnConfirmAndClose().Forget(); }},
                  },
                  messages);
    screen->SetupItemCallback({
        .onTapAddItem = {this, [this](Ref<ItemInfoList> items) { OnTapAddItem(std::move(items)); }},
        .onTapIncreaseItem = {this, [this](const Ref<ItemInfo>& item) { OnTapIncreaseItem(item); }},
        .onTapItemThumb = {this, [this](const std::string& id) { OnTapTradeRequestItemThumb(id); }},
    });
    editTradeItems = Weak<IEditTradeItems>(screen);
    SetupHeader().Forget();
    ShowContentsTelopBar().Forget();
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer)) {
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
        headerState.reset();
    }
}

Ref<ItemInfoList> TradeHandler::SetupInitSelectedItemList(const ItemCounts& itemIdList) const
{
    auto list = MakeShared<ItemInfoList>();
    for (const auto& [id, count] : itemIdList) {
        const int usable = CalcItemUsableCount(id);
        // A prefill never offers more than may go: the last piece stays, and so do pieces not held.
        const int offered = std::min(count, usable);
        if (offered < 1)
            continue;
        if (auto item = MakeItemInfo(id, offered, usable))
            list->push_back(std::move(item));
    }
    return list;
}

Task<> TradeHandler::UpdateFriendWishList()
{
    tradeDataModel.ClearFriendWishItemList();
    if (tradeDataModel.FriendMycode.empty())
        co_return;
    ::wishlist::ItemListRequest request;
    request.set_mycode(tradeDataModel.FriendMycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::WishListClient(invoker).List(request); });
    if (result.Error)
        co_return;
    for (const ::wishlist::WishItemInfo& wish : result.Result->item_list())
        tradeDataModel.AddFriendWishItemList(wish);
}

void TradeHandler::OnTapAddItem(Ref<ItemInfoList> requestItems)
{
    std::vector<std::string> ids;
    for (const Ref<ItemInfo>& item : *tradeDataModel.RequestItemList)
        ids.push_back(item->Id);
    tradeDataModel.SetRequestItemList(std::move(requestItems));
    inventoryHandler
        ->OpenForTradeOrPresent({
            .onSelectItem = {this, [this](const std::vector<std::string>& items) { OnSelectItems(items); }},
            .selectedItems = std::move(ids),
            .isSelectedFriend = !tradeDataModel.FriendMycode.empty(),
            .friendWishItems = tradeDataModel.FriendWishItemList,
            .isShowFirstConfirm = tradeDataModel.IsFirstShowInventory,
            .soundHandler = &soundHandler,
            .popupType = InventoryHandler::PopupType::Trade,
        })
        .Forget();
    tradeDataModel.IsFirstShowInventory = false;
}

void TradeHandler::OnSelectItems(const std::vector<std::string>& items)
{
    const Ref<IEditTradeItems> screen = editTradeItems.Lock();
    if (screen)
        screen->ClearRequestItems();
    RemoveNotSelectedItems(items);
    if (screen)
        screen->UpdateRequestItems(tradeDataModel.RequestItemList);
    BringTelopBarFront();
}

void TradeHandler::RemoveNotSelectedItems(const std::vector<std::string>& selectedItems)
{
    if (selectedItems.empty()) {
        tradeDataModel.ClearRequestItemList();
        return;
    }
    tradeDataModel.RemoveNotSelectedItemFromRequestItemList(selectedItems);
    AddItemInfoForRequestItemList(selectedItems);
}

void TradeHandler::AddItemInfoForRequestItemList(const std::vector<std::string>& selectedItems)
{
    for (const std::string& id : selectedItems) {
        const auto row = Master().Item().GetOrDefault(id);
        if (!row || tradeDataModel.GetItemInfo(row->id()))
            continue;
        if (tradeDataModel.IsRequestItemListOverMaxCount())
            return;
        const int usable = CalcItemUsableCount(id);
        // An item of which no piece may go is no part of an offer.
        if (usable < 1)
            continue;
        tradeDataModel.AddRequestItemList(MakeItemInfo(id, 1, usable));
    }
}

void TradeHandler::OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo)
{
    if (!itemInfo || !Master().Item().GetOrDefault(itemInfo->Id))
        return;
    if (itemInfo->Category == ::item_enum::pomlet_fashion &&
        itemInfo->Cnt > itemInfo->UsableMaxCnt - inventoryHandler->getPomletUseCount(itemInfo->Id)) {
        inventoryHandler->OnPomletWearingAllWarning(itemInfo->Id, true, {this, [this](bool updated) {
                                                                             if (updated)
                                                                                 ShowTakenOffToast();
                                                                         }});
        return;
    }
    if (itemInfo->Cnt < itemInfo->UsableMaxCnt) {
        ++itemInfo->Cnt;
        UpdateItemsAndComission(itemInfo);
    }
}

void TradeHandler::UpdateItemsAndComission(const Ref<ItemInfo>& itemInfo)
{
    if (const Ref<IEditTradeItems> screen = editTradeItems.Lock()) {
        screen->UpdateItem(itemInfo);
        screen->UpdateTotalPrice();
    }
}

void TradeHandler::OnTapDeleteItem(const std::string& itemId)
{
    tradeDataModel.RemoveItemFromRequestItemList(itemId);
}

void TradeHandler::OnTapTradeRequestItemThumb(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, false, ItemLockStatus::DisableSelect);
}

void TradeHandler::OnTapOpenFriendList()
{
    const Ref<FriendHandler> friends = friendHandler.Lock();
    if (!friends)
        return;
    isOpenFriendList = true;
    friends->OpenSelectFriendList(FriendDefine::OpenSelectType::Trade,
                                  {this,
                                   [this](const std::string& mycode) {
                                       if (const auto profiles = profileHandler.Lock())
                                           profiles->OpenProfile(mycode);
                                   }},
                                  {this, [this](FriendHandler::FriendDetailInfo info) {
                                       OnSelectFriend(info.Mycode, info.NickName, info.VizirivTumb, true).Forget();
                                   }});
}

Task<> TradeHandler::OnSelectFriend(std::string mycode, std::string nickName, std::string thumb, bool isCheck)
{
    isCheckTrading = isCheck;
    if (co_await CheckTrading(mycode, nickName, {this, [this, mycode, nickName, thumb](bool send) {
                                                     if (send)
                                                         OnSelectFriend(mycode, nickName, thumb, false).Forget();
                                                 }}))
        co_return;
    tradeDataModel.SetSelectedFriendInfo(mycode, nickName, thumb);
    if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
        if (const auto profile = co_await profiles->LoadProfileData(mycode))
            tradeDataModel.UpdateSelectedFriendThumb(profile->HomThumbUrl());
    co_await UpdateFriendWishList();
    if (const Ref<TradeRequestLayer> screen = tradeRequestLayer.Lock())
        screen->SelectFriend(tradeDataModel.FriendMycode, tradeDataModel.FriendNickName, tradeDataModel.FriendThumb);
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
    BringTelopBarFront();
}

Task<> TradeHandler::OnTapTradeRequest()
{
    const Ref<TradeRequestLayer> screen = tradeRequestLayer.Lock();
    if (!screen)
        co_return;
    const std::int64_t needGp = tradeDataModel.CalcTotalGpCommission();
    const std::int64_t listGp = tradeDataModel.CalcTotalOriginalGpCommission();
    const std::int64_t needVerera = tradeDataModel.CalcTotalVereraCommission();
    const std::int64_t listVerera = tradeDataModel.CalcTotalOriginalVereraCommission();
    ItemCounts items = GroupItems(*tradeDataModel.RequestItemList);
    if (!CheckOffer(needGp, needVerera, items.empty(), screen->IsMessageError()))
        co_return;
    std::string msgTextId = screen->GetMessageId();
    std::string msgText = screen->GetMessage();
    if (co_await CheckTrading(tradeDataModel.FriendMycode, tradeDataModel.FriendNickName,
                              {this, [this](bool send) {
                                   if (!send)
                                       return;
                                   isCheckTrading = false;
                                   OnTapTradeRequest().Forget();
                               }}))
        co_return;
    const Ref<TradeGpPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<TradeGpPopupLayer>(LayerType::Middle, SubLayerType::TradeGpPopupLayer);
    popup->Setup(Localize("送る"), Localize("キャンセル"), Localize("こちらの送料で交換リクエストを送りますか？"),
                 {this,
                  [this, msgTextId, msgText, items, needGp, needVerera](bool send) {
                      if (send)
                          OnTrade(msgTextId, msgText, items, needGp, needVerera, false, true).Forget();
                  }},
                 needGp, listGp, needVerera, listVerera);
}

void TradeHandler::SetItemCountMax(const std::string& id)
{
    if (!Master().Item().GetOrDefault(id))
        return;
    auto list = MakeShared<ItemInfoList>();
    for (const Ref<ItemInfo>& item : *tradeDataModel.RequestItemList) {
        if (item->Id != id) {
            list->push_back(item);
            continue;
        }
        const int usable = CalcItemUsableCount(id);
        list->push_back(MakeItemInfo(id, usable, usable));
    }
    tradeDataModel.SetRequestItemList(list);
    if (const Ref<IEditTradeItems> screen = editTradeItems.Lock()) {
        screen->ClearRequestItems();
        screen->UpdateRequestItems(list);
    }
}

} // namespace Verant::Pomlet
