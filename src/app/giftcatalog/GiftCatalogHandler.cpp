/*
 * Loads a catalogue from the server and steers a purchase through it. Opening sets the id, the
 * filter and, for a link, the picks; then UpdateGiftCatalogList fetches the products and creates
 * or refreshes the layer. A chosen product goes through the confirm popup to OnExchange, which
 * either sends the order or first opens a fruit selection that comes back with the fruits. After a
 * successful order the list is fetched again, which renews the score that TicketsOf reads. The
 * flag unLoaded, set on closing, makes list and exchange replies still under way be dropped.
 */
#include "app/giftcatalog/GiftCatalogHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/giftcatalog/FruitMultiSelectionLayer.h"
#include "app/giftcatalog/FruitSelectionLayer.h"
#include "app/giftcatalog/GiftCatalogConfirmPopupLayer.h"
#include "app/giftcatalog/GiftCatalogLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "bourse/bourse.client.h"

#include <algorithm>

// The catalogue itself: opening it, its confirm popup, the exchange and its result, and closing.
namespace Verant::Pomlet {

GiftCatalogHandler::GiftCatalogHandler(IAppHandlers& handlers) : AbstractHandler(handlers) {}

void GiftCatalogHandler::OpenGiftCatalog(std::string id, Callback<> close, bool openFruit)
{
    // Cleared first: OnClose and Unload leave it true, and the list reply would then be thrown
    // away.
    unLoaded = false;
    bourseId = std::move(id);
    onClose = std::move(close);
    LocalData().SetValue(LocalSaveKey::CatalogGiftVisited, true);
    const auto sortType = GiftCatalogDefines::ParseSortType(LocalData().GetValue<std::string>(
        LocalSaveKey::FruitSelectSortType, GiftCatalogDefines::SortTypeToName(GiftCatalogDefines::DEFAULT_SORT_TYPE)));
    // The kinds always start shown; only the order is kept.
    filterSetting = GiftCatalogDefines::FruitSelectionFilterSetting(sortType, true, true);
    UpdateGiftCatalogList(openFruit, false).Forget();
}

void GiftCatalogHandler::OpenGiftCatalogWithFruitMulti(std::string id, int orders, std::vector<std::string> fruitIds)
{
    unLoaded = false;
    bourseId = std::move(id);
    // A link's figures are its own: no more orders than the selection has places, no more picks than orders.
    numberOfOrders = std::clamp<std::int64_t>(orders, 1, GiftCatalogDefines::FRUIT_ORDER_LIMIT);
    // Guarded, because resize on a shorter list would pad it with empty ids. A link with 25 orders
    // and 12 ids ends as 10 orders and 10 picks; one with 3 orders and 2 ids keeps both picks and
    // a free place.
    if (static_cast<std::int64_t>(fruitIds.size()) > numberOfOrders)
        fruitIds.resize(static_cast<std::size_t>(numberOfOrders));
    selectFruits = std::move(fruitIds);
    LocalData().SetValue(LocalSaveKey::CatalogGiftVisited, true);
    const auto sortType = GiftCatalogDefines::ParseSortType(LocalData().GetValue<std::string>(
        LocalSaveKey::FruitSelectSortType, GiftCatalogDefines::SortTypeToName(GiftCatalogDefines::DEFAULT_SORT_TYPE)));
    filterSetting = GiftCatalogDefines::FruitSelectionFilterSetting(sortType, true, true);
    UpdateGiftCatalogList(false, true).Forget();
}

Task<> GiftCatalogHandler::Unload()
{
    // Set before the wait, so that list requests already under way give up when they resume.
    unLoaded = true;
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle,
        {SubLayerType::GiftCatalogLayer, SubLayerType::GiftCatalogConfirmPopupLayer,
         SubLayerType::GiftCatalogResultPopupLayer, SubLayerType::FruitMultiSelectionConfirmPopupLayer,
         SubLayerType::FruitMultiSelectionLayer, SubLayerType::FruitSelectionFilterPopupLayer,
         SubLayerType::FruitSelectionLayer, SubLayerType::Connecting});
}

// The flags pick which screens close, in the order catalogue, single selection, multiple
// selection. A layer that is gone locks to null and is passed over, so callers need not know what
// is open.
void GiftCatalogHandler::CloseScreens(bool catalogue, bool single, bool multi)
{
    if (const Ref<GiftCatalogLayer> layer = giftCatalogLayer.Lock(); catalogue && layer)
        layer->Close();
    if (const Ref<FruitSelectionLayer> layer = fruitSelectionLayer.Lock(); single && layer)
        layer->Close();
    if (const Ref<FruitMultiSelectionLayer> layer = fruitMultiSelectionLayer.Lock(); multi && layer)
        layer->Close();
}

::item_enum::ItemCategory GiftCatalogHandler::GetItemCategory(const std::string& itemId) const
{
    return Master().Item().GetCategory(itemId);
}

std::int64_t GiftCatalogHandler::TicketsOf(::score_enum::UserScoreType grade) const
{
    return GiftCatalogLayer::TicketsOf(score, grade);
}

Task<Ref<const ::bourse::GetCatalogListReply>> GiftCatalogHandler::GetCatalogList()
{
    ::bourse::GetCatalogListRequest request;
    request.set_bourse_id(bourseId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bourse::BourseClient(invoker).GetCatalogList(request); });
    co_return result.Error ? nullptr : result.Result;
}

// Used for the first opening and for the refresh after an exchange. With both flags false it just
// renews the list; openFruit or openMulti goes on to the fruit selection once the catalogue layer
// stands.
Task<> GiftCatalogHandler::UpdateGiftCatalogList(bool openFruit, bool openMulti)
{
    const auto reply = co_await GetCatalogList();
    if (!reply || unLoaded) {
        CloseScreens(true, false, false);
        co_return;
    }
    // Kept in the member as well as shown: the ticket amount for the confirm popup is taken from
    // it later.
    score.assign(reply->score_desc_list().begin(), reply->score_desc_list().end());
    GiftCatalogLayer::Catalogs catalogs(reply->catalog_list().begin(), reply->catalog_list().end());
    // An open layer takes just new data. Its callbacks and the telop bar are set up once, when the
    // layer is made.
    if (const Ref<GiftCatalogLayer> open = giftCatalogLayer.Lock()) {
        open->UpdateList(std::move(catalogs), score);
    } else {
        const Ref<GiftCatalogLayer> layer =
            co_await LayerHandler().AddLayerAsync<GiftCatalogLayer>(LayerType::Middle, SubLayerType::GiftCatalogLayer);
        giftCatalogLayer = layer;
        layer->Setup(std::move(catalogs), score,
                     {
                         .onSelect = {this,
                                      [this](const ::bourse::BourseProductDetail& product) {
                                          OpenGiftCatalogConfirmPopupLayer(product, std::nullopt).Forget();
                                      }},
                         .openWebViewPopup = {this, [this](ExternalUrlPage page) { OpenWebViewPopup(page).Forget(); }},
                         .onClose = {this, [this] { OnClose(); }},
                         .getItemCategory = [this](const std::string& id) { return GetItemCategory(id); },
                     });
        const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
        telopBar = bar;
        bar->SetActive(true);
        bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
    }
    if (!openFruit && !openMulti)
        co_return;
    for (const ::bourse::BourseCatalog& catalog : reply->catalog_list()) {
        const auto& products = catalog.product_detail_list();
        const auto product = std::ranges::find(products, ::bourse_enum::FRUIT_SELECTION_ITEM,
                                               &::bourse::BourseProductDetail::product_type);
        if (product == products.end())
            continue;
        if (const Ref<GiftCatalogLayer> layer = giftCatalogLayer.Lock())
            layer->SelectTab(catalog.catalog_type(), true);
        if (openFruit) {
            OpenFruitSelectionLayer(*product).Forget();
        } else {
            // The multiple selection is entered here without passing OnExchange, so the product
            // and the pieces per pick that OnExchange would set are filled in first.
            // numberOfOrders and selectFruits already hold the link's values.
            currentBourseProductDetail = *product;
            orderUnit = product->qty();
            unLoaded = false;
            UpdateFruitsList().Forget();
        }
    }
}

Task<> GiftCatalogHandler::OpenGiftCatalogConfirmPopupLayer(::bourse::BourseProductDetail product,
                                                            std::optional<::bourse::FruitData> fruit)
{
    const std::int64_t tickets = TicketsOf(product.price_info().score_type());
    // Tested for a single order: at a price of 5, 4 tickets are a lack and 5 are not.
    const bool isLack = tickets < product.price_info().amount();
    const Ref<GiftCatalogConfirmPopupLayer> popup = co_await LayerHandler().AddLayerAsync<GiftCatalogConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::GiftCatalogConfirmPopupLayer);
    popup->Setup(
        product, std::move(fruit), isLack,
        {this,
         [this](const ::bourse::BourseProductDetail& ordered, std::int64_t orders,
                const std::optional<::bourse::FruitData>& chosen) {
             // No chosen fruit becomes an empty list, which OnExchange takes as still to be chosen
             // when the product is a fruit selection.
             OnExchange(ordered, orders, chosen ? Fruits{*chosen} : Fruits{}).Forget();
         }},
        {this, [this](const std::string& message) { OnExchangeError(message).Forget(); }},
        {this, [this](ExternalUrlPage page) { OpenWebViewPopup(page).Forget(); }},
        [this](const std::string& id) { return GetItemCategory(id); }, tickets);
}

// A fruit product passes here twice. The first time fruits is empty and a selection opens; the
// second time the confirmed selection brings the fruits and the order is sent. Other products are
// sent at once with an empty list.
Task<> GiftCatalogHandler::OnExchange(::bourse::BourseProductDetail product, std::int64_t orders, Fruits fruits)
{
    // Kept for the multiple selection, which limits its picks by numberOfOrders, marks its tiles
    // with orderUnit and hands the product back on confirming.
    currentBourseProductDetail = product;
    numberOfOrders = orders;
    orderUnit = product.qty();
    if (product.product_type() == ::bourse_enum::FRUIT_SELECTION_ITEM && fruits.empty()) {
        // The fruits are chosen first.
        if (orders >= 2) {
            // Picks of an earlier selection would otherwise fill places of this order.
            selectFruits.clear();
            unLoaded = false;
            co_await UpdateFruitsList();
        } else {
            co_await OpenFruitSelectionLayer(product);
        }
        co_return;
    }
    const auto reply = co_await ExchangeScoreForProduct(product, orders, std::move(fruits));
    if (!reply || unLoaded) {
        CloseScreens(true, true, true);
        co_return;
    }
    const auto& left = reply->score_desc_list();
    const auto remaining = std::ranges::find(left, product.price_info().score_type(), &::bourse::ScoreDesc::score_type);
    // A grade missing from the reply counts like one with 0 tickets: nothing of it is left to
    // spend on another fruit, so both selections close.
    if (remaining == left.end() || remaining->amount() < 1)
        CloseScreens(false, true, true);
    if (product.product_type() == ::bourse_enum::PRIZE_COMPETITION) {
        const Ref<GiftCatalogResultPopupLayer> result =
            co_await LayerHandler().AddLayerAsync<GiftCatalogResultPopupLayer>(
                LayerType::Middle, SubLayerType::GiftCatalogResultPopupLayer);
        result->Setup(product, [this](const std::string& id) { return GetItemCategory(id); });
    } else {
        // The multiple selection was closed when its order was confirmed, so just the single one
        // can still need closing.
        CloseScreens(false, true, false);
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
        popup->SetupNotifyOnly(Localize("プレゼントボックスにお贈りしました"), {});
    }
    // The tickets and the products as the server has them now.
    UpdateGiftCatalogList(false, false).Forget();
}

Task<Ref<const ::bourse::ExchangeScoreForProductResponse>>
GiftCatalogHandler::ExchangeScoreForProduct(::bourse::BourseProductDetail product, std::int64_t orders, Fruits fruits)
{
    ::bourse::ExchangeScoreForProductListRequest request;
    request.set_product_id(product.product_id());
    // The cast holds for counts up to ORDER_LIMIT: 999999999 is below the int32 maximum of
    // 2147483647.
    request.set_qty(static_cast<std::int32_t>(orders));
    *request.mutable_price_info() = product.price_info();
    // Each fruit once, its picks times the pieces of one pick, in the order first picked.
    for (const ::bourse::FruitData& fruit : fruits) {
        // With a product qty of 3, picks a, b, a become a with 6 and b with 3. Without fruits the
        // loop does not run and the item list stays empty.
        auto& items = *request.mutable_item_list();
        auto found = std::ranges::find(items, fruit.item_id(), &::common::ItemWithQty::item_id);
        if (found == items.end()) {
            auto& added = *items.Add();
            added.set_item_id(fruit.item_id());
            added.set_qty(product.qty());
        } else {
            found->set_qty(found->qty() + product.qty());
        }
    }
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::bourse::BourseClient(invoker).ExchangeScoreForProductList(request);
    });
    co_return result.Error ? nullptr : result.Result;
}

Task<> GiftCatalogHandler::OnExchangeError(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {});
}

Task<> GiftCatalogHandler::OpenWebViewPopup(ExternalUrlPage page)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await popup->Setup(page, true, {}, {});
}

void GiftCatalogHandler::OnClose()
{
    unLoaded = true;
    if (const Ref<GlobalTelopBar> bar = telopBar.Lock()) {
        if (!bar->ShowBeforeTelop())
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    // Called through a copy, since the callback may open the catalogue again and OpenGiftCatalog
    // assigns onClose while it runs. An unset callback is skipped.
    if (const auto close = onClose)
        close();
}

void GiftCatalogHandler::BringTelopBarFront()
{
    // The fruit screens call this after their layer is added or refreshed, so that the bar does
    // not stay beneath it. Without a live bar nothing happens.
    if (const Ref<GlobalTelopBar> bar = telopBar.Lock())
        bar->MoveFront();
}

} // namespace Verant::Pomlet
