// Listing an item in the player's own shop: whether anything may be listed today, which items may be, the price
// within the server's bounds, the confirmation and the listing itself.

#include "app/myshop/MyShopHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/inventory/InventoryHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/myshop/MyShopPriceInfoView.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"
#include "myshop/myshop.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

} // namespace

// Starts the listing flow without waiting for it. SellItemFlow then works as a chain of gates, and
// the inventory it opens calls back into OnSelectInventoryItem for the rest.
void MyShopHandler::SellItem()
{
    SellItemFlow().Forget();
}

// Runs the checks from cheapest to dearest: the mode, the local sell state, then the server's
// list. The inventory opens only if all of them pass, since its filter and its tap callback both
// read myShopNgIdInfo.
Task<> MyShopHandler::SellItemFlow()
{
    if (IsRemoveMode())
        co_return;
    if (GetSellState() != SellState::Active) {
        co_await ShowSellWarnPopup();
        co_return;
    }
    // The reply is kept in a member because GetSellableStatus and GetNgIdMessage read it later,
    // long after this coroutine has ended. A failed request stores null here, which also discards
    // the list of an earlier opening.
    myShopNgIdInfo = co_await GetUnSellableIdListAsync();
    if (!myShopNgIdInfo || !inventoryHandler)
        co_return;
    co_await inventoryHandler->OpenMyShop(
        soundHandler,
        {this, [this](const std::string& itemId, Callback<> close,
                      Callback<> refresh) { OnSelectInventoryItem(itemId, std::move(close), std::move(refresh)); }},
        {this,
         [this](const std::string& itemId) {
             // The cast carries the number over unchanged, so SellableStatus and the filter's enum
             // must keep the same values for the same meanings. Change both together.
             return static_cast<Filter::MyShopSellableStatus>(GetSellableStatus(itemId));
         }},
        IsFirstItemConfirmationPopup(), myShopNgIdInfo->days_after_end_of_sale());
}

// Reads the state again instead of taking it from the caller, so it does nothing if the state is
// Active by now. Any inactive state other than Slot_Max gets the sales count text.
Task<> MyShopHandler::ShowSellWarnPopup()
{
    const SellState state = GetSellState();
    if (state == SellState::Active)
        co_return;
    co_await ShowNotice(state == SellState::Slot_Max ? Localize("本日の出品上限に達しています")
                                                     : Localize("本日の販売個数の上限に達しました"));
}

// Gives null both when the event is over and when the call fails. In the first case
// CheckEventPeriod has already put up its popup, so the caller can simply stop.
Task<Ref<const ::myshop::GetUnsellableItemsReply>> MyShopHandler::GetUnSellableIdListAsync()
{
    if (!co_await CheckEventPeriod(false))
        co_return nullptr;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).GetUnsellableItems({}); });
    co_return result.Error ? nullptr : result.Result;
}

// Answers true once per event and has a side effect: it saves the event's end time as the mark of
// having been shown. With a saved end of 5000 and a current event ending at 5000 the answer is
// false; the next event, ending at 9000, gives true once and saves 9000. Call it only when the
// result will really be used.
bool MyShopHandler::IsFirstItemConfirmationPopup()
{
    const std::int64_t shown = LocalData().GetValue<std::int64_t>(LocalSaveKey::MyShopItemConfirmPopupTime, 0);
    // Without shop info there is no end time to compare or save, so nothing is marked and a later
    // call can still answer true.
    if (!myShopInfo || shown == myShopInfo->event_end_at())
        return false;
    LocalData().SetValue(LocalSaveKey::MyShopItemConfirmPopupTime, myShopInfo->event_end_at());
    return true;
}

// The server's bans are tested before the player's own stock, so a banned item that is also worn
// reports the ban. While myShopNgIdInfo is null the bans are skipped and only the stock decides.
SellableStatus MyShopHandler::GetSellableStatus(const std::string& itemId) const
{
    if (myShopNgIdInfo) {
        const auto& map = myShopNgIdInfo->unsellable_map();
        if (const auto found = map.find(itemId); found != map.end()) {
            // A permanent ban wins over any dated periods in the same entry, which are then not
            // looked at.
            if (found->second.every_time())
                return SellableStatus::NgEverytime;
            const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
            // Both ends count as inside the period. With a period of 1000 to 2000, an item is
            // refused at 2000 and passes at 2001. An entry whose periods are all past or still to
            // come falls through to the stock test.
            for (const auto& period : found->second.unsellable_period_list())
                if (period.start_at() <= now && now <= period.end_at())
                    return SellableStatus::NgPeriod;
        }
    }
    // A record-less item counts -1 and is never free.
    return UserModel().Own().HavingCount(itemId) > GetWearingCount(itemId) ? SellableStatus::Sellable
                                                                           : SellableStatus::NgWearing;
}

// Counts the copies in use, not whether the item is used at all, because GetSellableStatus needs
// at least one spare. Owning 3 with 2 in use leaves one to list, while owning 2 with 2 in use
// gives NgWearing.
int MyShopHandler::GetWearingCount(const std::string& itemId) const
{
    int count = 0;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().PomletPropertyList())
        count += static_cast<int>(std::ranges::count_if(
            pomlet->WearingItems(), [&](const ::common::PomletWearingItem& worn) { return worn.id() == itemId; }));
    const auto coordinates = UserModel().Fashions().Coordinates();
    // Only the first coordinate adds to the count; items in the later ones stay free to list. The
    // list may be empty or its first entry null, so both are tested before the access.
    if (!coordinates.empty() && coordinates.front())
        count +=
            static_cast<int>(std::ranges::count(FashionProtoExteinsion::ToIds(coordinates.front()->wearing()), itemId));
    if (const auto layouts = UserModel().Pot().GetLayouts())
        count += static_cast<int>(
            std::ranges::count_if(layouts->equip_items(),
                                  [&](const ::island::IslandEquipItem& placed) { return placed.item_id() == itemId; }));
    return count;
}

// The period text takes its number of days from the same reply that caused the refusal, falling
// back to 0 if that reply is gone. NgEverytime has no case of its own and gets the default text.
std::string MyShopHandler::GetNgIdMessage(SellableStatus status) const
{
    switch (status) {
    case SellableStatus::NgPeriod:
        return Localize("販売終了日から{0}日経過していない\nアイテムは出品できません",
                        myShopNgIdInfo ? myShopNgIdInfo->days_after_end_of_sale() : 0);
    case SellableStatus::NgWearing:
        return Localize("着用中のアイテムのため出品できません");
    default:
        return Localize("このアイテムは出品することができません");
    }
}

Task<> MyShopHandler::ShowNgIdPopup(SellableStatus status)
{
    const std::string text = GetNgIdMessage(status);
    if (text.empty())
        co_return;
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(text, {}, true);
}

// Checks the status again at the tap, whatever the inventory's filter showed, and explains a
// refusal in a popup. The inventory stays open then, as closeInventory is neither called nor
// passed on.
void MyShopHandler::OnSelectInventoryItem(const std::string& itemId, Callback<> closeInventory,
                                          Callback<> updateInventoryList)
{
    if (const SellableStatus status = GetSellableStatus(itemId); status != SellableStatus::Sellable) {
        ShowNgIdPopup(status).Forget();
        return;
    }
    ::myshop::ProductInfo product;
    // Builds a draft for one unit. Price 0 is a placeholder: OnConfirmSell copies the draft and
    // sets currentPrice on the copy.
    product.set_item_id(itemId);
    product.set_product_idx(0);
    product.set_qty(1);
    product.set_price(0);
    OnSelectItem(std::move(product), ItemDetailViewType::Sell, std::move(closeInventory),
                 std::move(updateInventoryList))
        .Forget();
}

// Takes the id by value because the coroutine suspends in the period check before using it; a
// reference could outlive the caller's string.
Task<Ref<const ::myshop::PriceInfoReply>> MyShopHandler::GetProductPriceInfoAsync(std::string itemId)
{
    if (!co_await CheckEventPeriod(false))
        co_return nullptr;
    ::myshop::PriceInfoParam request;
    request.set_item_id(std::move(itemId));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).PriceInfo(request); });
    co_return result.Error ? nullptr : result.Result;
}

// Updates the open detail view, if there is one, and records the price in either case.
// currentPrice is what OnConfirmSell shows and sends, so input that bypasses this method would not
// reach the listing.
void MyShopHandler::ApplyPriceInput(int price, ItemDetailViewType viewType)
{
    if (const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock())
        popup->PriceInfoView<MyShopPriceInfoView>().CompleteInput(price, CalculateProfit(price), viewType);
    currentPrice = price;
}

// Shows the confirmation for the price held in currentPrice; nothing is sent until the player
// answers yes. An item without master data ends the flow silently, since the layer needs that
// record.
Task<> MyShopHandler::OnConfirmSell(::myshop::ProductInfo product, Callback<> closeInventory)
{
    const Ref<const ::master::ClientItemMst> master = Master().Item().GetOrDefault(product.item_id());
    if (!master)
        co_return;
    const Ref<MyShopItemConfirmLayer> confirm = co_await LayerHandler().AddLayerAsync<MyShopItemConfirmLayer>(
        LayerType::Middle, SubLayerType::MyShopItemConfirmLayer);
    // Kept so that SellItemAsync can close the confirmation after success and DeleteLayers can
    // close it when the sales period ends.
    itemConfirmLayer = confirm;
    confirm->Setup(
        *master,
        {this,
         [this, product, closeInventory](bool yes) mutable {
             if (!yes)
                 return;
             ::myshop::ProductInfo priced = product;
             priced.set_price(currentPrice);
             // The flag false marks the entry as a new listing, not an update of an existing one.
             // Answering no returns before this point, leaving the draft and the inventory as they
             // were.
             SellItemAsync(ConvertToUpsertProductInfo({priced}, false), currentPrice, closeInventory).Forget();
         }},
        MyShopItemConfirmLayer::ConfirmType::Sell, currentPrice, CalculateProfit(currentPrice), {});
}

std::vector<::myshop::UpsertProductInfo> MyShopHandler::ConvertToUpsertProductInfo(const MyShopProducts& products,
                                                                                   bool update)
{
    std::vector<::myshop::UpsertProductInfo> entries;
    entries.reserve(products.size());
    for (const ::myshop::ProductInfo& product : products) {
        auto& entry = entries.emplace_back();
        entry.set_item_id(product.item_id());
        entry.set_product_idx(product.product_idx());
        entry.set_price(product.price());
        entry.set_qty(product.qty());
        entry.set_is_update(update);
        entry.set_is_sold(product.is_sold());
    }
    return entries;
}

// Sends the entries and, on success, brings the client into line: price, stock, badge, open
// layers, then the reloaded shop. A transport failure returns before any of this, so the layers
// stay open and nothing local changes.
Task<> MyShopHandler::SellItemAsync(std::vector<::myshop::UpsertProductInfo> products, int price,
                                    Callback<> closeInventory)
{
    if (!co_await CheckEventPeriod(false) || products.empty())
        co_return;
    ::myshop::UpsertProductParam request;
    for (auto& product : products)
        *request.add_products() = std::move(product);
    // The lambda captures a copy of the request, so the local one is still intact for the item id
    // read after success.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).UpsertProduct(request); });
    if (result.Error || !result.Result)
        co_return;
    switch (result.Result->result_code()) {
    case ::myshop_enum::PMR_SUCCESS:
        confirmedPrice = price;
        LayerHandler().AddToast(ToastType::MyShop, Localize("商品を出品しました"));
        // The -1 matches the single unit that OnSelectInventoryItem puts in the draft. Only the
        // first product is adjusted, which fits a request with one entry; sending several would
        // need a loop here.
        UserModel().Operator().UpsertItem(request.products(0).item_id(), -1, IslandNotice::No);
        UpdateNoticeIfNeeded();
        if (const Ref<MyShopItemConfirmLayer> confirm = itemConfirmLayer.Lock())
            confirm->Close();
        // The layers are closed before the reload, so the player does not wait for the server with
        // the finished confirmation still open.
        if (itemDetailLayer)
            Service().ItemDetail().Close();
        if (closeInventory)
            closeInventory();
        co_await ReloadAll();
        co_return;
    case ::myshop_enum::PMR_ITEM_SOLD_OUT:
        ShowNotice(Localize("対象の商品が売れてしまいました"), {this,
                                                                [this] {
                                                                    ReloadAll().Forget();
                                                                    if (itemDetailLayer)
                                                                        Service().ItemDetail().Close();
                                                                }})
            .Forget();
        // The notice above is not awaited, so this reload starts without waiting for the player's
        // OK. Tapping OK reloads once more and closes the item detail.
        co_await ReloadAll();
        co_return;
    // Other result codes change nothing locally; the reload just draws the shop as the server now
    // has it.
    default:
        co_await ReloadAll();
        co_return;
    }
}

} // namespace Verant::Pomlet
