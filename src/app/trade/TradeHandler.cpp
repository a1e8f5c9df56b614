/*
 * Takes a trade request from its opening checks to the fee popup, and holds the checks and the
 * closing that an answer needs as well. `OpenTradeRequestFlow` fills `tradeDataModel` and opens
 * the screen, whose callbacks then edit the offer in the model and redraw through
 * `editTradeItems`. Tapping trade leads through `CheckedOffer` and `CheckTrading` to
 * `ConfirmFees`, which calls `OnTrade` on yes. Where a popup has to ask something, the running
 * coroutine ends, and the popup's callback starts the step again from the beginning.
 * `isCheckTrading` keeps such a restart from asking the same question twice.
 */
#include "app/trade/TradeHandler.h"

#include "account/account.client.h"
#include "app/core/IApplicationProvider.h"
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
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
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

// Both `Close` and `Unload` remove exactly these layers. A new trade screen has to be listed here,
// or it stays up after the trade has ended.
const std::vector<SubLayerType> TradeLayers{SubLayerType::TradeRequestLayer, SubLayerType::TradeConfirmLayer,
                                            SubLayerType::TradeThankYouMsgPopupLayer,
                                            SubLayerType::TradeCompConfirmPopupLayer, SubLayerType::TradeGpPopupLayer};

} // namespace

TradeHandler::TradeHandler(IAppHandlers& handlers, Weak<ProfileHandler> profile, Weak<FriendHandler> friends,
                           ISoundHandler& sound, Ref<PomletEquipmentHandler> pomletEquipmentHandler,
                           Callback<> openAccount)
    : ItemOfferHandler(handlers, std::move(profile), std::move(friends), sound, std::move(pomletEquipmentHandler),
                       std::move(openAccount))
{}

// Unlike `Close`, this runs no close callback and does not hand back the header or the news bar.
// It only forces the layers away and then unloads the GP shop.
Task<> TradeHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, TradeLayers);
    co_await UnloadGpShop();
}

// Rules shared by the flows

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

// True tells the caller to stop, because the popup's answer now carries the flow on through
// `onSelect`. False means go on, and it also covers a switched-off check, a request without a
// friend and a failed call.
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
    // The popup is not awaited, so the caller gets its answer at once and can end before the
    // player has chosen.
    OpenCheckTradeRequest(std::move(friendName), std::move(onSelect)).Forget();
    co_return true;
}

Task<> TradeHandler::OpenCheckTradeRequest(std::string nickname, Callback<void(bool)> onSelect)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect("",
                       Localize("{0}さんとは既に交換進行中です\n追加でリクエストを送りますか？", OthersText(nickname)),
                       Localize("送る"), Localize("キャンセル"), {this, [onSelect](bool send) {
                                                                      // Runs for either button, so each `onSelect` has to
                                                                      // test `send` itself.
                                                                      if (onSelect)
                                                                          onSelect(send);
                                                                  }});
}

// `isDoneTrade` is passed to `onCloseCallback`. `isTradeRequest` only decides which inventory
// layer is closed: the front one for a request, the middle one otherwise.
Task<> TradeHandler::Close(bool isDoneTrade, bool isTradeRequest)
{
    // Has to be asked before the layers are removed at the end; afterwards neither screen would
    // exist and the answer would always be false.
    GiveBackHeaderAndTelopBar(LayerHandler().Exists(LayerType::Middle, SubLayerType::TradeRequestLayer) ||
                              LayerHandler().Exists(LayerType::Middle, SubLayerType::TradeConfirmLayer));
    // Cleared ahead of the callback and the removal, so whatever runs meanwhile finds no screen to
    // lock, even while the layers are still going.
    tradeRequestLayer = nullptr;
    tradeConfirmLayer = nullptr;
    editTradeItems = nullptr;
    // Works on a copy, because the callback may open another trade, which assigns
    // `onCloseCallback` while the old one is still running.
    if (const auto close = onCloseCallback)
        close(isDoneTrade);
    inventoryHandler->Close(isTradeRequest ? LayerType::Front : LayerType::Middle);
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, TradeLayers);
}

// The request side

void TradeHandler::OpenTradeRequest(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> close,
                                    Callback<> updateList, bool isCheck)
{
    OpenTradeRequestFlow(std::move(initSetting), std::move(close), std::move(updateList), isCheck).Forget();
}

// The checks run from the account, over an open trade with this friend, to worn items in the
// prefill. The settings are requested only after all of them have passed.
Task<> TradeHandler::OpenTradeRequestFlow(TradeDefine::TradeRequestSetting initSetting, Callback<void(bool)> close,
                                          Callback<> updateList, bool isCheck)
{
    updateListFunc = updateList;
    isCheckTrading = isCheck;
    if (!co_await CheckLevelAndTransferId(
            Localize("交換機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします")))
        co_return;
    // Captures copies, since this coroutine has ended by the time a popup is answered. The whole
    // flow then runs again with the same arguments.
    const auto again = [this, initSetting, close, updateList](bool check) {
        OpenTradeRequest(initSetting, close, updateList, check);
    };
    // Agreeing to a further request restarts with the check off, so the question just answered
    // does not come up again.
    if (co_await CheckTrading(initSetting.FriendMycode, initSetting.FriendName, {this, [again](bool send) {
                                                                                     if (send)
                                                                                         again(false);
                                                                                 }}))
        co_return;
    if (WarnOfWornPrefill(initSetting.ItemIdList, {this, [again] { again(true); }}))
        co_return;
    const auto setting = co_await RequestSetting();
    if (!setting)
        co_return;

    // Taken over only now, so a flow stopped by one of the checks above leaves the earlier close
    // callback in place.
    onCloseCallback = close;
    const Ref<ItemInfoList> offer = SetupInitSelectedItemList(initSetting.ItemIdList);
    tradeDataModel.InitializeSettingDatas(*setting, initSetting, std::nullopt);
    // The same list goes to the model here and to the screen's `Setup` below, so both start from
    // one offer.
    tradeDataModel.SetRequestItemList(offer);
    const auto messages = PickupMessages(TradeDefine::TradePickupMessageIdList);
    // The screen needs preset messages to choose from, so without them it is not opened.
    if (messages.empty())
        co_return;
    // Reads the friend's code from the model, so it has to follow `InitializeSettingDatas`. It is
    // awaited so that the wishes are there before the player can open the inventory.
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
    // The editing methods below know the screen only through this interface. Until it is set they
    // change the model and redraw nothing.
    editTradeItems = Weak<IEditTradeItems>(screen);
    SetupHeader().Forget();
    ShowContentsTelopBar().Forget();
    // The request may have been started from the friend list. The list is closed only now, with
    // the request screen already in place.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer)) {
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
        headerState.reset();
    }
}

Task<> TradeHandler::UpdateFriendWishList()
{
    tradeDataModel.FriendWishItemList = co_await RequestWishItems(tradeDataModel.FriendMycode);
}

void TradeHandler::OnTapAddItem(Ref<ItemInfoList> requestItems)
{
    // Collected before the model's list is replaced, so the inventory marks the items that the
    // model held until this tap.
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
    // Cleared once the value has been passed on, so that the next opening of the inventory goes
    // without the first confirmation.
    tradeDataModel.IsFirstShowInventory = false;
}

// The screen is emptied before the model changes and filled again from the result, so it does not
// keep rows for items that were deselected.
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
    // Works on what the removal left. Ids still in the offer are skipped, so an item already
    // raised to 3 pieces is not set back to 1.
    AddItemInfoForRequestItemList(selectedItems);
}

void TradeHandler::AddItemInfoForRequestItemList(const std::vector<std::string>& selectedItems)
{
    for (const std::string& id : selectedItems) {
        const auto row = Master().Item().GetOrDefault(id);
        // Skips ids without a master row and ids already in the offer, which also covers an id
        // that comes twice in the selection.
        if (!row || tradeDataModel.GetItemInfo(row->id()))
            continue;
        // Returns instead of skipping: once the offer is full, no later id can fit either. The
        // order of the selection therefore decides which items get in.
        if (tradeDataModel.IsRequestItemListOverMaxCount())
            return;
        const int usable = CalcItemUsableCount(id);
        // An item of which no piece may go is no part of an offer.
        if (usable < 1)
            continue;
        // A new item starts at one piece, with the usable count as its upper limit: with 5 usable
        // pieces it enters as 1 of 5.
        tradeDataModel.AddRequestItemList(MakeItemInfo(id, 1, usable));
    }
}

void TradeHandler::OnTapIncreaseItem(const Ref<ItemInfo>& itemInfo)
{
    // The row and the total price are redrawn only when the count really went up.
    if (IncreaseItem(itemInfo))
        UpdateItemsAndComission(itemInfo);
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
    // Set only once the friend handler is known to be alive, so the flag is not left on without a
    // list.
    isOpenFriendList = true;
    friends->OpenSelectFriendList(FriendDefine::OpenSelectType::Trade,
                                  {this,
                                   [this](const std::string& mycode) {
                                       if (const auto profiles = profileHandler.Lock())
                                           profiles->OpenProfile(mycode);
                                   }},
                                  {this, [this](const FriendHandler::FriendDetailInfo& info) {
                                       OnSelectFriend(info.Mycode, info.NickName, info.VizirivTumb, true).Forget();
                                   }});
}

// `isCheck` is true for a fresh choice from the friend list and false when the method calls itself
// after the player agreed to a further request.
Task<> TradeHandler::OnSelectFriend(std::string mycode, std::string nickName, std::string thumb, bool isCheck)
{
    isCheckTrading = isCheck;
    if (co_await CheckTrading(mycode, nickName, {this, [this, mycode, nickName, thumb](bool send) {
                                                     if (send)
                                                         OnSelectFriend(mycode, nickName, thumb, false).Forget();
                                                 }}))
        co_return;
    // Comes after the check, so that declining the question keeps the friend chosen before. The
    // thumbnail handed in serves until the profile has loaded, and stays if loading fails.
    tradeDataModel.SetSelectedFriendInfo(mycode, nickName, thumb);
    if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
        if (const auto profile = co_await profiles->LoadProfileData(mycode))
            tradeDataModel.UpdateSelectedFriendThumb(profile->HomThumbUrl());
    co_await UpdateFriendWishList();
    // The values come from the model, not from the parameters, so that the thumbnail from the
    // profile reaches the screen. The lock follows the awaits because the screen may have closed
    // during them.
    if (const Ref<TradeRequestLayer> screen = tradeRequestLayer.Lock())
        screen->SelectFriend(tradeDataModel.FriendMycode, tradeDataModel.FriendNickName, tradeDataModel.FriendThumb);
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
    BringTelopBarFront();
}

// Takes the totals and the grouped items from the model at one moment, so the fees belong to
// exactly these items. The list prices are only carried along for the fee popup; the check uses
// the needed amounts.
std::optional<TradeHandler::Offer> TradeHandler::CheckedOffer(bool isMessageError)
{
    Offer offer{.items = GroupItems(*tradeDataModel.RequestItemList),
                .needGp = tradeDataModel.CalcTotalGpCommission(),
                .listGp = tradeDataModel.CalcTotalOriginalGpCommission(),
                .needVerera = tradeDataModel.CalcTotalVereraCommission(),
                .listVerera = tradeDataModel.CalcTotalOriginalVereraCommission()};
    if (!CheckOffer(offer.needGp, offer.needVerera, offer.items.empty(), tradeDataModel.FriendMycode.empty(),
                    isMessageError))
        return std::nullopt;
    return offer;
}

Task<> TradeHandler::ConfirmFees(Offer offer, std::string msgTextId, std::string msgText, std::string confirm,
                                 std::string question, bool isTradeReply)
{
    const Ref<TradeGpPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<TradeGpPopupLayer>(LayerType::Middle, SubLayerType::TradeGpPopupLayer);
    popup->Setup(confirm, Localize("キャンセル"), question,
                 {this,
                  [this, msgTextId, msgText, items = offer.items, needGp = offer.needGp, needVerera = offer.needVerera,
                   isTradeReply](bool yes) {
                      if (yes)
                          OnTrade(msgTextId, msgText, items, needGp, needVerera, isTradeReply, !isTradeReply).Forget();
                  }},
                 offer.needGp, offer.listGp, offer.needVerera, offer.listVerera);
}

Task<> TradeHandler::OnTapTradeRequest()
{
    const Ref<TradeRequestLayer> screen = tradeRequestLayer.Lock();
    if (!screen)
        co_return;
    // The local checks come first, so an offer that cannot go does not cost a call to the server.
    std::optional<Offer> offer = CheckedOffer(screen->IsMessageError());
    if (!offer)
        co_return;
    std::string msgTextId = screen->GetMessageId();
    std::string msgText = screen->GetMessage();
    if (co_await CheckTrading(tradeDataModel.FriendMycode, tradeDataModel.FriendNickName,
                              {this, [this](bool send) {
                                   if (!send)
                                       return;
                                   // With the check off, the repeated call passes `CheckTrading`
                                   // without asking. It reads the offer and the message from the
                                   // screen anew. Choosing a friend from the list turns the check
                                   // on again.
                                   isCheckTrading = false;
                                   OnTapTradeRequest().Forget();
                               }}))
        co_return;
    co_await ConfirmFees(std::move(*offer), std::move(msgTextId), std::move(msgText), Localize("送る"),
                         Localize("こちらの送料で交換リクエストを送りますか？"), false);
}

// Builds a new list in the same order and replaces only the entry with this id; the other entries
// are carried over as they are. With 7 usable pieces the item becomes 7 of 7.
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
    // The screen is emptied and refilled, since it would otherwise go on showing the entries of
    // the replaced list.
    if (const Ref<IEditTradeItems> screen = editTradeItems.Lock()) {
        screen->ClearRequestItems();
        screen->UpdateRequestItems(list);
    }
}

WishlistOpener TradeHandler::ForWishlist(Ref<TradeHandler> trade)
{
    // The lambda keeps only a plain pointer to the handler, while the `Ref` itself is handed to
    // the opener beside it. The final `true` makes a request from a wish list check for an open
    // trade first.
    return {trade, [handler = trade.Get()](const std::string& mycode, const std::string& name, const std::string& thumb,
                                           std::vector<std::pair<std::string, int>> items, Callback<void(bool)> onClose,
                                           Callback<> updateList) {
                handler->OpenTradeRequest(TradeDefine::TradeRequestSetting(mycode, name, thumb, std::move(items)),
                                          std::move(onClose), std::move(updateList), true);
            }};
}

} // namespace Verant::Pomlet
