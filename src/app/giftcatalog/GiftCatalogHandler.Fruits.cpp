/*
 * Fetches the fruits with the current sort and filter, shows them in a screen for one pick or for
 * several, and carries the picks on to an exchange or into a recipe link. Both screens draw on the
 * shared filterSetting; the one for several also depends on currentBourseProductDetail,
 * numberOfOrders and orderUnit, which must be set before UpdateFruitsList runs. A tap there
 * changes selectFruits and redraws through ShowPicks, and a confirmed selection goes to OnExchange
 * with one entry per pick.
 */
#include "app/giftcatalog/GiftCatalogHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/giftcatalog/FruitMultiSelectionConfirmPopupLayer.h"
#include "app/giftcatalog/FruitMultiSelectionLayer.h"
#include "app/giftcatalog/FruitSelectionFilterPopupLayer.h"
#include "app/giftcatalog/FruitSelectionLayer.h"
#include "app/giftcatalog/GiftCatalogLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "bourse/bourse.client.h"
#include "master/item_master.pb.h"

#include <algorithm>

// The fruit selections of the catalogue: the single one, the one of several orders with its picks, their sort and
// filter, and the way to the recipes and back.
namespace Verant::Pomlet {

Task<Ref<const ::bourse::FruitSelectionResponse>> GiftCatalogHandler::GetFruitSelectionList()
{
    ::bourse::FruitSelectionRequest request;
    const auto [order, direction] = GiftCatalogDefines::GetProtoSortType(filterSetting.SortType);
    request.set_fruit_order(order);
    request.set_order_type(direction);
    // A kind is named just when the other is off. With both shown, both flags go out false and no
    // kind is singled out; with RadidivivOnly alone they go out true and false.
    request.set_is_radidiviv(filterSetting.RadidivivOnly && !filterSetting.DozodozazOnly);
    request.set_is_dozodozaz(filterSetting.DozodozazOnly && !filterSetting.RadidivivOnly);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::bourse::BourseClient(invoker).GetFruitSelection(request); });
    // An error becomes null, so callers have one thing to test.
    co_return result.Error ? nullptr : result.Result;
}

Task<> GiftCatalogHandler::OpenFruitSelectionLayer(::bourse::BourseProductDetail product)
{
    const auto reply = co_await GetFruitSelectionList();
    // The catalogue may have been closed while the reply was on its way, so unLoaded is tested
    // after the wait; otherwise a late reply would add a layer to a catalogue already left.
    if (!reply || unLoaded) {
        CloseScreens(true, true, false);
        co_return;
    }
    Fruits fruits(reply->fruit_list().begin(), reply->fruit_list().end());
    Ref<FruitSelectionLayer> layer = fruitSelectionLayer.Lock();
    if (layer) {
        layer->UpdateList(std::move(fruits));
    } else {
        layer = co_await LayerHandler().AddLayerAsync<FruitSelectionLayer>(LayerType::Middle,
                                                                           SubLayerType::FruitSelectionLayer);
        fruitSelectionLayer = layer;
        layer->Setup(product, std::move(fruits),
                     {this,
                      [this](const ::bourse::BourseProductDetail& chosen, const ::bourse::FruitData& fruit) {
                          OpenGiftCatalogConfirmPopupLayer(chosen, fruit).Forget();
                      }},
                     {this, [this] { OpenRecipe(false); }}, {this, [this] { OpenSortPopupLayer(false).Forget(); }});
    }
    layer->SetSortName(filterSetting.SortType);
    layer->UpdateFilterButton(filterSetting.IsFilterOn());
    BringTelopBarFront();
}

Task<> GiftCatalogHandler::UpdateFruitsList()
{
    const auto reply = co_await GetFruitSelectionList();
    if (!reply || unLoaded) {
        CloseScreens(true, false, true);
        co_return;
    }
    // Each tile is marked with what one pick gives.
    FruitPickList rows;
    for (const ::bourse::FruitData& fruit : reply->fruit_list())
        rows.push_back({.itemId = fruit.item_id(), .markedCount = orderUnit});
    Ref<FruitMultiSelectionLayer> layer = fruitMultiSelectionLayer.Lock();
    if (layer) {
        layer->UpdateList(std::move(rows));
    } else {
        // Picks that a link brought count only for fruits on offer: every kind is listed as the screen opens.
        std::erase_if(selectFruits, [&](const std::string& id) {
            // Done just at opening: a later refresh may be filtered to one kind, and dropping the
            // picks missing from it would lose those of the hidden kind.
            return std::ranges::none_of(rows, [&](const auto& row) { return row.itemId == id; });
        });
        layer = co_await LayerHandler().AddLayerAsync<FruitMultiSelectionLayer>(LayerType::Middle,
                                                                                SubLayerType::FruitMultiSelectionLayer);
        fruitMultiSelectionLayer = layer;
        layer->Setup(std::move(rows),
                     {
                         .onSelect = {this, [this](const std::string& id) { OnSelectFruit(id); }},
                         .onDelete = {this, [this](int index) { OnDeleteFruit(index); }},
                         .onGenerate = {this, [this] { OnFruitMultiExchange().Forget(); }},
                         .onSortOpen = {this, [this] { OpenSortPopupLayer(true).Forget(); }},
                         .onHelp = {},
                         .onClose = {},
                         .getSelectCount = [this](const std::string& id) { return SelectCount(id); },
                         .getIsLimit = [this] { return IsLimit(); },
                         .onOpenRecipe = {this, [this] { OpenRecipe(true); }},
                     },
                     static_cast<int>(numberOfOrders), orderUnit);
    }
    layer->SetSortName(filterSetting.SortType);
    layer->UpdateFilterButton(filterSetting.IsFilterOn());
    layer->UpdateGenerateInfo(selectFruits, true);
    BringTelopBarFront();
}

int GiftCatalogHandler::SelectCount(const std::string& itemId) const
{
    // Picks are stored singly, so a fruit taken twice stands twice in selectFruits: for picks a,
    // b, a the count of a is 2.
    return static_cast<int>(std::ranges::count(selectFruits, itemId));
}

bool GiftCatalogHandler::IsLimit() const
{
    // At least as many picks as orders: one more is never taken.
    return static_cast<std::int64_t>(selectFruits.size()) >= numberOfOrders;
}

void GiftCatalogHandler::OnSelectFruit(const std::string& itemId)
{
    // With 3 orders and 3 picks the tap is dropped here, whatever the screen shows, so tapping
    // cannot push selectFruits past numberOfOrders.
    if (IsLimit())
        return;
    selectFruits.push_back(itemId);
    ShowPicks();
}

void GiftCatalogHandler::OnDeleteFruit(int index)
{
    // The index is a place in selectFruits, so of two equal picks just the one at that place goes.
    // An index outside the list is ignored, as erasing there would be undefined.
    if (index < 0 || index >= static_cast<int>(selectFruits.size()))
        return;
    selectFruits.erase(selectFruits.begin() + index);
    ShowPicks();
}

void GiftCatalogHandler::ShowPicks()
{
    if (const Ref<FruitMultiSelectionLayer> layer = fruitMultiSelectionLayer.Lock()) {
        layer->UpdateGenerateInfo(selectFruits, true);
        layer->UpdateList();
    }
}

// Builds two lists from the same picks: fruits keeps one entry per pick for the exchange, rows
// joins equal ones for the popup. Picks a, b, a give three fruits, but the rows a with qty 2 and b
// with qty 1.
Task<> GiftCatalogHandler::OnFruitMultiExchange()
{
    if (!currentBourseProductDetail)
        co_return;
    Fruits fruits;
    FruitConfirmList rows;
    for (const std::string& id : selectFruits) {
        ::bourse::FruitData fruit;
        fruit.set_item_id(id);
        fruits.push_back(std::move(fruit));
        // Every fruit that goes is listed, also one that the item master does not know yet.
        const auto row = std::ranges::find(rows, id, &FruitConfirmLayoutItemData::itemId);
        if (row != rows.end())
            ++row->qty;
        else
            rows.push_back({Master().Item().GetOrDefault(id), 1, orderUnit, id});
    }
    const Ref<FruitMultiSelectionConfirmPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<FruitMultiSelectionConfirmPopupLayer>(
            LayerType::Middle, SubLayerType::FruitMultiSelectionConfirmPopupLayer);
    popup->Setup({this, [this](const FruitConfirmLayoutItemData& row) { OnTapItem(row); }},
                 {this,
                  [this, fruits] {
                      // The callback holds its own copy of fruits, so the order matches what the
                      // popup listed even if selectFruits changes meanwhile. The list has to go
                      // along, because OnExchange opens a selection instead when a fruit product
                      // comes without fruits.
                      CloseScreens(false, false, true);
                      if (currentBourseProductDetail)
                          OnExchange(*currentBourseProductDetail, numberOfOrders, fruits).Forget();
                  }},
                 {});
    popup->UpdateList(std::move(rows));
}

void GiftCatalogHandler::OnTapItem(const FruitConfirmLayoutItemData& row)
{
    // A row whose id the item master did not know has no itemMst, so there is nothing to open.
    if (row.itemMst)
        Service().ItemDetail().Open(row.itemMst->id(), false, ItemLockStatus::Hide);
}

Task<> GiftCatalogHandler::OpenSortPopupLayer(bool multi)
{
    const Ref<FruitSelectionFilterPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<FruitSelectionFilterPopupLayer>(
            LayerType::Front, SubLayerType::FruitSelectionFilterPopupLayer);
    popup->Setup(filterSetting, {this, [this, multi](const GiftCatalogDefines::FruitSelectionFilterSetting& setting) {
                                     // One popup serves both screens; multi, fixed when it opens,
                                     // decides which of them takes the setting.
                                     if (multi)
                                         OnSelectMultiFruitSortSetting(setting);
                                     else
                                         OnSelectSortSetting(setting).Forget();
                                 }});
}

Task<> GiftCatalogHandler::OnSelectSortSetting(GiftCatalogDefines::FruitSelectionFilterSetting setting)
{
    // Must come before the request, which reads filterSetting. The kinds live in this member
    // alone; just the sort order is written to local data.
    filterSetting = setting;
    LocalData().SetValue(LocalSaveKey::FruitSelectSortType, GiftCatalogDefines::SortTypeToName(setting.SortType));
    if (const Ref<FruitSelectionLayer> layer = fruitSelectionLayer.Lock()) {
        layer->SetSortName(setting.SortType);
        layer->UpdateFilterButton(setting.IsFilterOn());
    }
    const auto reply = co_await GetFruitSelectionList();
    // Without an answer the list keeps what it shows.
    if (!reply)
        co_return;
    // Locked afresh, as the layer may have closed during the wait.
    if (const Ref<FruitSelectionLayer> layer = fruitSelectionLayer.Lock())
        layer->UpdateList(Fruits(reply->fruit_list().begin(), reply->fruit_list().end()));
}

void GiftCatalogHandler::OnSelectMultiFruitSortSetting(GiftCatalogDefines::FruitSelectionFilterSetting setting)
{
    filterSetting = setting;
    LocalData().SetValue(LocalSaveKey::FruitSelectSortType, GiftCatalogDefines::SortTypeToName(setting.SortType));
    if (const Ref<FruitMultiSelectionLayer> layer = fruitMultiSelectionLayer.Lock()) {
        layer->SetSortName(setting.SortType);
        layer->UpdateFilterButton(setting.IsFilterOn());
    }
    // UpdateFruitsList finds the open layer, swaps its rows and shows the same picks again.
    UpdateFruitsList().Forget();
}

void GiftCatalogHandler::OpenRecipe(bool multi)
{
    CloseScreens(true, true, true);
    // The id goes into a link: one that would break it up stands for the current catalogue.
    const bool plain = std::ranges::none_of(bourseId, [](char c) { return c == '/' || c == ',' || c == '='; });
    const std::string id = plain ? bourseId : std::string();
    std::string link;
    if (multi) {
        std::string ids;
        // This id is a fruit's and hides the catalogue's id outside the loop; the link below uses
        // the outer one.
        for (const std::string& id : selectFruits)
            ids += (ids.empty() ? "" : ",") + id;
        // For catalogue c1, 3 orders and picks x, y this gives
        // recipe/bourseId=c1/openfruitsmulti/numberOfOrders=3/selectFruitsIds=x,y. The slash parts
        // the fields, the equals sign a name from its value and the comma the ids, which is why
        // plain rejects these characters.
        link = "recipe/bourseId=" + id + "/openfruitsmulti/numberOfOrders=" + std::to_string(numberOfOrders) +
               "/selectFruitsIds=" + ids;
    } else {
        link = "recipe/bourseId=" + id + "/openfruits";
    }
    SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", link}});
}

} // namespace Verant::Pomlet
