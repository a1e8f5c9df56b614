/*
 * Takes a present from the tap on the send button to the closed screen. OnTapPresent checks the
 * offer and asks about the fee, Present sends it and updates the holdings, and Close tells the
 * opener and removes the screen; ShowReturnConfirmAndClose is the way out without sending. Two
 * flags hold this together: isPresentSending admits one send at a time, and isScreenOpen lets the
 * closing run once. The screen is held weakly, so each entry point locks it and gives up if it is
 * gone.
 */
#include "app/present/PresentHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/present/PresentLayer.h"
#include "app/trade/CommissionDataModel.h"
#include "app/trade/TradeGpPopupLayer.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Unicode.h"
#include "present/present.client.h"

// Checking a present, the last question on its fee, sending it, and leaving the present screen without losing edits
// unasked.
namespace Verant::Pomlet {

Task<> PresentHandler::OnTapPresent(std::int64_t needGp, std::int64_t needOriginalGp, std::int64_t needVerera,
                                    std::int64_t needOriginalVerera, Ref<ItemInfoList> presentItemList,
                                    std::string friendMycode)
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen || !presentItemList)
        co_return;
    ItemCounts items = TradeHandler::GroupItems(*presentItemList);
    if (!CheckOffer(needGp, needVerera, items.empty(), friendMycode.empty(), screen->IsMessageError()))
        co_return;
    // The texts are read before the popup is awaited. The popup's callback carries these copies,
    // so what is sent matches the moment of the tap even if the screen changes or goes away.
    std::string message = screen->GetMessage();
    std::string messageId = screen->GetMessageId();
    const Ref<TradeGpPopupLayer> popup = co_await LayerHandler().AddLayerAsync<TradeGpPopupLayer>(
        LayerType::Front, SubLayerType::PresentCommissionPopupLayer);
    popup->Setup(Localize("贈る"), Localize("キャンセル"), Localize("こちらの送料でプレゼントを贈りますか？"),
                 {this,
                  [this, friendMycode, messageId, message, needGp, needVerera, items](bool send) {
                      // Declining does nothing, which leaves the present screen with everything
                      // still chosen.
                      if (send)
                          Present(friendMycode, messageId, message, needGp, needVerera, items).Forget();
                  }},
                 needGp, needOriginalGp, needVerera, needOriginalVerera);
}

Task<> PresentHandler::Present(std::string friendMycode, std::string messageId, std::string message,
                               std::int64_t needGp, std::int64_t needVerera, ItemCounts items)
{
    // A repeated confirmation during a send is dropped here, so that one present is not sent
    // twice.
    if (isPresentSending || items.empty())
        co_return;
    // The request holds the fees as 32-bit numbers, up to 2,147,483,647. The casts below would
    // turn 3,000,000,000 into a negative fee, so the test has to come before them.
    if (!CommissionDataModel::FitsRequest(needGp) || !CommissionDataModel::FitsRequest(needVerera))
        co_return;
    // Raised before the first co_await, because another call can run while this one is suspended.
    isPresentSending = true;
    // Every way out but the success popup lets the next send go.
    ScopeGuard sending{[this] { isPresentSending = false; }};
    ::present::SendPresentRequest request;
    request.set_mycode(friendMycode);
    for (const auto& [id, count] : items) {
        auto& item = *request.add_item_list();
        item.set_id(id);
        item.set_cnt(count);
    }
    request.set_price(static_cast<std::int32_t>(needGp));
    request.set_price_dd(static_cast<std::int32_t>(needVerera));
    // Without words of the player's own the field stays unset, while the message id is set in
    // either case.
    if (!message.empty())
        request.set_message(message);
    request.set_ap_message_id(messageId);
    // The lambda holds its own copy of the request, so the call does not depend on this
    // coroutine's local one.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::PresentClient(invoker).SendPresent(request); });
    if (result.Error) {
        // The screen stays with everything chosen. An answer lost after the server acted has moved the items: the
        // belongings and the balances are read again to show what the server holds.
        co_await ReloadHoldings();
        // The guard clears the flag only now, after the reload, so a retry cannot start while the
        // holdings are still being read.
        co_return;
    }
    // The server has taken the items and the fee.
    for (const auto& [id, count] : items)
        UserModel().Operator().UpsertItem(id, -count, IslandNotice::No);
    // The items were subtracted locally, a count of 3 as -3; the balances are loaded anew instead
    // of being worked out from the fee.
    co_await UserModel().Operator().LoadBalanceTask();
    const auto popup = co_await LayerHandler().AddPopupLayer();
    // From here the popup's callback clears the flag. The guard is dismissed only once the popup
    // exists: had waiting for it failed, the guard would still have cleared the flag.
    sending.Dismiss();
    popup->SetupNotifyOnly(Localize("プレゼントを贈りました"), {this, [this] {
                                                                    // Closing starts before the flag falls, so until the
                                                                    // popup is answered a further send is still dropped.
                                                                    Close(true).Forget();
                                                                    isPresentSending = false;
                                                                }});
}

Task<> PresentHandler::ReloadHoldings()
{
    co_await UserModel().Operator().ForceLoadUserItemAsync();
    co_await UserModel().Operator().LoadBalanceTask();
}

Task<> PresentHandler::Close(bool isDonePresent)
{
    // The success popup and the back key may both close the screen: the opener hears it once.
    if (!std::exchange(isScreenOpen, false))
        co_return;
    GiveBackHeaderAndTelopBar(false);
    // Cleared before the removal is awaited, so that a tap or back key in the meantime finds no
    // screen to act on.
    presentLayer = nullptr;
    // Called through a copy, which stays valid if the opener sets another callback while it runs.
    if (const auto close = onCloseCallback)
        close(isDonePresent);
    inventoryHandler->Close(LayerType::Front);
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::PresentLayer});
}

Task<> PresentHandler::ShowReturnConfirmAndClose()
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen)
        co_return;
    const std::string typed = screen->GetMessage();
    const Ref<ItemInfoList> items = screen->GetPresentItemList();
    // Only items and typed words count as edits. With no items and a message of spaces the screen
    // closes unasked, and so it does when just a friend has been chosen.
    if ((items && !items->empty()) || !IsBlank(typed)) {
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupSelect("", Localize("まだプレゼントは贈れていません\nこのまま戻ると\n編集内容が破棄されます"),
                           Localize("内容を破棄"), Localize("続ける"), {this, [this](bool discard) {
                                                                            // Choosing to go on needs no action: the screen was
                                                                            // never closed.
                                                                            if (discard)
                                                                                Close(false).Forget();
                                                                        }});
        co_return;
    }
    co_await Close(false);
}

} // namespace Verant::Pomlet
