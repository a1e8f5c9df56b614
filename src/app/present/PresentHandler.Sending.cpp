#include "app/present/PresentHandler.h"

#include "app/boot/ApplicationService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/present/PresentLayer.h"
#include "app/quest/QuestNoticeService.h"
#include "app/trade/CommissionDataModel.h"
#include "app/trade/TradeGpPopupLayer.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/header/HeaderTabs.h"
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
    if (!CheckPresentError(needGp, needVerera, items, friendMycode))
        co_return;
    std::string message = screen->GetMessage();
    std::string messageId = screen->GetMessageId();
    const Ref<TradeGpPopupLayer> popup = co_await LayerHandler().AddLayerAsync<TradeGpPopupLayer>(
        LayerType::Front, SubLayerType::PresentCommissionPopupLayer);
    popup->Setup(Localize("贈る"), Localize("キャンセル"), Localize("こちらの送料でプレゼントを贈りますか？"),
                 {this,
                  [this, friendMycode, messageId, message, needGp, needVerera, items](bool send) {
                      if (send)
                          Present(friendMycode, messageId, message, needGp, needVerera, items).Forget();
                  }},
                 needGp, needOriginalGp, needVerera, needOriginalVerera);
}

bool PresentHandler::CheckPresentError(std::int64_t needGp, std::int64_t needVerera, const ItemCounts& items,
                                       const std::string& friendMycode)
{
    const auto& wallet = UserModel().Wallet();
    // A fee that no request can carry is one that nobody can pay.
    const bool shortGp = wallet.TotalZevozuz().Value() < needGp || !CommissionDataModel::FitsRequest(needGp);
    const bool shortVerera = wallet.TotalVerera().Value() < needVerera || !CommissionDataModel::FitsRequest(needVerera);
    const Ref<PresentLayer> screen = presentLayer.Lock();
    const bool messageError = screen && screen->IsMessageError();
    if (shortGp)
        OpenNotEnoughGpPopup().Forget();
    else if (shortVerera)
        OpenNotEnoughVereraPopup().Forget();
    else if (items.empty())
        OpenSystemNotice(Localize("アイテムが\nひとつも選ばれていません")).Forget();
    else if (friendMycode.empty())
        OpenSystemNotice(Localize("フレンドが選ばれていません")).Forget();
    else if (messageError)
        OpenSystemNotice(Localize("メッセージが入力されていません")).Forget();
    else
        return true;
    return false;
}

Task<> PresentHandler::OpenSystemNotice(std::string body)
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(body, {});
}

void PresentHandler::OpenGpShop()
{
    if (!zevozuzShopHandler)
        zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), soundHandler);
    zevozuzShopHandler->OpenShopFront();
}

Task<> PresentHandler::OpenNotEnoughGpPopup()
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

Task<> PresentHandler::OpenNotEnoughVereraPopup()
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

Task<> PresentHandler::Present(std::string friendMycode, std::string messageId, std::string message,
                               std::int64_t needGp, std::int64_t needVerera, ItemCounts items)
{
    if (isPresentSending || items.empty())
        co_return;
    if (!CommissionDataModel::FitsRequest(needGp) || !CommissionDataModel::FitsRequest(needVerera))
        co_return;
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
    if (!message.empty())
        request.set_message(message);
    request.set_ap_message_id(messageId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::PresentClient(invoker).SendPresent(request); });
    if (result.Error) {
        // The screen stays with everything chosen. An answer lost after the server acted has moved the items: the
        // belongings and the balances are read again to show what the server holds.
        co_await ReloadHoldings();
        co_return;
    }
    // The server has taken the items and the fee.
    for (const auto& [id, count] : items)
        UserModel().Operator().UpsertItem(id, -count, IslandNotice::No);
    co_await UserModel().Operator().LoadBalanceTask();
    Service().QuestNotice().CheckProgress(false);
    const auto popup = co_await LayerHandler().AddPopupLayer();
    sending.Dismiss();
    popup->SetupNotifyOnly(Localize("プレゼントを贈りました"), {this, [this] {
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
    if (const Ref<GlobalHeader> shown = header.Lock()) {
        // The gift box below takes the header back for itself when it hears the screen close.
        if (LayerHandler().Exists(LayerType::Middle, SubLayerType::GiftboxList)) {
            header = nullptr;
        } else if (headerState) {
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
    presentLayer = nullptr;
    if (const auto close = onCloseCallback)
        close(isDonePresent);
    inventoryPresentHandler->Close(LayerType::Front);
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::PresentLayer});
}

Task<> PresentHandler::ShowReturnConfirmAndClose()
{
    const Ref<PresentLayer> screen = presentLayer.Lock();
    if (!screen)
        co_return;
    const std::string typed = screen->GetMessage();
    const Ref<ItemInfoList> items = screen->GetPresentItemList();
    if ((items && !items->empty()) || !IsBlank(typed)) {
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupSelect("", Localize("まだプレゼントは贈れていません\nこのまま戻ると\n編集内容が破棄されます"),
                           Localize("内容を破棄"), Localize("続ける"), {this, [this](bool discard) {
                                                                            if (discard)
                                                                                Close(false).Forget();
                                                                        }});
        co_return;
    }
    co_await Close(false);
}

} // namespace Verant::Pomlet
