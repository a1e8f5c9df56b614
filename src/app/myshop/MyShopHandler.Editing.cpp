// Editing the player's own shop: its texts, the withdraw mode, a new price, the move to the top, and withdrawing one,
// all or the sold products; and the questions before an unsaved price or listing is left.

#include "app/myshop/MyShopHandler.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/myshop/MyShopPriceInfoView.h"
#include "app/myshop/screens/MyShopEditScreens.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "myshop/myshop.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

/// How long the move to the top rests after a request.
constexpr int MoveToTopBlockMilliseconds = 500;

} // namespace

// The menu leads to the shop's texts, the withdraw mode and the clearing of sold products. Its
// layer is remembered so that HomeToRemoveMode and RemoveProductsAsync can close it later.
Task<> MyShopHandler::OpenMyShopEditLayer()
{
    const Ref<MyShopEditLayer> menu =
        co_await LayerHandler().AddLayerAsync<MyShopEditLayer>(LayerType::Middle, SubLayerType::MyShopEditLayer);
    myShopEditLayer = menu;
    menu->Setup({this, [this] { OpenMyShopEditMessageLayer().Forget(); }}, {this, [this] { HomeToRemoveMode(true); }},
                {this, [this] { OpenMyShopEditSoldOutLayer().Forget(); }});
}

Task<> MyShopHandler::OpenMyShopEditMessageLayer()
{
    // The editor is filled from the held shop data, so it does not open before there is any.
    if (!myShopInfo)
        co_return;
    const Ref<MyShopEditMessageLayer> editor = co_await LayerHandler().AddLayerAsync<MyShopEditMessageLayer>(
        LayerType::Middle, SubLayerType::MyShopEditMessageLayer);
    myShopEditMessageLayer = editor;
    editor->Setup(
        myShopInfo->shop_name(), myShopInfo->welcome_message(), myShopInfo->thank_you_message(),
        {this,
         [this](const std::string& text, Callback<void(bool)> result, MyShopEditMessageLayer::MessageType type) {
             // The input goes back to the editor through a weak reference; if the editor has
             // closed meanwhile, the text is dropped.
             if (const Ref<MyShopEditMessageLayer> open = myShopEditMessageLayer.Lock())
                 open->CompleteInput(text, std::move(result), type);
         }},
        {this, [](bool) {}},
        {this, [this](const std::string& name, const std::string& welcome,
                      const std::string& thanks) { UpdateShopMessagesAsync(name, welcome, thanks).Forget(); }},
        {this, [this] { OpenEditBackWarnPopup().Forget(); }});
}

// Yes closes the editor without sending its texts, and no leaves it open as it was.
Task<> MyShopHandler::OpenEditBackWarnPopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect({}, Localize("まだ店名とメッセージの変更が\n完了していませんが戻ってよろしいですか？"),
                       Localize("はい"), Localize("いいえ"),
                       {this, [this](bool yes) {
                            if (!yes)
                                return;
                            if (const Ref<MyShopEditMessageLayer> editor = myShopEditMessageLayer.Lock())
                                editor->Close();
                        }});
}

// Sends all three texts together, even if only one was edited. The held data and the open layers
// change only after the request has succeeded, so a failure leaves the old texts in place.
Task<> MyShopHandler::UpdateShopMessagesAsync(std::string name, std::string welcome, std::string thanks)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    ::myshop::UpsertShopInfoParam request;
    request.set_shop_name(name);
    request.set_welcome_messge(welcome);
    request.set_thank_you_message(thanks);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).UpsertShopInfo(request); });
    if (result.Error)
        co_return;
    LayerHandler().AddToast(ToastType::MyShop, Localize("店名とメッセージを変更しました"));
    if (myShopInfo) {
        // The held reply is not edited. A changed copy takes its place, so whoever still holds the
        // old one sees no change.
        auto changed = MakeShared<::myshop::MyShopInfoReply>(*myShopInfo);
        changed->set_shop_name(name);
        changed->set_welcome_message(welcome);
        changed->set_thank_you_message(thanks);
        myShopInfo = changed;
    }
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->TopLayer().UpdateShopInfo(name, welcome);
    // The editor stays open with its button off, since the texts just sent are now the saved ones.
    if (const Ref<MyShopEditMessageLayer> editor = myShopEditMessageLayer.Lock())
        editor->EnableOkButton(false);
}

Task<> MyShopHandler::OpenMyShopEditSoldOutLayer()
{
    const Ref<MyShopEditSoldItemLayer> confirm = co_await LayerHandler().AddLayerAsync<MyShopEditSoldItemLayer>(
        LayerType::Middle, SubLayerType::MyShopEditSoldItemLayer);
    // Remembered so that RemoveProductsAsync can close it once the sold products are gone.
    myShopEditSoldItemLayer = confirm;
    confirm->Setup({this, [this] { RemoveAllSoldItem().Forget(); }});
}

// Both entering and leaving the withdraw mode pass through here, which keeps the shop layer and
// shopMode in step. Either layer may be gone already; the mode is set all the same.
void MyShopHandler::HomeToRemoveMode(bool remove)
{
    if (const Ref<MyShopEditLayer> menu = myShopEditLayer.Lock())
        menu->Close();
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock())
        layer->ToRemoveMode(remove);
    shopMode = remove ? ShopMode::Remove : ShopMode::Home;
}

Task<> MyShopHandler::RemoveAnItem(::myshop::ProductInfo product)
{
    const Ref<const ::master::ClientItemMst> master = Master().Item().GetOrDefault(product.item_id());
    // The confirmation is built from the master row, so a product without one cannot be withdrawn
    // from here.
    if (!master)
        co_return;
    // Fixed before the question opens, and used for both its wording and the steps after the
    // removal. A sale that happens while the question is open shows up later as a result code in
    // RemoveProductsAsync.
    const bool soldOut = product.is_sold();
    const auto entries = ConvertToUpsertProductInfo({product}, false);
    const Ref<MyShopItemConfirmLayer> confirm = co_await LayerHandler().AddLayerAsync<MyShopItemConfirmLayer>(
        LayerType::Middle, SubLayerType::MyShopItemConfirmLayer);
    confirm->Setup(*master,
                   {this,
                    [this, entries, soldOut](bool yes) {
                        if (yes)
                            RemoveProductsAsync(entries, soldOut).Forget();
                    }},
                   soldOut ? MyShopItemConfirmLayer::ConfirmType::RemoveSoldOut
                           : MyShopItemConfirmLayer::ConfirmType::RemoveSelling,
                   product.price(), CalculateProfit(product.price()), {});
}

Task<> MyShopHandler::RemoveAllItem()
{
    const Ref<MyShopCancelPopupLayer> popup = co_await LayerHandler().AddLayerAsync<MyShopCancelPopupLayer>(
        LayerType::Front, SubLayerType::MyShopCancelPopupLayer);
    // Weak, so that the callback that the popup holds does not keep the popup itself alive.
    const Weak<MyShopCancelPopupLayer> shown = popup;
    popup->Setup({this, [this, shown](bool yes) {
                      // The products are read when the player says yes, not when the popup opens,
                      // so a reload in between is taken into account. Sold products are included.
                      if (yes && myShopInfo) {
                          const MyShopProducts products(myShopInfo->product_list().begin(),
                                                        myShopInfo->product_list().end());
                          RemoveProductsAsync(ConvertToUpsertProductInfo(products, false), false).Forget();
                          // The withdraw mode ends without waiting for the request's result.
                          HomeToRemoveMode(false);
                      }
                      // Reached on yes and no alike.
                      if (const Ref<MyShopCancelPopupLayer> open = shown.Lock())
                          open->Close();
                  }});
}

Task<> MyShopHandler::RemoveAllSoldItem()
{
    MyShopProducts sold;
    if (myShopInfo)
        for (const auto& product : myShopInfo->product_list())
            if (product.is_sold())
                sold.push_back(product);
    // Passing true makes a full success close the confirmation and the edit menu as well.
    co_await RemoveProductsAsync(ConvertToUpsertProductInfo(sold, false), true);
}

// The common end of withdrawing one product, all of them or the sold ones. The reply has a result
// for each product, so some can fail while others succeed, and a single failure leads to the
// notice. soldOutOnly decides what follows a full success, not which products are removed.
Task<> MyShopHandler::RemoveProductsAsync(std::vector<::myshop::UpsertProductInfo> targets, bool soldOutOnly)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    ::myshop::RemoveProductParam request;
    for (const auto& target : targets)
        *request.add_remove_target_list() = target;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).RemoveProduct(request); });
    // Without a reply nobody knows what was removed, so the layers and the belongings stay
    // untouched.
    if (result.Error || !result.Result)
        co_return;
    if (itemDetailLayer)
        Service().ItemDetail().Close();
    const auto& results = result.Result->remove_results();
    const bool failed = std::ranges::any_of(
        results, [](const ::myshop::RemoveResult& entry) { return entry.result_code() != ::myshop_enum::RR_SUCCESS; });
    if (failed) {
        // One product sold meanwhile is enough to choose the first text, even if others failed for
        // another reason.
        const bool soldMeanwhile = std::ranges::any_of(results, [](const ::myshop::RemoveResult& entry) {
            return entry.result_code() == ::myshop_enum::RR_ITEM_SOLD_OUT;
        });
        ShowNotice(soldMeanwhile ? Localize("取り下げ作業中に\n対象の商品が売れてしまいました")
                                 : Localize("操作を完了できませんでした\n通信状況をご確認のうえ再度お試しください"),
                   {this,
                    [this] {
                        ReloadAll().Forget();
                        if (itemDetailLayer)
                            Service().ItemDetail().Close();
                    }})
            .Forget();
        // The notice is not awaited, so this does not depend on its being closed. If A was removed
        // and B failed, A still comes back into the belongings.
        UpsertItemAfterRemove(targets, {results.begin(), results.end()});
        co_return;
    }
    if (soldOutOnly) {
        LayerHandler().AddToast(ToastType::MyShop, Localize("SOLD OUTの商品を片付けました"));
        ReloadAll().Forget();
        // A single sold product from RemoveAnItem ends up here too, so either of these layers may
        // be absent.
        if (const Ref<MyShopEditSoldItemLayer> confirm = myShopEditSoldItemLayer.Lock())
            confirm->Close();
        if (const Ref<MyShopEditLayer> menu = myShopEditLayer.Lock())
            menu->Close();
        // Leaves without UpsertItemAfterRemove, because sold products give nothing back.
        co_return;
    }
    LayerHandler().AddToast(ToastType::MyShop, Localize("出品を取り下げました"));
    ReloadAll().Forget();
    UpsertItemAfterRemove(targets, {results.begin(), results.end()});
}

void MyShopHandler::UpsertItemAfterRemove(const std::vector<::myshop::UpsertProductInfo>& targets,
                                          const std::vector<::myshop::RemoveResult>& results)
{
    // An unsold product comes back into the belongings; a sold one cleared away brings nothing.
    for (const auto& entry : results) {
        if (entry.result_code() != ::myshop_enum::RR_SUCCESS)
            continue;
        // Item id and index together identify a product. With targets A at index 0 unsold and A at
        // index 1 sold, both removed, only index 0 gives one A back.
        const bool unsold = std::ranges::any_of(targets, [&](const ::myshop::UpsertProductInfo& target) {
            return target.item_id() == entry.item_id() && target.product_idx() == entry.item_idx() && !target.is_sold();
        });
        if (unsold)
            UserModel().Operator().UpsertItem(entry.item_id(), 1, IslandNotice::No);
    }
}

Task<> MyShopHandler::OnConfirmChangePrice(::myshop::ProductInfo product)
{
    // The new price travels in the request alone: a failed change leaves the product as the shop has it.
    product.set_price(currentPrice);
    co_await UpdatePriceAsync(ConvertToUpsertProductInfo({product}, true), currentPrice);
}

// The price comes by value, so that confirmedPrice becomes the price that was sent even if
// currentPrice changes while the call runs.
Task<> MyShopHandler::UpdatePriceAsync(std::vector<::myshop::UpsertProductInfo> entries, int price)
{
    if (!co_await CheckEventPeriod(false))
        co_return;
    ::myshop::UpsertProductParam request;
    for (const auto& entry : entries)
        *request.add_products() = entry;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).UpsertProduct(request); });
    if (result.Error || !result.Result) {
        // The item detail stays open, and its button is turned on again so that the player can
        // retry.
        if (const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock())
            popup->ActivateConfirmChangePriceButton(true);
        co_return;
    }
    if (result.Result->result_code() == ::myshop_enum::PMR_SUCCESS) {
        // OnBackToEdit compares with this value, so going back with the price just saved asks no
        // question.
        confirmedPrice = price;
        LayerHandler().AddToast(ToastType::MyShop, Localize("価格を変更しました"));
        if (itemDetailLayer)
            Service().ItemDetail().Close();
        co_await ReloadAll();
        co_return;
    }
    // The call itself went through, but the shop refused the change. Every code other than sold
    // out gets the general text, and in both cases the reload waits for the notice's callback.
    const bool sold = result.Result->result_code() == ::myshop_enum::PMR_ITEM_SOLD_OUT;
    co_await ShowNotice(sold ? Localize("対象の商品が売れてしまいました")
                             : Localize("操作を完了できませんでした\n通信状況をご確認のうえ再度お試しください"),
                        {this, [this] {
                             ReloadAll().Forget();
                             if (itemDetailLayer)
                                 Service().ItemDetail().Close();
                         }});
}

void MyShopHandler::OnBackToEdit(Callback<> backToEdit)
{
    // Captures backToEdit by value, because the question may be answered after this method has
    // returned.
    const auto goBack = [this, backToEdit] {
        if (backToEdit)
            backToEdit();
        // Puts the confirmed price back on display: with 500 confirmed and 800 entered, the view
        // returns to 500 and the profit on 500.
        if (const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock())
            popup->PriceInfoView<MyShopPriceInfoView>().UpdatePrice(confirmedPrice, CalculateProfit(confirmedPrice));
    };
    if (confirmedPrice == currentPrice) {
        goBack();
        return;
    }
    AskBeforeLeaving(Localize("価格の変更が保存されていませんが\n戻りますか？"), {this, goBack}).Forget();
}

// Unlike OnBackToEdit, this asks every time, with no comparison of prices first. A no leaves the
// item detail open.
void MyShopHandler::QuitSellingConfirmation()
{
    AskBeforeLeaving(Localize("まだ商品が出品されていませんが\n戻ってよろしいですか？"),
                     {this,
                      [this] {
                          if (itemDetailLayer)
                              Service().ItemDetail().Close();
                      }})
        .Forget();
}

Task<> MyShopHandler::AskBeforeLeaving(std::string body, Callback<> onYes)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The popup's callback holds its own copy of onYes, since the answer can come after this
    // coroutine has ended. A no runs nothing.
    popup->SetupSelect({}, body, Localize("はい"), Localize("いいえ"), {this, [onYes](bool yes) {
                                                                            if (yes)
                                                                                onYes();
                                                                        }});
}

// The result tells the caller whether the product now counts as moved. A request during the block
// gets its own value of moved back, and a failed event check or call gives false.
Task<bool> MyShopHandler::MoveItemToTopAsync(std::string itemId, int productIdx, bool moved)
{
    if (isMoveToTopBlock)
        co_return moved;
    // Started before the first wait, so the block runs from the player's request and not from the
    // reply: a call of 800 ms does not stretch the 500.
    MoveToTopBlock().Forget();
    if (!co_await CheckEventPeriod(false))
        co_return false;
    // A product that has already been moved sends no request, but still gets the toast and the
    // reload.
    if (!moved) {
        ::myshop::OrganizeProductParam request;
        request.set_item_id(std::move(itemId));
        request.set_item_idx(productIdx);
        const auto result = co_await Network().AsyncUnaryCallTask(
            [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).OrganizeProduct(request); });
        // An empty product list in the reply counts as a failure too.
        if (result.Error || !result.Result || result.Result->product_list().empty())
            co_return false;
    }
    // The toast goes first: one asked for while the reload's call runs would be dropped.
    LayerHandler().AddToast(ToastType::MyShop, Localize("商品の並びを変更しました"));
    ReloadAll().Forget();
    co_return true;
}

// Runs apart from the request that starts it, so the flag is lowered after the delay whether that
// request succeeds, fails or is still under way.
Task<> MyShopHandler::MoveToTopBlock()
{
    isMoveToTopBlock = true;
    co_await DelayMilliseconds(MoveToTopBlockMilliseconds);
    isMoveToTopBlock = false;
}

} // namespace Verant::Pomlet
