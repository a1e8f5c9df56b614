/*
 * Runs the panel that exchanges GP for dd, from opening it to reloading the balances. Opening adds
 * the panel, takes over the contents header and lists the products of the exchange coin. A chosen
 * product passes the checks in AskAndConvert, then a yes or no popup, then Convert, which takes a
 * charge number from the server and spends it on the charge. The steps are coroutines, several of
 * them started without being awaited, so the panel can close while one waits.
 */
#include "app/gpshop/VereraConvertHandler.h"
#include "app/gpshop/ProductListCall.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/VereraConvertLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "billing/billing.client.h"
#include "billing/secondcoin.client.h"
#include "engine/core/Shared.h"

namespace Verant::Pomlet {

namespace {

// The number picks the product list, while the currency code goes out with the request for a
// charge number. The question in Ask spells dd out itself, so a new code needs a new text there.
constexpr int ExchangeCoinNo = 2;
constexpr const char* ExchangeCurrency = "dd";

/// Whether the sale period holds now; a side of 0 is open, and a product without one is always on sale.
bool OnSale(const ::billing::ProductInfo& product, std::int64_t now)
{
    if (!product.has_term())
        return true;
    const ::common::Term& term = product.term();
    // Both ends belong to the period: with a start of 1000 and an end of 2000, the times 1000 and
    // 2000 are on sale and 2001 is not. The unit is milliseconds, as the caller passes them.
    return !(term.start_time() != 0 && now < term.start_time()) && !(term.end_time() != 0 && now > term.end_time());
}

std::int64_t VereraOf(const ::billing::ProductInfo& product)
{
    // The paid part is widened first, so the sum is made in 64 bits; 100 paid and 20 free give
    // 120.
    return std::int64_t{product.paid_amount()} + product.free_amount();
}

} // namespace

VereraConvertHandler::VereraConvertHandler(IAppHandlers& handlers, Callback<> onConvert)
    : AbstractHandler(handlers), onConvert(std::move(onConvert))
{}

void VereraConvertHandler::OpenVereraConvert(Callback<> onClose)
{
    Open(std::move(onClose)).Forget();
}

Task<> VereraConvertHandler::Open(Callback<> onClose)
{
    const Ref<VereraConvertLayer> panel =
        co_await LayerHandler().AddLayerAsync<VereraConvertLayer>(LayerType::Middle, SubLayerType::VereraConvertLayer);
    vereraConvertLayer = panel;
    // Read before the header is fetched, so that it tells whether one was already there.
    // OnPanelClosed needs the answer to choose between restoring the header and closing it.
    const bool hadContentsHeader = LayerHandler().HasContentsHeader();
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    contentsHeader = header;
    if (!hadContentsHeader)
        header->ShowTab(GlobalHeader::SHOWTYPE::ZevozuzAndVerera);
    header->VereraTab().ShowButton(false);
    header->ZevozuzTab().ShowButton(false);
    // The close action goes over before the list loads, so that a panel closed meanwhile, or one without a list,
    // still gives the header back and tells its owner.
    panel->SetCloseAction({this, [this, hadContentsHeader, onClose] { OnPanelClosed(hadContentsHeader, onClose); }});
    // The panel may have begun to close while the header was awaited, and the list is then not
    // worth a call.
    if (panel->HasBegunClosing())
        co_return;

    const Ref<const ::billing::ProductListReply> reply = co_await LoadProductsForAp();
    if (!reply || panel->HasBegunClosing())
        co_return;
    // Each product is copied into a shared object of its own, so the panel's items do not depend
    // on the reply staying alive.
    std::vector<Ref<const ::billing::ProductInfo>> items;
    for (const ::billing::ProductInfo& product : reply->product_info_list())
        items.push_back(MakeShared<const ::billing::ProductInfo>(product));
    panel->Setup(items, {this, [this](const ::billing::ProductInfo& product) { AskAndConvert(product); }},
                 {this, [this, hadContentsHeader, onClose] { OnPanelClosed(hadContentsHeader, onClose); }});
}

void VereraConvertHandler::OnPanelClosed(bool hadContentsHeader, const Callback<>& onClose)
{
    // The header is held weakly and may be gone by now; the owner's callback below runs either
    // way.
    if (const Ref<GlobalHeader> header = contentsHeader.Lock()) {
        header->ZevozuzTab().ShowButton(true);
        // A header that stood before the panel gets its second button back, while one that came
        // with the panel is closed with it.
        if (hadContentsHeader)
            header->VereraTab().ShowButton(true);
        else
            header->Close(CloseMode::Force);
    }
    if (onClose)
        onClose();
}

Task<> VereraConvertHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::VereraConvertLayer});
}

Task<Ref<const ::billing::ProductListReply>> VereraConvertHandler::LoadProductsForAp()
{
    return LoadProductList(*this, ExchangeCoinNo);
}

// Checks the period, the balance and the ids in that order and shows only the first failure.
// Nothing is sent to the server before the player has agreed.
void VereraConvertHandler::AskAndConvert(const ::billing::ProductInfo& productInfo)
{
    if (!OnSale(productInfo, TimeUtility::GetCurrentUnixTimestampMillis())) {
        ShowErrorMessage(Localize("この商品は販売期間外です"));
        return;
    }
    // A balance equal to the price is enough: 500 GP buys a product of 500, 499 does not.
    if (UserModel().Wallet().TotalZevozuz().Value() < productInfo.price()) {
        ShowErrorMessage(Localize("GPが不足しているため変換できません"));
        return;
    }
    // Both ids go into the charge number's request and again into the charge, so neither may be
    // empty.
    if (productInfo.shop_id().empty() || productInfo.pomlet_product_id().empty()) {
        ShowErrorMessage(Localize("現在交換できません"));
        return;
    }
    Ask(productInfo).Forget();
}

// Takes the product by value, because the coroutine can outlast the reference that AskAndConvert
// was given.
Task<> VereraConvertHandler::Ask(::billing::ProductInfo product)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    // The second figure is the paid and free parts together: a price of 100 with 100 paid and 20
    // free asks about 100 GP for 120 dd.
    popup->SetupSelect(Localize("verera変換"),
                       Localize("{0}GPを{1}ddに\n変換しますか？", product.price(), VereraOf(product)),
                       {this, [this, product](bool yes) {
                            // The lambda carries its own copy of the product, since the answer
                            // comes after Ask has finished.
                            if (yes)
                                Convert(product).Forget();
                        }});
}

Task<> VereraConvertHandler::Convert(::billing::ProductInfo productInfo)
{
    Hold connecting = co_await LayerHandler().HoldLoading();
    const std::string chargeNo =
        co_await FetchChargeNumberTask(productInfo.shop_id(), productInfo.pomlet_product_id(), ExchangeCurrency);
    // FetchChargeNumberTask has already told the player why, so this ends without another message.
    if (chargeNo.empty())
        co_return;
    const Ref<const ::billing::ChargeSecondCoinRes> charged = co_await ConvertTask(productInfo, chargeNo);
    // One hold spans both calls, so the loading does not lapse between them; it is let go before
    // the balances are reloaded.
    connecting.Release();
    if (!charged || !charged->success())
        co_return;
    // The balances come from the server, not from the charge's answer.
    co_await UserModel().Operator().LoadBalanceTask();
    // Reached only after a successful charge, once the reload has been awaited.
    if (onConvert)
        onConvert();
}

// Returns an empty string for a failed call, a refusal by the server or a blank number, each after
// showing its own message. The call itself is made with the Ignore rule, so the message is raised
// here.
Task<std::string> VereraConvertHandler::FetchChargeNumberTask(std::string shopId, std::string productId,
                                                              std::string currencyCode)
{
    ::billing::TakeSecondCoinChargeNoReq request;
    request.set_shop_id(std::move(shopId));
    request.set_product_id(std::move(productId));
    request.set_currency_code(std::move(currencyCode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::billing::SecondCoinClient(invoker).TakeChargeNo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        ShowErrorMessage(Localize("サーバーとの通信に失敗しました"));
        co_return std::string{};
    }
    if (result.Result->has_error_info()) {
        ShowErrorMessage(result.Result->error_info().error_msg());
        co_return std::string{};
    }
    if (result.Result->charge_no_str().empty()) {
        ShowErrorMessage(Localize("ChargeNoが正しくありません"));
        co_return std::string{};
    }
    co_return result.Result->charge_no_str();
}

// Spends a charge number that was taken for the same shop and product ids. Null means that a
// message has been shown; a reply that is not null must still be checked for success, as Convert
// does.
Task<Ref<const ::billing::ChargeSecondCoinRes>> VereraConvertHandler::ConvertTask(::billing::ProductInfo productInfo,
                                                                                  std::string chargeNo)
{
    ::billing::ChargeSecondCoinReq request;
    request.set_charge_no_str(std::move(chargeNo));
    request.set_shop_id(productInfo.shop_id());
    request.set_product_id(productInfo.pomlet_product_id());
    request.set_schedule_id(productInfo.schedule_id());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::billing::SecondCoinClient(invoker).Charge(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        ShowErrorMessage(Localize("サーバーとの通信に失敗しました"));
        // A refusal charged nothing, but a call that the game cut short as its channel was shut may have been charged
        // before its answer was lost: the header shows what the server holds. A lost connection ends on the title.
        co_await UserModel().Operator().LoadBalanceTask();
        // Convert still holds the loading here, so the player waits through this reload as well.
        co_return nullptr;
    }
    if (result.Result->has_error_info()) {
        ShowErrorMessage(result.Result->error_info().error_msg());
        co_return nullptr;
    }
    co_return result.Result;
}

// Lets plain functions such as AskAndConvert show a message, and coroutines go on without waiting
// for the popup.
void VereraConvertHandler::ShowErrorMessage(std::string message)
{
    ShowErrorMessageAsync(std::move(message)).Forget();
}

Task<> VereraConvertHandler::ShowErrorMessageAsync(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(message, {}, true);
}

} // namespace Verant::Pomlet
