// The shop event's clock on the client: the phase of the open own shop and its two timers, the reloads, and the two
// guards that every server operation of the shop passes first.

#include "app/myshop/MyShopHandler.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/myshop/history/MyShopHistoryHandler.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

/// The state timer fires this long after the end it waits for, so that the server's clock has passed it too.
constexpr std::int64_t StateTimerMarginMilliseconds = 100;
/// How long the reload button rests after a tap.
constexpr int ReloadBlockMilliseconds = 1000;
/// How long the event-over popup holds the curtain before the way home.
constexpr int EventOverWaitMilliseconds = 1500;

} // namespace

// Brings the screen into line with the phase GetShopState reports now. It is the callback of the
// state timer, and a call while the shop is still open, or has no state, does nothing.
void MyShopHandler::SwitchShopState()
{
    switch (GetShopState()) {
    case ShopState::Open:
    case ShopState::None:
        return;
    case ShopState::ItemReturn:
        // Selling has ended but returns are still running: the selling layers go, the history
        // layers stay, and the shop layer remains on screen in its closing look.
        DeleteLayers(false);
        if (IsRemoveMode())
            HomeToRemoveMode(false);
        if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
            layer->SetClosingState(true);
        return;
    case ShopState::ItemReturnEnd:
        // Here the history layers go too, and the popup's OK then closes the shop layer itself.
        DeleteLayers(true);
        ShowPeriodOverPopup().Forget();
        return;
    }
}

// Arms a one-shot timer for the next boundary: the event's end, or the end of the return period
// once the first has passed. With ends at 10000 and 50000 and the clock at 20000, the target is
// 50000 and the delay is 30000 + 100 ms, or 30.1 seconds. After both ends no timer is set.
void MyShopHandler::SetMyShopStateTimer()
{
    if (!myShopInfo)
        return;
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    std::int64_t target = myShopInfo->event_end_at();
    if (target < now) {
        target = myShopInfo->item_return_end_at();
        if (target < now)
            return;
    }
    if (target - now < 1)
        return;
    // Days ahead, counted in 64 bits.
    const double seconds = static_cast<double>(target - now + StateTimerMarginMilliseconds) / 1000.0;
    // The subscription goes into disposables, so its life is tied to that collection and not to
    // this call.
    disposables.Add(Streams::Timer(seconds).Subscribe(this, [this](Unit) { SwitchShopState(); }));
}

// Reloads when the day changes and then arms itself again, as each timer fires once. The helper's
// value is used as a delay in milliseconds: 3600000 becomes 3600 seconds. A value of zero or less
// ends the chain, which also prevents a timer that fires at once over and over.
void MyShopHandler::SetReloadTimer()
{
    const double untilMidnight = TimeUtility::GetNextDayUnixTimestampMillis();
    if (untilMidnight <= 0)
        return;
    disposables.Add(Streams::Timer(untilMidnight / 1000.0).Subscribe(this, [this](Unit) {
        ReloadAll().Forget();
        SetReloadTimer();
    }));
}

// Ignores taps while the block is on. The block is lifted by the clock and not by the reload's
// end, so a slow or failed reload cannot leave the button dead, though a second reload may start
// while the first still runs.
void MyShopHandler::OnReloadButton()
{
    if (isReloadButtonBlock)
        return;
    isReloadButtonBlock = true;
    ReloadAll().Forget();
    ReleaseReloadBlock().Forget();
}

Task<> MyShopHandler::ReleaseReloadBlock()
{
    co_await DelayMilliseconds(ReloadBlockMilliseconds);
    isReloadButtonBlock = false;
}

Task<> MyShopHandler::ShowPeriodOverPopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("店じまいの期間が終了しました<br><br><size=20>"
                                    "※出品中のアイテムは順次プレゼントボックスへ送られます</size>"),
                           {this, [this] { CloseMyShopLayer(); }}, true);
}

// Loads the shop on display, the visited one or the player's own, and redraws every part of its
// layer from that one reply. On failure the screen keeps what it showed before.
Task<> MyShopHandler::ReloadAll()
{
    const auto shop = co_await LoadMyShopInfoAsync(other ? otherMyCode : UserModel().Account().Mycode());
    // Another's shop that the server refuses to show, as after its owner blocked the visitor, is asked for once more
    // and left as gone if it is refused again.
    if (!shop && other && shopInfoRefused)
        co_await FollowRefusal();
    // The result is const, so a shop that was refused above is still null here and this call ends
    // without drawing, whatever FollowRefusal achieved.
    if (!shop)
        co_return;
    // Not awaited, so the receipt and the coins do not hold back the redraw below. CheckMySoldItem
    // returns at once for another player's shop.
    CheckMySoldItem(shop).Forget();
    const Ref<MyShopLayer> layer = myShopLayer.Lock();
    if (!layer)
        co_return;
    const MyShopProducts products(shop->product_list().begin(), shop->product_list().end());
    layer->Layout().SetItem(GetDisplayItems(products, false, 0), other, IsRemoveMode());
    // Only ever turns the closing look on; an open shop leaves the layout's state untouched.
    if (GetShopState() == ShopState::ItemReturn && !other)
        layer->Layout().SetClosingState(true);
    layer->TopLayer().UpdateShopInfo(shop->shop_name(), shop->welcome_message());
    layer->BottomLayer().UpdateSellButtonState(GetSellState());
    layer->BottomLayer().ReloadSoldInfoText(shop->product_list_size());
    layer->BottomLayer().ReloadSellCountText(RemainingListings(*shop), shop->max_sell_count_day());
}

// Tells whether an operation may go on, and shows the event-over popup if not. The flag chooses
// the later limit, the end of the return period, for work still allowed while the shop is closing.
// The limit itself still counts: at exactly event_end_at the answer is true. Missing shop info
// gives false without a popup.
Task<bool> MyShopHandler::CheckEventPeriod(bool itemReturnLimit)
{
    if (!myShopInfo)
        co_return false;
    const std::int64_t limit = itemReturnLimit ? myShopInfo->item_return_end_at() : myShopInfo->event_end_at();
    if (TimeUtility::GetCurrentUnixTimestampMillis() <= limit)
        co_return true;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    const Weak<PopupLayer> shown = popup;
    popup->SetupNotifyOnly({}, Localize("既にマイショップイベントは終了しています"), Localize("OK"),
                           {this, [this, shown] { LeaveAfterEventOver(shown).Forget(); }}, false);
    // Returned as soon as the popup is up, not after its OK. Callers must stop on false; the way
    // home runs separately from the button.
    co_return false;
}

// The loading curtain covers a fixed wait and comes off before the popup closes. Unload comes
// last, after ReturnMyShopHome has started the way back.
Task<> MyShopHandler::LeaveAfterEventOver(Weak<PopupLayer> popup)
{
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    co_await DelayMilliseconds(EventOverWaitMilliseconds);
    LayerHandler().CloseLoading();
    if (const Ref<PopupLayer> shown = popup.Lock())
        shown->Close();
    ReturnMyShopHome();
    co_await Unload();
}

// A balance equal to the price is enough: 500 held passes for 500 and fails for 501. On failure it
// returns false without waiting for the answer, so a purchase made from the popup does not resume
// the operation; the player has to start it again.
Task<bool> MyShopHandler::CheckGp(int price)
{
    if (UserModel().Wallet().TotalZevozuz().Value() >= price)
        co_return true;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"), {this, [this](bool yes) {
                                                                        if (yes && openGpShop)
                                                                            openGpShop();
                                                                    }});
    co_return false;
}

// Closes whatever may be open above the shop. Each target may be missing, so handlers and weak
// references are tested first. The flag adds the history and favorite layers, which
// SwitchShopState spares while items are being returned.
void MyShopHandler::DeleteLayers(bool closeHistory)
{
    if (inventoryHandler)
        inventoryHandler->Close(LayerType::Middle);
    if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
        confirm->Close();
    if (const Ref<MyShopVisitMenuLayer> menu = myShopVisitMenuLayer.Lock())
        menu->Close();
    LayerHandler()
        .RemoveLayerAsync(LayerType::Middle, {SubLayerType::MyShopEditLayer, SubLayerType::MyShopEditMessageLayer,
                                              SubLayerType::MyShopEditSoldItemLayer})
        .Forget();
    if (itemDetailLayer)
        Service().ItemDetail().Close();
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->Close();
    if (closeHistory)
        LayerHandler()
            .RemoveLayerAsync(LayerType::Middle,
                              {SubLayerType::MyShopHistoryLayer, SubLayerType::MyShopFavoriteEditLayer,
                               SubLayerType::MyShopFavoriteSortLayer})
            .Forget();
}

// Extends the badge only while its expiry still equals the event's end, so a missing or different
// expiry is left alone. The two sides use different clocks, hence the conversion to server time
// for the comparison and back to UTC for storing.
void MyShopHandler::UpdateNoticeIfNeeded()
{
    if (!myShopInfo)
        return;
    // The event's badge stays through the closing period, once something is listed.
    const DateTime expiry = UserModel().Notice().ExpireTime(NoticeType::MyShopEvent);
    if (TimeUtility::UtcDateTimeToServerTime(expiry) == myShopInfo->event_end_at())
        UserModel().Operator().AddNoticeKey(NoticeType::MyShopEvent,
                                            TimeUtility::ServerTimeToUtcDateTime(myShopInfo->item_return_end_at()));
}

// Finishes once the popup is set up, not when it is dismissed. Awaiting it therefore does not wait
// for the OK; work that must follow the tap belongs in onOk.
Task<> MyShopHandler::ShowNotice(std::string body, Callback<> onOk)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly({}, body, Localize("OK"), std::move(onOk), false);
}

} // namespace Verant::Pomlet
