/*
 * Carries one order of shop goods from the checks to the booking, and builds the popups that ask
 * before it and explain a refusal. A run passes through BeginOrder and InvokeRequest to either
 * OnSucceed or OnFailed, with the loading mark up and the stock polls stopped while the server
 * decides. A refusal that leaves something to buy opens the shortage popup, whose apply button
 * starts a new processor with the reduced goods. The shop and the result handler are held weakly,
 * so the steps ask for them again after a wait. The tasks that open popups finish once the popup
 * is set up; the player's answer comes later through a callback.
 */
#include "app/derovershop/DeroverShopPurchase.h"

#include "app/core/LoadingDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopCartItem.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopPurchaseConfirmPopupView);
REGISTER_COMPONENT(DeroverShopPurchaseConfirmPopupLayer);
REGISTER_COMPONENT(DeroverShopShortageItemListCell);
REGISTER_COMPONENT(DeroverShopShortageItemListController);
REGISTER_COMPONENT(DeroverShopShortagePopupUIController);
REGISTER_COMPONENT(DeroverShopShortagePopupLayer);

namespace {

/// The sources under which the purchase's texts are translated.
constexpr std::string_view HandlerTexts = "DeroverShopHandler";
constexpr std::string_view ConfirmTexts = "DeroverShopPurchaseConfirmPopupLayer";

// The Japanese sentence itself is the lookup key within the source, so changing its wording here
// also changes which translation is found. GetFromPath takes the two arguments in the opposite
// order.
std::string Text(std::string_view source, std::string_view japanese)
{
    return LocalizeManager::Instance().GetFromPath(japanese, source);
}

// The pointer leads into diffList and holds only while that list lives unchanged. Null means the
// server reported no difference for the good; with duplicates the first one counts.
const ::streetstore::BuyRequestDiffInfo* DiffOf(const DeroverShopDiffList& diffList, const std::string& productId)
{
    const auto found = std::ranges::find(diffList, productId, &::streetstore::BuyRequestDiffInfo::product_id);
    return found == diffList.end() ? nullptr : &*found;
}

} // namespace

DeroverShopPurchaseProcessorBase::DeroverShopPurchaseProcessorBase(Weak<IGetDeroverShopHandlers> shop,
                                                                   DeroverShopPurchaseMap items,
                                                                   Weak<IDeroverShopPurchaseResultHandler> result,
                                                                   bool cart)
    : handlers(std::move(shop)), purchaseItems(std::move(items)), resultHandler(std::move(result)), isCart(cart)
{}

// Starts from a copy, so goods without a difference keep their full count. With an order of A 3, B
// 2 and C 1, and differences of A 1 left and B 0 left, the result is A 1 and C 1.
DeroverShopPurchaseMap
DeroverShopPurchaseProcessorBase::GetAvailablePurchaseItems(const DeroverShopPurchaseMap& purchase,
                                                            const DeroverShopDiffList& diffList)
{
    DeroverShopPurchaseMap available = purchase;
    for (const auto& diff : diffList) {
        // Without this check, Set could add a good that the player never ordered.
        if (!available.Contains(diff.product_id()))
            continue;
        if (diff.available() < 1)
            available.Remove(diff.product_id());
        else
            available.Set(diff.product_id(), diff.available());
    }
    return available;
}

// An ordered good with no difference counts as still to be had. For A 3 and B 2, a single
// difference of A 0 gives false; A 0 together with B 0 gives true. An empty order would give true,
// but BeginOrder stops such an order before it is sent.
bool DeroverShopPurchaseProcessorBase::IsSoldOut(const DeroverShopPurchaseMap& purchase,
                                                 const DeroverShopDiffList& diffList)
{
    for (const auto& [productId, count] : purchase) {
        const auto* diff = DiffOf(diffList, productId);
        if (!diff || diff->available() >= 1)
            return false;
    }
    return true;
}

// A shop that is gone gives 0, which BeginOrder refuses as a total below 1.
std::int64_t DeroverShopPurchaseProcessorBase::GetTotalPrice() const
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    return shop ? shop->GetShopDetail().GetTotalPrice(purchaseItems) : 0;
}

bool DeroverShopPurchaseProcessorBase::IsEnoughGp(std::int64_t necessaryGp) const
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    return shop && shop->UserModel().Wallet().TotalZevozuz().Value() >= necessaryGp;
}

Task<> DeroverShopPurchaseProcessorBase::OnFailed(DeroverShopDiffList diffList)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    // The stock moved under the order: the polls show it again, and a retry stops them itself.
    if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
        updater->StartUpdate(false);
    // Decided before diffList is moved into the popup below. A sell-out leaves nothing to retry,
    // so it goes to the result handler and no shortage popup opens.
    if (IsSoldOut(purchaseItems, diffList)) {
        if (const Ref<IDeroverShopPurchaseResultHandler> result = resultHandler)
            result->OnSoldOut();
        co_return;
    }
    // The callback keeps this attempt alive after Run has ended, because OnRetry still needs its
    // goods, its handlers and isCart when the player answers.
    const Ref<DeroverShopPurchaseProcessorBase> self = this;
    // This waits for the popup to be set up, not for the answer, so Run can go on to close the
    // loading mark while the player decides.
    co_await DeroverShopShortagePopupLayer::Open(
        handlers, std::move(diffList), {this, [self](const DeroverShopDiffList& diffs) { self->OnRetry(diffs); }},
        isCart);
}

// Yes leads to the GP shop and no just closes the question. Either way the order ends here, since
// BeginOrder returns false after this; the player has to start the purchase again.
Task<> DeroverShopPurchaseProcessorBase::OpenShortageGpPopup()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    // The popup's callback holds the shop weakly, so an open question does not keep the shop
    // alive.
    const Weak<IGetDeroverShopHandlers> weak = shop;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, Text(HandlerTexts, "GPが足りません\n購入しますか？"), Text(HandlerTexts, "はい"),
                       Text(HandlerTexts, "いいえ"),
                       {popup.Get(), [weak](bool yes) {
                            if (const Ref<IGetDeroverShopHandlers> target = weak; target && yes)
                                target->OpenGpShop();
                        }});
}

void DeroverShopPurchaseProcessorBase::OnCallError(const std::string& code)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    // Closed here because Run returns early on a failed call and never reaches its own
    // CloseLoading.
    shop->LayerHandler().CloseLoading();
    // The polls that BeginOrder stopped are resumed only when the shop stays open.
    if (StreetShopDetail::IsClosedCode(code))
        shop->CloseShop(true);
    else if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
        updater->StartUpdate(false);
}

// The checks come before the loading mark and the stop of the polls, so an order refused by them
// has nothing to undo. FillOrder narrows the total to 32 bits, so DeroverShopMostTotal must stay
// within that range.
Task<bool> DeroverShopPurchaseProcessorBase::BeginOrder(std::int64_t total)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    // An order of nothing, or of more than one order can pay, is never sent.
    if (!shop || purchaseItems.empty() || total < 1 || total > DeroverShopMostTotal)
        co_return false;
    if (!IsEnoughGp(total)) {
        co_await OpenShortageGpPopup();
        co_return false;
    }
    co_await shop->LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    // The shop may have closed while the loading mark was opening, so it is asked for again before
    // the polls are touched.
    if (!handlers.Lock())
        co_return false;
    // Both failure paths, OnFailed and OnCallError, start the polls again. The success path makes
    // no such call and ends with the shop's OnPurchase.
    if (DeroverShopStockUpdater* updater = shop->GetStockUpdater())
        updater->StopUpdate();
    co_return true;
}

void DeroverShopPurchaseProcessor::Purchase()
{
    Run().Forget();
}

// The new processor prices the reduced goods afresh in its own Run, so the GP check and the
// request use the lower total. Its temporary reference ends with this statement; from then on the
// one taken inside Run keeps it alive.
void DeroverShopPurchaseProcessor::OnRetry(const DeroverShopDiffList& diffList)
{
    Make<DeroverShopPurchaseProcessor>(handlers, GetAvailablePurchaseItems(purchaseItems, diffList), resultHandler,
                                       isCart)
        ->Purchase();
}

Task<> DeroverShopPurchaseProcessor::Run()
{
    // Nobody waits for this task, so it must hold its own processor across the waits below.
    const Ref<DeroverShopPurchaseProcessor> self = this;
    // Computed once, so the amount checked against the GP, the amount sent and the amount deducted
    // afterwards are the same.
    const std::int64_t total = GetTotalPrice();
    if (!co_await BeginOrder(total))
        co_return;
    const std::optional<::streetstore::BuyReply> reply = co_await InvokeRequest(CreateBuyRequest(total));
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    // A missing reply needs no handling here, as InvokeRequest has already passed a failed call to
    // OnCallError.
    if (!reply || !shop)
        co_return;
    // A reply can arrive without an error and still be a refusal: one or more differences mean
    // that the order was not filled, so nothing is booked.
    if (!reply->diff_list().empty())
        co_await OnFailed(*reply);
    else
        OnSucceed(*reply, total);
    // Reached after both outcomes, once the models are updated or the shortage popup is up.
    shop->LayerHandler().CloseLoading();
}

::streetstore::BuyRequest DeroverShopPurchaseProcessor::CreateBuyRequest(std::int64_t totalPrice) const
{
    ::streetstore::BuyRequest request;
    // With the shop gone the request stays empty, but it is not sent, since InvokeRequest looks
    // for the shop again first.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        FillOrder(request, shop->GetShopDetail(), totalPrice);
    return request;
}

Task<std::optional<::streetstore::BuyReply>>
DeroverShopPurchaseProcessor::InvokeRequest(::streetstore::BuyRequest request)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return std::nullopt;
    // The lambda owns the request, so the call does not depend on the caller's copy during the
    // wait.
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [request = std::move(request)](CallInvoker& invoker) {
            return ::streetstore::StreetStoreClient(invoker).Buy(request);
        },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    if (Failed(result))
        co_return std::nullopt;
    co_return *result.Result;
}

// The GP, the items and the purchased counts are updated before the handler and the shop are told,
// so that whatever they redraw reads the new figures.
void DeroverShopPurchaseProcessor::OnSucceed(const ::streetstore::BuyReply& reply, std::int64_t totalPrice)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    ModelOperator& model = shop->UserModel().Operator();
    // The balance is lowered by adding a negative amount: a total of 300 adds -300.
    model.AddCurrencyInLocal(-totalPrice, 0, 0);
    for (const auto& item : reply.item_list())
        model.UpsertItem(item.item_id(), item.qty(), IslandNotice::No);
    shop->GetShopDetail().UpdatePurchased(reply.item_list());
    // These are the goods of this attempt. After a retry they are the reduced ones, not the first
    // order.
    if (const Ref<IDeroverShopPurchaseResultHandler> handler = resultHandler)
        handler->OnPurchased(purchaseItems);
    shop->OnPurchase();
}

Task<> DeroverShopPurchaseProcessor::OnFailed(const ::streetstore::BuyReply& reply)
{
    // Copies the differences out of the reply, so the task does not depend on it. The vector
    // argument selects the base class's OnFailed, which the using declaration in the class keeps
    // visible beside this overload.
    return OnFailed(DeroverShopDiffList(reply.diff_list().begin(), reply.diff_list().end()));
}

// The confirmation

void DeroverShopPurchaseConfirmPopupView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(baseContainer, message, price, purchaseCount, commonMessage);
}

// The total is printed as passed and not multiplied by the count, so it has to cover all the
// pieces. Each of the two SetMessage forms hides the other's nodes, so only one wording shows.
void DeroverShopPurchaseConfirmPopupView::SetMessage(const std::string& itemName, std::int64_t total, int count)
{
    commonMessage->GetNode().SetActive(false);
    baseContainer->SetActive(true);
    message->SetText(Format(Text(ConfirmTexts, "{0}を\n購入しますか？"), itemName));
    price->SetText(Format(Text(DeroverShopCartItemTexts, "価格 : {0}GP"), FormatGrouped(total)));
    purchaseCount->SetText(Format(Text(ConfirmTexts, "購入数 : {0}個"), count));
}

void DeroverShopPurchaseConfirmPopupView::SetMessage(const std::string& description)
{
    baseContainer->SetActive(false);
    commonMessage->GetNode().SetActive(true);
    commonMessage->SetText(description);
}

std::string DeroverShopPurchaseConfirmPopupView::GetMessage(bool isPresent)
{
    return isPresent ? Text(ConfirmTexts, "プレゼント用の商品を購入しますか？")
                     : Text(ConfirmTexts, "お買い物カゴ内の商品をまとめて\n購入しますか？");
}

void DeroverShopPurchaseConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(view, closeButton, confirmButton, cancelButton);
}

// The actions are set after the layer has been added. That works because the button handlers from
// OnOpen read onConfirm and onCancel at the moment of the tap.
Task<Ref<DeroverShopPurchaseConfirmPopupLayer>>
DeroverShopPurchaseConfirmPopupLayer::Open(Ref<ILayerHandler> layers, std::string itemName, std::int64_t price,
                                           int count, Callback<> onConfirm, Callback<> onCancel)
{
    const auto popup = co_await layers->AddLayerAsync<DeroverShopPurchaseConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::DeroverShopPurchaseConfirmPopupLayer);
    popup->view->SetMessage(itemName, price, count);
    popup->onConfirm = std::move(onConfirm);
    popup->onCancel = std::move(onCancel);
    co_return popup;
}

Task<Ref<DeroverShopPurchaseConfirmPopupLayer>> DeroverShopPurchaseConfirmPopupLayer::Open(Ref<ILayerHandler> layers,
                                                                                           bool isPresent,
                                                                                           Callback<> onConfirm,
                                                                                           Callback<> onCancel)
{
    const auto popup = co_await layers->AddLayerAsync<DeroverShopPurchaseConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::DeroverShopPurchaseConfirmPopupLayer);
    popup->view->SetMessage(DeroverShopPurchaseConfirmPopupView::GetMessage(isPresent));
    popup->onConfirm = std::move(onConfirm);
    popup->onCancel = std::move(onCancel);
    co_return popup;
}

// Closing by the button counts as a refusal and runs onCancel, unlike the back key, which runs
// neither action.
Task<> DeroverShopPurchaseConfirmPopupLayer::OnOpen()
{
    confirmButton->SetOnClick(this, [this] { Answer(true); });
    cancelButton->SetOnClick(this, [this] { Answer(false); });
    closeButton->SetOnClick(this, [this] { Answer(false); });
    co_await ScalePopupLayer::OnOpen();
}

void DeroverShopPurchaseConfirmPopupLayer::Answer(bool confirmed)
{
    // The exchange marks the popup answered and tells whether it already was, so a double tap on
    // confirm cannot order twice.
    if (std::exchange(answered, true))
        return;
    // The answer first, then the popup goes; the answer may open the next step over it.
    const Callback<> action = confirmed ? onConfirm : onCancel;
    // Callers may leave out onCancel, so the action can be empty. The local copy stays valid
    // whatever the call does to the popup's members.
    if (action)
        action();
    Close();
}

void DeroverShopPurchaseConfirmPopupLayer::OnBack(BackReason reason)
{
    // The back key leaves without an answer; the curtain does nothing.
    if (reason == BackReason::BackKey && !answered) {
        // Marked as answered so that a tap on a button while the popup is leaving starts nothing.
        answered = true;
        ScalePopupLayer::OnBack(reason);
    }
}

// The shortage

void DeroverShopShortageItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, requestCount, availableCount);
    OPTIONAL_FIELDS(seasonalManager);
}

void DeroverShopShortageItemListCell::Show(const DeroverShopItemData& item, int requested, int available)
{
    thumbnail->Setup(item.itemId, static_cast<int>(item.type), item.category, item.rarity, item.attribute, {},
                     {.setNativeSize = false, .isAllRarity = false, .thumbnailSize = IconSize::S});
    requestCount->SetText(std::to_string(requested));
    // A negative count is shown as 0, in line with the purchase logic, which treats anything below
    // 1 as none left.
    availableCount->SetText(std::to_string(std::max(0, available)));
}

void DeroverShopShortageItemListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(cellTemplate, container);
}

// Call it once for a popup: rows are added to the container and earlier ones are not removed.
void DeroverShopShortageItemListController::Init(const IGetDeroverShopHandlers& handlers,
                                                 const DeroverShopDiffList& diffList)
{
    cellTemplate->GetNode().SetActive(false);
    cellInstance = Instantiate(cellTemplate, Ref<Node>(&GetNode()));
    cellInstance->GetNode().SetActive(false);
    // The look is applied to the hidden copy before the loop, so the rows inherit it and need no
    // dressing one by one.
    handlers.ApplySeasonal(cellInstance->SeasonalManager());
    const StreetShopDetail& detail = handlers.GetShopDetail();
    for (const auto& diff : diffList) {
        const DeroverShopItemRef item = detail.GetItemDataByProductId(diff.product_id());
        // A good that the shop does not know gets no row, but its difference still reaches the
        // retry, which receives the whole list.
        if (!item)
            continue;
        const Ref<DeroverShopShortageItemListCell> row = Instantiate(cellInstance, container);
        // The copy they come from is inactive, so new rows start hidden.
        row->GetNode().SetActive(true);
        row->Show(*item, diff.desired(), diff.available());
    }
}

void DeroverShopShortagePopupUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(message, messageByCart, applyButton, cancelButton, closeButton);
}

void DeroverShopShortagePopupUIController::Init(Weak<ILayerVisible> layer, DeroverShopDiffList diffs, OnRetry retry,
                                                bool isCart)
{
    // Held weakly because the layer itself holds this controller; a strong reference back would
    // keep both alive.
    layerVisible = std::move(layer);
    diffList = std::move(diffs);
    onRetry = std::move(retry);
    applyButton->SetOnClick(this, [this] { OnClickApply(); });
    cancelButton->SetOnClick(this, [this] { OnClickCancel(); });
    closeButton->SetOnClick(this, [this] { OnClickCancel(); });
    message->GetNode().SetActive(!isCart);
    messageByCart->GetNode().SetActive(isCart);
}

void DeroverShopShortagePopupUIController::OnClickApply()
{
    // One answer: a second tap while the popup leaves buys nothing more.
    const OnRetry retryNow = std::exchange(onRetry, {});
    // A local copy, so the list stays valid through the retry even if this controller goes away
    // meanwhile.
    const DeroverShopDiffList diffs = diffList;
    if (retryNow)
        retryNow(diffs);
    if (const Ref<ILayerVisible> layer = layerVisible)
        layer->CloseLayer();
}

void DeroverShopShortagePopupUIController::OnClickCancel()
{
    // Dropping the callback makes a later tap on apply harmless and releases the processor that it
    // keeps alive.
    onRetry = {};
    if (const Ref<ILayerVisible> layer = layerVisible)
        layer->CloseLayer();
}

void DeroverShopShortagePopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(listController, uiController);
    OPTIONAL_FIELDS(seasonalManager);
}

Task<Ref<DeroverShopShortagePopupLayer>> DeroverShopShortagePopupLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                             DeroverShopDiffList diffList,
                                                                             OnRetry onRetry, bool isCart)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const auto popup = co_await shop->LayerHandler().AddLayerAsync<DeroverShopShortagePopupLayer>(
        LayerType::Middle, SubLayerType::DeroverShopNoStockPopup);
    if (!handlers.Lock())
        co_return popup;
    popup->Init(*shop, std::move(diffList), std::move(onRetry), isCart);
    co_return popup;
}

void DeroverShopShortagePopupLayer::Init(const IGetDeroverShopHandlers& handlers, DeroverShopDiffList diffList,
                                         OnRetry onRetry, bool isCart)
{
    handlers.ApplySeasonal(seasonalManager.Get());
    // The list must read the differences first: the next line moves them away, and in the reverse
    // order no rows would appear.
    listController->Init(handlers, diffList);
    uiController->Init(Weak<ILayerVisible>(this), std::move(diffList), std::move(onRetry), isCart);
}

// Closing this way runs no retry, so like the cancel button it buys nothing.
void DeroverShopShortagePopupLayer::OnBack(BackReason reason)
{
    // The back key closes it; the curtain does nothing.
    if (reason == BackReason::BackKey)
        ScalePopupLayer::OnBack(reason);
}

// The processor does not open this itself; it reports OnSoldOut and leaves the notice to the
// receiver. The task ends when the notice is set up, not when it is dismissed.
Task<> OpenDeroverShopSoldOutPopup(Ref<ILayerHandler> layers, bool isCart)
{
    const auto popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->SetActiveLine();
    if (isCart) {
        // Its close button answers as its button does.
        popup->SetupNotify(Text(HandlerTexts, "在庫状況"),
                           Text(HandlerTexts, "お買い物カゴの商品の在庫が\nなくなったため購入できません"), {});
        co_return;
    }
    popup->SetupNotifyOnly(Localize("在庫状況"), Localize("在庫がなくなったため購入できません"), {});
}

} // namespace Verant::Pomlet
