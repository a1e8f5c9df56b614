/*
 * Runs the gift box screen: it opens the list layer, answers the layer's callbacks, calls the gift
 * and trade services and keeps their answers. The three gift tabs are served from caches with a
 * stale flag each, so whatever may change a tab sets its flag and the next OnRequestList asks the
 * server; the trade tabs are loaded from their first page at each request. Opening gifts, singly
 * or in bulk, is guarded by one flag and brings the user model up to date before the popups show
 * what came. The layer, the header and the news bar are locked at each use, because the player may
 * leave while a call is under way.
 */
#include "app/giftbox/GiftboxHandler.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gacha/RevivalPopupLayers.h"
#include "app/giftbox/GiftboxBulkPopup.h"
#include "app/giftbox/GiftboxItemDetailPopup.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/giftbox/GiftboxText.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/storage/IndividualPopupLayer.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/ScopeGuard.h"
#include "giftbox/giftbox.client.h"
#include "trade/trade.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The trades of one page of a trade list.
constexpr int TradePageSize = 50;

} // namespace

// The openers lead to screens outside the gift box. Each may be empty and is tested before use, in
// OnSendPresentBack's case by its caller; an empty one turns its action off.
GiftboxHandler::GiftboxHandler(IAppHandlers& handlers, ISoundHandler& soundHandler, Weak<ProfileHandler> profileHandler,
                               OpenPresent openPresent, OpenTradeRequest openTradeRequest,
                               OpenTradeConfirm openTradeConfirm, Callback<void(const std::string&)> onScheme,
                               OpenSpecialStorage openSpecialStorage)
    : AbstractHandler(handlers),
      soundHandler(soundHandler),
      profileHandler(std::move(profileHandler)),
      openPresent(std::move(openPresent)),
      onScheme(std::move(onScheme)),
      openSpecialStorage(std::move(openSpecialStorage)),
      openTradeRequest(std::move(openTradeRequest)),
      openTradeConfirm(std::move(openTradeConfirm))
{}

void GiftboxHandler::OpenGiftboxList()
{
    OpenGiftboxListFlow(std::nullopt).Forget();
}

// The request tab is chosen when only the sender's side is new. Both new, neither new, or only the
// receiver's side new all lead to the received tab.
void GiftboxHandler::OpenGiftboxListDirectTrade(bool isNewReceiver, bool isNewSender)
{
    OpenGiftboxListFlow(!isNewReceiver && isNewSender ? GiftboxCategory::TRADE_REQUEST : GiftboxCategory::TRADE_RECEIVE)
        .Forget();
}

Task<> GiftboxHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::GiftboxList});
}

void GiftboxHandler::InitListData()
{
    giftboxes = {};
    histories = {};
    // The sent presents are kept to show at once, but asked for again.
    sendHistories.stale = true;
    tradeListReply = nullptr;
    tradeRequestList.clear();
    tradeReceiveList.clear();
    tradeLogList.clear();
    // These two say which trade lists were asked for during this visit. CheckNoticeTrade reads
    // them on closing, so they must start anew with the lists.
    isReceiveTradeRequest = false;
    isReceiveTradeReceive = false;
}

// Every category but RECEIVED and SEND falls to the box's own cache. The trade tabs must not come
// here; they keep their lists in TradeCacheOf, and OnRequestList branches off for them first.
GiftboxHandler::TabCache& GiftboxHandler::CacheOf(GiftboxCategory category)
{
    switch (category) {
    case GiftboxCategory::RECEIVED:
        return histories;
    case GiftboxCategory::SEND:
        return sendHistories;
    default:
        return giftboxes;
    }
}

Task<> GiftboxHandler::OpenGiftboxListFlow(std::optional<GiftboxCategory> tradeTab)
{
    TradeHandler::CreatePush(LayerHandler());
    InitListData();
    const Ref<GiftboxListLayer> layer =
        co_await LayerHandler().AddLayerAsync<GiftboxListLayer>(LayerType::Middle, SubLayerType::GiftboxList);
    // Stored before Setup, because the callbacks given there find the layer through this member.
    // Without it an answer would fill its cache and be shown nowhere.
    giftboxLayer = layer;
    layer->OnCloseAction({this, [this] { OnClose(); }});
    layer->Setup({
        .onRequestList = {this, [this](GiftboxCategory category) { OnRequestList(category).Forget(); }},
        .onOpenBox = {this, [this](const GiftboxData& gift) { OnOpenBox(gift).Forget(); }},
        .onTapBox = {this, [this](GiftboxCategory, const GiftboxData& gift) { OnTapBox(gift).Forget(); }},
        .onOpenSendPresent = {this, [this] { OnOpenSendPresent(); }},
        .showUpperLimit = {this, [this] { ShowUpperLimit().Forget(); }},
        .onOpenProfile = {this, [this](const GiftboxData& gift) { OpenGiftboxProfile(gift); }},
        .onBulkReceive = {this, [this] { OnBulkReceive().Forget(); }},
        .onOpenTradeRequest = {this, [this](GiftboxCategory category) { OnOpenTradeRequest(category); }},
        .openTradeConfirmation = {this, [this](const ClientTradeData& trade) { OpenTradeConfirmation(trade); }},
        .openTradeProfile = {this, [this](const ClientTradeData& trade) { OpenTradeProfile(trade); }},
        .onMoreTradeList = {this, [this](GiftboxCategory category,
                                         int offset) { OnMoreTradeList(category, offset).Forget(); }},
    });
    // Without a trade this changes no list and just fetches the marks for new trades on the three
    // trade tabs.
    TradeBadgeUpdate(nullptr);
    if (tradeTab)
        layer->SelectTab(*tradeTab);
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
    co_await SetupContentsHeader();
}

Task<> GiftboxHandler::OnRequestList(GiftboxCategory category)
{
    // Relies on the order of the enum: the trade categories stand from TRADE_REQUEST on, after the
    // gift ones. OnMoreTradeList and RefreshTradeTab compare the same way.
    if (category >= GiftboxCategory::TRADE_REQUEST) {
        co_await LoadTradeTab(category);
        co_return;
    }
    // A trade whose time ran out went back to its owners: its items may be in the histories now.
    const auto expired = [](const std::vector<::trade::TradeData>& trades) {
        // The current time is turned into server time to match expire_time. A trade that expires
        // at this very moment counts as expired.
        const std::int64_t now = TimeUtility::UtcDateTimeToServerTime(TimeUtility::CurrentUtc());
        return std::ranges::any_of(trades, [&](const ::trade::TradeData& trade) { return trade.expire_time() <= now; });
    };
    const bool requestExpired = expired(tradeRequestList);
    const bool receiveExpired = expired(tradeReceiveList);
    if (requestExpired || receiveExpired) {
        // When both lists hold an expired trade, the request list is read again now and the
        // received one is left for a later call.
        const GiftboxCategory tab = requestExpired ? GiftboxCategory::TRADE_REQUEST : GiftboxCategory::TRADE_RECEIVE;
        tradeListReply = co_await RequestTradeList(tab, 0);
        // Cleared even when the call failed. Otherwise the expired trade would stay in the list
        // and set off this reload again at the next request for a gift tab.
        TradeCacheOf(tab).clear();
        if (tradeListReply)
            TradeCacheOf(tab).assign(tradeListReply->trade_list().begin(), tradeListReply->trade_list().end());
        TradeBadgeUpdate(nullptr);
        histories.stale = true;
        sendHistories.stale = true;
    }
    // The reference stays good across the awaits below, since the caches are members of the
    // handler and not local copies.
    TabCache& cache = CacheOf(category);
    if (!cache.stale) {
        ShowCache(category);
        co_return;
    }
    // Emptied before the call, so that another tab's rows don't stand under this one while the
    // answer is awaited.
    if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock())
        layer->ClearGiftList();
    const auto reply = co_await RequestList(category);
    // After a failed call the flag stays set and the rows are dropped: the tab shows empty, and
    // the next visit asks the server again.
    if (reply) {
        cache.stale = false;
        cache.gifts.assign(reply->giftboxes().begin(), reply->giftboxes().end());
    } else {
        cache.gifts.clear();
    }
    ShowCache(category);
    if (category != GiftboxCategory::GET)
        co_return;
    if (reply && !cache.gifts.empty())
        co_await UserModel().Operator().RemoveNoticeKeys(
            {NoticeType::GiftUseDeadline, NoticeType::GiftReceiptDeadline});
    else
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::Giftbox);
}

void GiftboxHandler::ShowCache(GiftboxCategory category)
{
    // A late answer for a tab that the player has left only fills its cache.
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (layer && layer->CurrentCategory() == category)
        layer->UpdateGiftbox(CacheOf(category).gifts, category, Master().Item(), &Master().Pomlet());
}

// Null stands both for a failed call and for a category that isn't a gift tab. The three calls
// share one reply type, so the caller reads every list the same way.
Task<Ref<const ::giftbox::GiftboxListReply>> GiftboxHandler::RequestList(GiftboxCategory category)
{
    if (category != GiftboxCategory::GET && category != GiftboxCategory::RECEIVED && category != GiftboxCategory::SEND)
        co_return nullptr;
    const auto result = co_await Network().AsyncUnaryCallTask([category](CallInvoker& invoker) {
        ::giftbox::GiftboxClient client(invoker);
        return category == GiftboxCategory::GET        ? client.List({})
               : category == GiftboxCategory::RECEIVED ? client.History({})
                                                       : client.PresentHistory({});
    });
    co_return result.Error ? nullptr : result.Result;
}

// Opens one gift, or hands it to the screen that its item type needs. The gift is taken by value
// because the coroutine runs on after the caller's reference may have gone; this copy also keeps
// `row` alive.
Task<> GiftboxHandler::OnOpenBox(GiftboxData gift)
{
    // Taps are dropped while an Open or BulkOpen call is under way, so the same gift isn't sent
    // twice.
    if (isOpening)
        co_return;
    // Null for a gift without an item row, such as a creature. Each type test below therefore
    // checks the row first, and such a gift goes straight to the Open call.
    const ::master::ClientItemMst* row = gift.itemMst.Get();
    if (row && (row->type() == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE ||
                row->type() == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE_LIGHT)) {
        if (openSpecialStorage)
            openSpecialStorage(gift.info->key(), row->id(), row->type(),
                               {this, [this] {
                                    // The flags have to be set before the request: with a fresh
                                    // cache, OnRequestList would show the old rows again and not
                                    // ask the server.
                                    giftboxes.stale = true;
                                    histories.stale = true;
                                    OnRequestList(GiftboxCategory::GET).Forget();
                                }});
        // Returns also when there is no opener, so a cage gift never reaches the ordinary Open
        // call below.
        co_return;
    }
    if (row && row->type() == ::item_type_enum::FUNCTION_REVIVAL_GACHA_TICKET) {
        // The shop chooses the theme the ticket brings back, and the ticket leaves the box there.
        const Ref<GachaRevivalPopupLayer> popup =
            co_await GachaRevivalPopupLayer::OpenLayerAsync(Ref<ILayerHandler>(&LayerHandler()));
        // The key and the id are copied into the callback, which runs after this coroutine has
        // ended. A key of "a1" and an id of "t9" give "jump/Shop/gift_key=a1,item_id=t9".
        popup->Setup({this, [this, key = gift.info->key(), id = row->id()] {
                          if (onScheme)
                              onScheme("jump/Shop/gift_key=" + key + ",item_id=" + id);
                      }});
        co_return;
    }
    if (row && row->type() == ::item_type_enum::FUNCTION_CONNECT_CARD) {
        // Passed on to the notice when the card has expired and to the chat opener when the player
        // says yes. A no leaves the box and its caches as they are.
        const Callback<> refresh{this, [this] {
                                     giftboxes.stale = true;
                                     histories.stale = true;
                                     OnRequestList(GiftboxCategory::GET).Forget();
                                 }};
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        // An expiry of 0 means that the card has no time limit. Without the first test every such
        // card would count as expired.
        if (gift.info->expire_time() > 0 && gift.info->expire_time() < TimeUtility::GetCurrentUnixTimestampMillis()) {
            popup->SetupNotifyOnly(Localize("このアイテムの使用期限は既に過ぎています"), refresh, false);
            co_return;
        }
        // zezジャ's call takes the card; the box is read again once it is over.
        popup->SetupSelect(Localize("コネクトカードを使って\nzezジャと通心チャットを\n開始しますか？"),
                           {this, [this, key = gift.info->key(), refresh](bool yes) {
                                // openConnectCard isn't among the constructor's openers and may be
                                // unset; a yes then does nothing.
                                if (yes && openConnectCard)
                                    openConnectCard(key, refresh);
                            }});
        co_return;
    }
    Hold opening({this, [this] { isOpening = false; }});
    // Set just for the ordinary path: the branches above return to the player with a popup or
    // another screen and leave the flag alone.
    isOpening = true;
    // The header's counts wait while the gift is opened, and fly in once it has been, whichever way this ends.
    const Ref<GlobalHeader> paused = header.Lock();
    if (paused)
        paused->Pause();
    // The guard keeps the very header that was paused, so Pause and Resume stay a pair even if
    // SetupContentsHeader replaces the member meanwhile.
    const ScopeGuard resume([paused] {
        if (paused)
            paused->Resume();
    });
    ::giftbox::GiftboxOpenRequest request;
    request.set_key(gift.info->key());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::giftbox::GiftboxClient(invoker).Open(request); });
    // The flag covers the server call alone. It is released as soon as the answer is in, so
    // reloads and popups further down don't hold up the next gift.
    opening.Release();
    // Whatever the answer, the box is asked again: a gift that another device took is gone from it too.
    giftboxes.stale = true;
    if (result.Error) {
        // An answer lost after the server acted leaves the gift taken: the belongings are read again to show it.
        co_await ReloadHoldings();
        OnRequestList(GiftboxCategory::GET).Forget();
        co_return;
    }
    // Done on success alone: the opened gift now belongs among the received ones.
    histories.stale = true;
    // A creature comes as an id of its own and not as an item, so TakeIn is passed over. The box
    // is asked again without waiting, behind the welcome popup.
    if (!result.Result->pomlet_id().empty()) {
        OnRequestList(GiftboxCategory::GET).Forget();
        co_await ShowCreatureReceived(result.Result->pomlet_id());
        co_return;
    }
    // No return here: the item also takes the ordinary path below and is shown like any other.
    if (row && row->type() == ::item_type_enum::FUNCTION_WISHLIST_UPPER_LIMIT)
        UserModel().Operator().SetWishlistMaxCountDirty();
    // When the master has no spell for the item, nothing is added or announced, but the box is
    // still read again.
    if (row && row->type() == ::item_type_enum::ZODOVODI_ACQUISITION) {
        // A trick is learnt, not held: the server taught its spell, and the player sees it arrive.
        if (const std::string spell = Master().ZodOvodiItem().GetOrDefault(result.Result->item_id()); !spell.empty()) {
            UserModel().Operator().AddZodOvodi(spell);
            if (onTrickLearnt)
                onTrickLearnt(spell);
        }
        OnRequestList(GiftboxCategory::GET).Forget();
        co_return;
    }
    // The gift's own item is taken in only when no substitutes came; with substitutes the method
    // returns before the TakeIn below. An answer without an item id leaves the list empty, and
    // ShowReceived then goes straight to its finishing callback.
    std::vector<std::pair<std::string, int>> items;
    if (!result.Result->item_id().empty())
        items.emplace_back(result.Result->item_id(), result.Result->qty());
    std::vector<std::pair<std::string, int>> substitutes;
    for (const ::common::ItemWithQty& item : result.Result->substitute_items())
        substitutes.emplace_back(item.item_id(), item.qty());
    if (!substitutes.empty()) {
        // The server gave other items in place of the gift: it says why, and once that is read each item is shown
        // and joins the belongings as its turn comes.
        OnRequestList(GiftboxCategory::GET).Forget();
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(result.Result->reason_text(),
                               {this, [this, substitutes] { ShowReceived(substitutes, {}, TakeEach::Yes).Forget(); }});
        co_return;
    }
    // The server has handed the items over: the model follows at once, the popups after.
    co_await TakeIn(items);
    OnRequestList(GiftboxCategory::GET).Forget();
    co_await ShowReceived(std::move(items),
                          {this, [this] {
                               // An empty list proves nothing while the cache is stale, as after a
                               // failed reload, which clears the rows and keeps the flag. After
                               // the last gift, a reload that succeeds leaves no rows and a fresh
                               // cache, and the notice is shown.
                               if (giftboxes.gifts.empty() && !giftboxes.stale)
                                   ShowNotice(Localize("すべてのプレゼントを受け取りました")).Forget();
                           }});
}

// Brings the user model in line with what was received. Belongings are added from the list itself,
// while for currency the balance is read from the server, once however many currencies there are:
// one currency and two other items make one upsert of two and one balance call.
Task<> GiftboxHandler::TakeIn(std::vector<std::pair<std::string, int>> items)
{
    bool balance = false;
    std::vector<std::pair<std::string, int>> belongings;
    for (const auto& [id, qty] : items) {
        if (Master().Item().GetCategory(id) == ::item_enum::currency)
            balance = true;
        else
            belongings.emplace_back(id, qty);
    }
    if (!belongings.empty())
        UserModel().Operator().UpsertItems(belongings, IslandNotice::Yes);
    if (balance)
        co_await UserModel().Operator().LoadBalanceTask();
}

// For cases where the handler can't tell item by item what changed: an opening whose answer was an
// error, and trades that ended without the player. Both the items and the balance are read anew.
Task<> GiftboxHandler::ReloadHoldings()
{
    co_await UserModel().Operator().ForceLoadUserItemAsync();
    co_await UserModel().Operator().LoadBalanceTask();
}

// Shows the items one after another. Each popup's callback calls this again with the rest: {A, B}
// shows A, then {B} shows B, then the empty list calls onFinish. An empty onFinish is allowed.
Task<> GiftboxHandler::ShowReceived(std::vector<std::pair<std::string, int>> items, Callback<> onFinish,
                                    TakeEach takeEach)
{
    if (items.empty()) {
        if (onFinish)
            onFinish();
        co_return;
    }
    // Copied, not bound by reference, because the erase below would leave a reference to the first
    // element pointing at something else.
    const auto [id, qty] = items.front();
    items.erase(items.begin());
    // Taken in before the master row is looked up, so an item that can't be shown still joins the
    // belongings.
    if (takeEach == TakeEach::Yes)
        co_await TakeIn({{id, qty}});
    // An item that this game's masters do not know yet has nothing to show: the next one follows at once.
    const Ref<const ::master::ClientItemMst> row = Master().Item().GetOrDefault(id);
    if (!row) {
        co_await ShowReceived(std::move(items), std::move(onFinish), takeEach);
        co_return;
    }
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    popup->Setup(Localize("受け取りました"), {}, UserItemData{row, qty, false}, &soundHandler,
                 {this, [this, items, onFinish, takeEach] { ShowReceived(items, onFinish, takeEach).Forget(); }});
}

Task<> GiftboxHandler::ShowCreatureReceived(std::string pomletId)
{
    const Ref<ReceivePomletPopupLayer> popup = co_await LayerHandler().AddLayerAsync<ReceivePomletPopupLayer>(
        LayerType::Front, SubLayerType::ReceivePomletPopupLayer);
    // The popup keeps the callback below; a strong reference in it would make the popup hold
    // itself alive.
    const Weak<ReceivePomletPopupLayer> shown = popup;
    popup->Setup(Master().Pomlet().GetOrDefault(pomletId),
                 {this,
                  [this, shown] {
                      // Without an opener for the storage, the callback just closes the popup.
                      if (openStorage)
                          openStorage();
                      if (const Ref<ReceivePomletPopupLayer> welcome = shown.Lock())
                          welcome->Close();
                  }},
                 true);
    soundHandler.PlaySystemSe(SeType::ItemGetSuperRare);
}

Task<> GiftboxHandler::OnTapBox(GiftboxData gift)
{
    const Ref<GiftboxItemDetailPopup> popup = co_await LayerHandler().AddLayerAsync<GiftboxItemDetailPopup>(
        LayerType::Middle, SubLayerType::GiftboxItemDetail);
    const ::giftbox::GiftboxItem& info = *gift.info;
    // A present taken from a friend can be answered with one of the player's own; not one from a giver given by the
    // code alone, as one who has since blocked the player is, whom the present would go to unnamed.
    const bool sendBack = gift.category == GiftboxCategory::RECEIVED && info.is_user_present() &&
                          !info.mycode().empty() && !info.nickname().empty() && openPresent;
    // A translation can arrive after the player has closed the popup, so TranslateGift gets a weak
    // reference and drops the text in that case.
    const Weak<GiftboxItemDetailPopup> shown = popup;
    popup->Setup(
        gift.category, gift.itemMst.Get(), info,
        {
            .onTapOk = {this, [this, gift] { OnGiftboxItemDetailPopupConfirm(gift); }},
            .onProfile = {this, [this, gift] { OpenGiftboxProfile(gift); }},
            .onTranslation = {this, [this, gift,
                                     shown](const std::string& text) { TranslateGift(gift, text, shown).Forget(); }},
        },
        sendBack ? Localize("お返しを贈る") : std::string());
    // A gift without an item row may be a creature, whose species is then looked up under the same
    // id. If that finds nothing either, the popup stays as Setup left it.
    if (!gift.itemMst)
        if (const auto species = Master().Pomlet().GetOrDefault(info.item_id()))
            popup->ShowSpecies(*species);
}

// The popup's one confirm button has two meanings: it opens a gift that is still in the box and
// answers one already received. For a sent present it does nothing. The test of openPresent here
// is what lets OnSendPresentBack call it unchecked.
void GiftboxHandler::OnGiftboxItemDetailPopupConfirm(const GiftboxData& gift)
{
    if (gift.category == GiftboxCategory::GET)
        OnOpenBox(gift).Forget();
    else if (gift.category == GiftboxCategory::RECEIVED && !gift.info->mycode().empty() &&
             !gift.info->nickname().empty() && openPresent)
        OnSendPresentBack(gift);
}

// The two flags passed on tell which list the gift stands in; both are false for one still in the
// box. If no translation comes back, the popup keeps its text.
Task<> GiftboxHandler::TranslateGift(GiftboxData gift, std::string text, Weak<GiftboxItemDetailPopup> popup)
{
    const std::optional<std::string> translated = co_await LocalizeManager::Instance().SendGiftboxTranslateRequest(
        Network(), std::move(text), gift.info->key(), gift.category == GiftboxCategory::RECEIVED,
        gift.category == GiftboxCategory::SEND);
    if (const Ref<GiftboxItemDetailPopup> shown = popup.Lock(); shown && translated)
        shown->SetTranslationText(true, *translated);
}

Task<> GiftboxHandler::OnBulkReceive()
{
    // The flag is shared with OnOpenBox, so a single opening and a bulk one can't run at the same
    // time.
    if (isOpening)
        co_return;
    Hold opening({this, [this] { isOpening = false; }});
    isOpening = true;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::giftbox::GiftboxClient(invoker).BulkOpen({}); });
    opening.Release();
    // Set at once, so that a failed call leads to a fresh request, as does a visit to the tab
    // while the items are still being taken in. It is cleared further down, when the answer's own
    // list is stored.
    giftboxes.stale = true;
    if (result.Error) {
        co_await ReloadHoldings();
        OnRequestList(GiftboxCategory::GET).Forget();
        co_return;
    }
    // Refers into `result`, which the coroutine keeps until its end, so it stays good across the
    // awaits below.
    const ::giftbox::GiftboxBulkOpenReply& reply = *result.Result;
    std::vector<std::pair<std::string, int>> items;
    for (const ::common::ItemWithQty& item : reply.received_items()) {
        items.emplace_back(item.item_id(), item.qty());
        // A wish list's larger limit is read again when it is next asked for.
        if (const auto row = Master().Item().GetOrDefault(item.item_id());
            row && row->type() == ::item_type_enum::FUNCTION_WISHLIST_UPPER_LIMIT)
            UserModel().Operator().SetWishlistMaxCountDirty();
    }
    // With nothing received, no gift has moved and the received list can stay as it is.
    if (!items.empty())
        histories.stale = true;
    co_await TakeIn(items);
    // What the box holds now comes with the answer: absent means it is empty.
    giftboxes.stale = false;
    giftboxes.gifts.clear();
    if (reply.has_updated_giftbox())
        giftboxes.gifts.assign(reply.updated_giftbox().giftboxes().begin(), reply.updated_giftbox().giftboxes().end());
    // An empty box is marked no more, also when its gifts ran out before they could be taken.
    if (giftboxes.gifts.empty())
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::Giftbox);
    if (items.empty()) {
        // Shown here because no bulk popup follows. In the other case the list waits for
        // OnCloseBulkPopup.
        ShowCache(GiftboxCategory::GET);
        // The game's own notice, over the header as well.
        co_await ShowNotice(Localize("まとめて受け取れるプレゼントがありません"), LayerType::System);
        co_return;
    }
    // The player has left the box meanwhile: what came is in the belongings, and nothing more is shown.
    if (!giftboxLayer.Lock())
        co_return;
    const Ref<GiftboxBulkPopup> popup =
        co_await LayerHandler().AddLayerAsync<GiftboxBulkPopup>(LayerType::Middle, SubLayerType::GiftboxBulkPopup);
    // The rows get no tap callback, which the popup allows for; closing it is what brings up the
    // new list.
    popup->Setup({}, {this, [this] { OnCloseBulkPopup(); }});
    // Counts the entries of the answer and not their quantities: one item of 5 and another of 3
    // make a 2 in the title.
    popup->UpdateTitle(reply.exists_excluded() ? Localize("一部を除いた{0}件のプレゼントを受け取りました", items.size())
                                               : Localize("{0}件のプレゼントを受け取りました", items.size()));
    popup->UpdateList(GetGiftBulkList(reply));
}

// Keeps a row for an item that the master doesn't know, with a null master row and its id
// alongside. ShowReceived, by contrast, passes over such an item.
ItemCountRows GiftboxHandler::GetGiftBulkList(const ::giftbox::GiftboxBulkOpenReply& reply) const
{
    ItemCountRows rows;
    for (const ::common::ItemWithQty& item : reply.received_items())
        rows.push_back({Master().Item().GetOrDefault(item.item_id()), item.qty(), item.qty(), item.item_id()});
    return rows;
}

void GiftboxHandler::OnCloseBulkPopup()
{
    // The box showed what it held before until the player has seen what came.
    if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
        layer && layer->CurrentCategory() == GiftboxCategory::GET) {
        layer->ClearGiftList();
        ShowCache(GiftboxCategory::GET);
    }
}

Task<> GiftboxHandler::ShowNotice(std::string body, LayerType layer)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(layer);
    popup->SetupClose(body, {});
}

Task<> GiftboxHandler::ShowUpperLimit()
{
    co_await ShowNotice(Localize("プレゼントボックスが一杯です。\n受け取りボタンから受け取ってください。"));
}

void GiftboxHandler::OnOpenSendPresent()
{
    if (!openPresent)
        return;
    // Opened without an addressee. The sent list becomes stale only if a present went out, while
    // the header is set up again either way, so that it stands in front of the box once more.
    openPresent({}, {}, {}, {this, [this](bool sent) {
                                 if (sent)
                                     sendHistories.stale = true;
                                 SetupContentsHeader().Forget();
                             }});
}

// Needs a set openPresent and a giver with a code and a name; OnGiftboxItemDetailPopupConfirm
// checks all three.
void GiftboxHandler::OnSendPresentBack(const GiftboxData& gift)
{
    openPresent(gift.info->mycode(), gift.info->nickname(), gift.info->thumb_url1(),
                {this, [this](bool sent) {
                     if (sent)
                         sendHistories.stale = true;
                     SetupContentsHeader().Forget();
                 }});
}

void GiftboxHandler::OpenGiftboxProfile(const GiftboxData& gift)
{
    if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
        profiles->OpenProfile(gift.info->mycode(), false, false, {this, [this] { SetupContentsHeader().Forget(); }},
                              {});
}

// Runs when the box opens and again whenever a screen opened from it reports back. With the layer
// already gone, the header is shown but not moved.
Task<> GiftboxHandler::SetupContentsHeader()
{
    const Ref<GlobalHeader> shown = co_await LayerHandler().GetContentsHeaderAsync();
    // Kept for OnOpenBox, which pauses it during a call, and for OnClose, which closes it.
    header = shown;
    shown->ShowCurrenciesOnly();
    shown->ShowHeader(true, true);
    if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock())
        shown->MoveFrontOfTargetLayer(*layer);
}

void GiftboxHandler::OnClose()
{
    // Runs on after the layer has gone; it needs just the handler's own lists and flags.
    CheckNoticeTrade().Forget();
    // The news bar goes back to the news it showed before the box, or goes when it showed none.
    if (const Ref<GlobalTelopBar> bar = telopBar.Lock(); bar && !bar->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    if (const Ref<GlobalHeader> shown = header.Lock())
        shown->Close(CloseMode::Force);
}

// The trade tabs

Task<Ref<const ::trade::TradeListReply>> GiftboxHandler::RequestTradeList(GiftboxCategory category, int offset)
{
    ::trade::TradeListRequest request;
    // The two flags together pick the list: the log is completed and not sender, the request tab
    // is sender and not completed, and the received tab is neither.
    request.set_is_completed(category == GiftboxCategory::TRADE_LOG);
    request.set_is_sender(category == GiftboxCategory::TRADE_REQUEST);
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(TradePageSize);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).TradeList(request); });
    if (result.Error)
        co_return nullptr;
    // Done for every page that arrives, whichever tab asked for it, because ended trades can come
    // with any of them.
    TradeListCheckCancel(result.Result.Get());
    co_return result.Result;
}

// Leaves the cached trade lists alone. The holdings are read again for any ended trade, including
// one that raised no toast for want of a partner's name.
void GiftboxHandler::TradeListCheckCancel(const ::trade::TradeListReply* reply)
{
    if (!reply)
        return;
    // The server tells of an ended trade once: its word waits for a call that holds the connecting mark. A partner
    // given by the code alone, as one who blocks the player is, has no name to tell it by, and so no word, as an entry
    // without a partner has none.
    for (const ::trade::TradeData& trade : reply->canceled_list())
        if (trade.has_user_info() && trade.user_info().has_hom())
            LayerHandler().AddNewsToast(ToastType::Trade, Localize("{0}さんとの交換は既に終了しています",
                                                                   OthersText(trade.user_info().hom().name())));
    // What a trade that ended without the player held back is theirs again on the server: the belongings follow,
    // once the toasts are on their way, which the connecting mark would hold back.
    if (reply->canceled_list_size() > 0)
        ReloadHoldings().Forget();
}

// Gives the list itself, so callers change the cache through it. Anything other than the request
// and received tabs gets the log, so it is meant for trade categories.
std::vector<::trade::TradeData>& GiftboxHandler::TradeCacheOf(GiftboxCategory category)
{
    return category == GiftboxCategory::TRADE_REQUEST   ? tradeRequestList
           : category == GiftboxCategory::TRADE_RECEIVE ? tradeReceiveList
                                                        : tradeLogList;
}

// Loads a trade tab's first page and replaces what was cached. A failed call leaves the tab empty
// with a total of 0, and a late answer for a tab that the player has left fills its cache without
// being shown.
Task<> GiftboxHandler::LoadTradeTab(GiftboxCategory category)
{
    if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock())
        layer->ClearGiftList();
    tradeListReply = co_await RequestTradeList(category, 0);
    const Ref<const ::trade::TradeListReply> reply = tradeListReply;
    std::vector<::trade::TradeData>& cache = TradeCacheOf(category);
    cache.clear();
    if (reply) {
        TradeBadgeUpdate(nullptr);
        cache.assign(reply->trade_list().begin(), reply->trade_list().end());
    }
    if (category == GiftboxCategory::TRADE_REQUEST)
        isReceiveTradeRequest = true;
    else if (category == GiftboxCategory::TRADE_RECEIVE)
        isReceiveTradeReceive = true;
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (layer && layer->CurrentCategory() == category)
        layer->UpdateTrade(cache, reply ? reply->total_cnt() : 0, category);
}

Task<> GiftboxHandler::OnMoreTradeList(GiftboxCategory category, int offset)
{
    if (category < GiftboxCategory::TRADE_REQUEST)
        co_return;
    tradeListReply = co_await RequestTradeList(category, offset);
    const Ref<const ::trade::TradeListReply> reply = tradeListReply;
    if (!reply) {
        // The trades listed stay, and the page that failed can be asked for again.
        if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock(); layer && layer->CurrentCategory() == category)
            layer->TradeReloaded();
        co_return;
    }
    std::vector<::trade::TradeData>& cache = TradeCacheOf(category);
    // The new page goes behind the trades already listed, and the layer is handed the whole list
    // again with the total from this latest answer.
    cache.insert(cache.end(), reply->trade_list().begin(), reply->trade_list().end());
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (layer && layer->CurrentCategory() == category)
        layer->UpdateTrade(cache, reply->total_cnt(), category);
}

// Fetches the tabs' marks for new trades and, when given a trade, first puts its current state
// into the list by its id. That happens only while the trade's own tab is showing.
void GiftboxHandler::TradeBadgeUpdate(const ClientTradeData* trade)
{
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (!layer)
        return;
    // A trade seen again shows as the trade screen left it.
    if (trade && trade->Info && layer->CurrentCategory() == trade->Category) {
        auto& cache = TradeCacheOf(trade->Category);
        for (::trade::TradeData& listed : cache)
            if (listed.trade_id() == trade->Info->trade_id())
                listed = *trade->Info;
        // Without a reply to take the total from, the number of trades listed stands in for it.
        layer->UpdateTrade(cache, tradeListReply ? tradeListReply->total_cnt() : static_cast<int>(cache.size()),
                           trade->Category);
    }
    TradeBadgeUpdateFlow().Forget();
}

// Does nothing on a gift tab or with the box closed. On a trade tab it goes back to the first
// page, dropping further pages loaded before.
void GiftboxHandler::RefreshTradeTab()
{
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (!layer || layer->CurrentCategory() < GiftboxCategory::TRADE_REQUEST)
        return;
    LoadTradeTab(layer->CurrentCategory()).Forget();
}

Task<> GiftboxHandler::TradeBadgeUpdateFlow()
{
    const auto reply = co_await TradeHandler::FetchNewBadgeListTask(Ref<INetworkHandler>(&Network()));
    const Ref<GiftboxListLayer> layer = giftboxLayer.Lock();
    if (!reply || !layer)
        co_return;
    // The reply says what has been looked at, so each mark is its opposite. Without a reply the
    // marks stay as they are.
    layer->UpdateTradeNewBadge(GiftboxCategory::TRADE_REQUEST, !reply->is_sender_browsed());
    layer->UpdateTradeNewBadge(GiftboxCategory::TRADE_RECEIVE, !reply->is_receiver_browsed());
    layer->UpdateTradeNewBadge(GiftboxCategory::TRADE_LOG, !reply->is_log_browsed());
}

Task<> GiftboxHandler::CheckNoticeTrade()
{
    // When neither list was asked for in this visit, their being empty says nothing about the
    // player's trades, so the notice stays.
    if (!isReceiveTradeRequest && !isReceiveTradeReceive)
        co_return;
    // The notice may go only when both lists are known, so the one not yet visited is fetched
    // first: after a visit to the request tab alone, that is the received list. If that call
    // fails, the notice stays.
    if (isReceiveTradeRequest != isReceiveTradeReceive) {
        const GiftboxCategory other =
            isReceiveTradeRequest ? GiftboxCategory::TRADE_RECEIVE : GiftboxCategory::TRADE_REQUEST;
        const auto reply = co_await RequestTradeList(other, 0);
        if (!reply)
            co_return;
        tradeListReply = reply;
        TradeCacheOf(other).assign(reply->trade_list().begin(), reply->trade_list().end());
        (other == GiftboxCategory::TRADE_REQUEST ? isReceiveTradeRequest : isReceiveTradeReceive) = true;
    }
    if (tradeRequestList.empty() && tradeReceiveList.empty())
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::Trade);
}

void GiftboxHandler::OpenTradeConfirmation(const ClientTradeData& trade)
{
    if (!openTradeConfirm)
        return;
    // Copied out because the callbacks run long after this call, when the caller's trade may be
    // gone.
    const GiftboxCategory category = trade.Category;
    openTradeConfirm(trade,
                     {this,
                      [this] {
                          giftboxes.stale = histories.stale = sendHistories.stale = true;
                          // The tab is changed before the request, since ShowCache passes over an
                          // answer for a tab that isn't current.
                          if (const Ref<GiftboxListLayer> layer = giftboxLayer.Lock())
                              layer->SelectTab(GiftboxCategory::GET);
                          OnRequestList(GiftboxCategory::GET).Forget();
                      }},
                     {this, [this, category](bool changed) {
                          if (changed) {
                              // A trade tab is loaded anew whatever these flags say. They are for
                              // the gift tabs, which would otherwise go on showing their lists
                              // from before the trade.
                              giftboxes.stale = histories.stale = sendHistories.stale = true;
                              OnRequestList(category).Forget();
                          }
                          SetupContentsHeader().Forget();
                      }});
}

void GiftboxHandler::OnOpenTradeRequest(GiftboxCategory category)
{
    if (!openTradeRequest)
        return;
    // An unsent request changes no list, so just the header is set up again; a sent one also makes
    // the gift caches stale and reloads the tab it was opened from.
    openTradeRequest({this, [this, category](bool sent) {
                          if (sent) {
                              giftboxes.stale = histories.stale = sendHistories.stale = true;
                              OnRequestList(category).Forget();
                          }
                          SetupContentsHeader().Forget();
                      }});
}

void GiftboxHandler::OpenTradeProfile(const ClientTradeData& trade)
{
    const Ref<ProfileHandler> profiles = profileHandler.Lock();
    if (!profiles || !trade.Info)
        return;
    const std::string& own = UserModel().Account().Mycode();
    // Picks the partner, the side whose code isn't the player's own. If the player is the sender,
    // the receiver's profile opens; otherwise the sender's does.
    const std::string& mycode = trade.Info->sender_data().mycode() != own ? trade.Info->sender_data().mycode()
                                                                          : trade.Info->receiver_data().mycode();
    profiles->OpenProfile(mycode, false, false, {this, [this] { SetupContentsHeader().Forget(); }}, {});
}

} // namespace Verant::Pomlet
