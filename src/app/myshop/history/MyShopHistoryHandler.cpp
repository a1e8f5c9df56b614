/*
 * Runs the shop history: it opens the history layer, asks the server for pages and turns them into
 * rows, and drives the sort and favourite-removal screens. A tab change drops the kept replies,
 * starts a new run and reads from offset 0; scrolling to the end goes through `OnMore` to
 * `LoadMore`, which continues from the `next_offset` of the last reply kept for that list. Screens
 * are held weakly and locked again after a wait, since the player may have closed them meanwhile.
 * The edit screen pages through a reply of its own, so changing the list behind it does not
 * disturb its position.
 */
#include "app/myshop/history/MyShopHistoryHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/StoredEnumName.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/myshop/history/MyShopHistoryLayer.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/ui/RectTransform.h"
#include "myshop/myshop.client.h"

#include <algorithm>

namespace Verant::Pomlet {

MyShopHistoryHandler::MyShopHistoryHandler(IAppHandlers& handlers, Actions given)
    : AbstractHandler(handlers), actions(std::move(given))
{}

void MyShopHistoryHandler::OpenHistory()
{
    OpenHistoryFlow().Forget();
}

Task<> MyShopHistoryHandler::OpenHistoryFlow()
{
    if (myShopHistoryLayer)
        co_return;
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Friend);
    const Ref<MyShopHistoryLayer> layer =
        co_await LayerHandler().AddLayerAsync<MyShopHistoryLayer>(LayerType::Middle, SubLayerType::MyShopHistoryLayer);
    // Stored before `Setup`, because the callbacks handed over there find the layer through this
    // member.
    myShopHistoryLayer = layer;
    co_await ShowHeader();
    // The ticker was shown before the history layer was added, so it is brought forward again once
    // the layer and the header are up.
    bar->MoveFront();
    layer->Setup({
        .onChangeTab = {this, [this](DataType tab) { OnChangeTab(tab).Forget(); }},
        .onTapFavoriteEditButton = {this, [this] { OpenFavoriteEditLayer().Forget(); }},
        .onTapFilterButton = {this, [this] { OpenSortLayer().Forget(); }},
        .onProfileButton = actions.onProfile,
        .onItemThumb = actions.onItemThumb,
        .onVisit = actions.onVisit,
        .onMore = {this, [this] { OnMore(); }},
        .onClose = {this, [this] { Close(); }},
        .getShopState = actions.getShopState,
    });
}

Task<> MyShopHistoryHandler::ShowHeader()
{
    const Ref<GlobalHeader> contents = co_await LayerHandler().GetContentsHeaderAsync();
    header = contents;
    contents->ShowCurrenciesOnly();
    contents->ZevozuzTab().ShowBalloon(false);
    // The shop lowers its header; the history's stands at the top edge, with the ticker under it.
    if (const Ref<RectTransform> frame = RectTransform::Of(contents->GetNode())) {
        // The anchored position is that of the pivot, so with the pivot in the top right corner a
        // zero offset puts that corner right on the anchor.
        frame->SetPivot({1, 1});
        frame->SetAnchoredPosition({0, 0});
    }
}

// Reached through the layer's close action, so the header and the ticker are put back whichever
// way the screen was closed.
void MyShopHistoryHandler::Close()
{
    if (actions.resetHeader)
        actions.resetHeader();
    // The ticker is forced shut only when `ShowBeforeTelop` returns false; on true the bar stays
    // up. A bar that has already gone is passed over.
    if (const Ref<GlobalTelopBar> bar = telopBar.Lock(); bar && !bar->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    telopBar = nullptr;
    header = nullptr;
    if (const Ref<MyShopHistoryLayer> layer = myShopHistoryLayer.Lock())
        layer->Close();
}

// With the replies gone `NextOffset` gives -1 for all four lists, so a scroll to the end asks for
// nothing until the new first page is stored. `favoriteShopEditReply` is left alone, as it belongs
// to the edit screen.
void MyShopHistoryHandler::Clear()
{
    sellLogReply = nullptr;
    buyLogReply = nullptr;
    favoriteShopReply = nullptr;
    visitLogReply = nullptr;
    if (const Ref<MyShopHistoryLayer> layer = myShopHistoryLayer.Lock())
        layer->Clear();
}

// Loads the first page of a list. Besides the tabs, a new sort order and a saved removal come here
// to reload the favourites.
Task<> MyShopHistoryHandler::OnChangeTab(DataType tab)
{
    Clear();
    // The run tells apart two visits to the same tab. Choosing Buy, Sell and Buy again makes runs
    // 1, 2 and 3; the reply to run 1 then finds `tabRun` at 3 and is dropped, although the tab
    // matches.
    const int run = ++tabRun;
    // A page that comes after the player chose another list is of no use.
    const auto current = [this, run, tab]() -> Ref<MyShopHistoryLayer> {
        const Ref<MyShopHistoryLayer> layer = myShopHistoryLayer.Lock();
        // The tab is compared as well because a reload of the favourites does not pass through the
        // layer's `Select`: the run can be the newest while the layer shows another list.
        return layer && run == tabRun && layer->CurrentSubTab() == tab ? layer : nullptr;
    };
    switch (tab) {
    case DataType::Buy:
    case DataType::Sell: {
        const auto reply = co_await GetSalesLogAsync(tab == DataType::Buy, 0);
        const Ref<MyShopHistoryLayer> layer = current();
        if (!reply || !layer)
            co_return;
        (tab == DataType::Buy ? buyLogReply : sellLogReply) = reply;
        // The totals over the sales come from the first page; `LoadMore` adds rows and leaves them
        // as they are.
        if (tab == DataType::Sell)
            layer->UpdateSellInfo(*reply);
        // A negative `next_offset` marks the last page, so `more` is false and the scroll trigger
        // is not armed again.
        layer->AddRows(SalesRows(*reply, Master()), reply->next_offset() >= 0);
        co_return;
    }
    case DataType::Favorite: {
        const auto reply = co_await GetFavoriteListAsync(0);
        const Ref<MyShopHistoryLayer> layer = current();
        if (!reply || !layer)
            co_return;
        // Kept after the check, so a dropped reply cannot move the position from which the next
        // page is read.
        favoriteShopReply = reply;
        layer->UpdateFavoriteInfo(*reply, GetSavedOrderType());
        layer->AddRows(ShopRows(reply->favorite_shop_list()), reply->next_offset() >= 0);
        co_return;
    }
    case DataType::Visit: {
        const auto reply = co_await GetVisitLogListAsync(0);
        const Ref<MyShopHistoryLayer> layer = current();
        if (!reply || !layer)
            co_return;
        visitLogReply = reply;
        // Each visit wraps its shop in a log entry, so the shops are copied out into the plain
        // list that `ShopRows` takes.
        google::protobuf::RepeatedPtrField<::myshop::ShopInfo> shops;
        for (const auto& visit : reply->visit_log_list())
            *shops.Add() = visit.shop_info();
        layer->AddRows(ShopRows(shops), reply->next_offset() >= 0);
        co_return;
    }
    }
}

// A list with no reply yet and a list at its end both come out negative, so one test for 0 or more
// answers whether there is a page to ask for.
int MyShopHistoryHandler::NextOffset(DataType tab) const
{
    switch (tab) {
    case DataType::Buy:
        return buyLogReply ? buyLogReply->next_offset() : -1;
    case DataType::Sell:
        return sellLogReply ? sellLogReply->next_offset() : -1;
    case DataType::Favorite:
        return favoriteShopReply ? favoriteShopReply->next_offset() : -1;
    case DataType::Visit:
        return visitLogReply ? visitLogReply->next_offset() : -1;
    }
    return -1;
}

void MyShopHistoryHandler::OnMore()
{
    // The trigger can fire while the first page is still on its way; the offset is -1 then and
    // nothing is sent.
    const Ref<MyShopHistoryLayer> layer = myShopHistoryLayer.Lock();
    if (layer && NextOffset(layer->CurrentSubTab()) >= 0)
        LoadMore(layer->CurrentSubTab()).Forget();
}

Task<> MyShopHistoryHandler::LoadMore(DataType tab)
{
    // The run is read and not raised: a further page belongs to the list already shown, and a
    // change of list during the wait makes it stale.
    const int run = tabRun;
    // Taken before the wait. If the first reply gave 50, this call asks for up to 50 entries from
    // offset 50, and its own reply then replaces the first one and supplies the next offset.
    const int offset = NextOffset(tab);
    const auto current = [this, run]() -> Ref<MyShopHistoryLayer> {
        return run == tabRun ? myShopHistoryLayer.Lock() : nullptr;
    };
    if (tab == DataType::Buy || tab == DataType::Sell) {
        const auto reply = co_await GetSalesLogAsync(tab == DataType::Buy, offset);
        if (const Ref<MyShopHistoryLayer> layer = current(); reply && layer) {
            (tab == DataType::Buy ? buyLogReply : sellLogReply) = reply;
            // The kept reply is just the latest page; the rows of the earlier ones live on in the
            // layer's list, to which these are added.
            layer->AddRows(SalesRows(*reply, Master()), reply->next_offset() >= 0);
        }
    } else if (tab == DataType::Favorite) {
        const auto reply = co_await GetFavoriteListAsync(offset);
        if (const Ref<MyShopHistoryLayer> layer = current(); reply && layer) {
            favoriteShopReply = reply;
            layer->AddRows(ShopRows(reply->favorite_shop_list()), reply->next_offset() >= 0);
        }
    } else {
        const auto reply = co_await GetVisitLogListAsync(offset);
        if (const Ref<MyShopHistoryLayer> layer = current(); reply && layer) {
            visitLogReply = reply;
            google::protobuf::RepeatedPtrField<::myshop::ShopInfo> shops;
            for (const auto& visit : reply->visit_log_list())
                *shops.Add() = visit.shop_info();
            layer->AddRows(ShopRows(shops), reply->next_offset() >= 0);
        }
    }
}

namespace {

// Names one page of one list, such as "buy@0" or "sell@50", so that different pages get different
// keys.
std::string PageKey(const std::string& list, int offset)
{
    return list + "@" + std::to_string(offset);
}

} // namespace

// Null stands for both a refused event check and a failed call, and the callers then leave the
// list as it is. `checkEventPeriod` is called without a test, so the owner has to supply it.
Task<Ref<const ::myshop::ItemSalesLogReply>> MyShopHistoryHandler::GetSalesLogAsync(bool bought, int offset)
{
    if (!co_await actions.checkEventPeriod())
        co_return nullptr;
    ::myshop::ItemSalesLogParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(LOAD_MAX);
    request.set_is_bought(bought);
    // The purchases and the sales, and each of their pages, are calls of their own: a tab changed at once after a
    // reply is no repeat of the call before.
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(PageKey(bought ? "buy" : "sell", offset),
              [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).ItemSalesLog(request); }));
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::myshop::GetFavoriteShopListReply>> MyShopHistoryHandler::GetFavoriteListAsync(int offset,
                                                                                               bool forEditing)
{
    if (!co_await actions.checkEventPeriod())
        co_return nullptr;
    ::myshop::GetFavoriteShopListParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(LOAD_MAX);
    // The saved order is read once, here; the key below takes it from the request, so the two
    // agree. For an order numbered 2 the second page of fifty has the key "favorites2@50", and a
    // change of order gives a new key.
    request.set_order(GetSavedOrderType());
    const auto result = co_await Network().AsyncUnaryCallTask(Keyed(
        PageKey((forEditing ? "edit" : "favorites") + std::to_string(request.order()), offset),
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).GetFavoriteShopList(request); }));
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::myshop::GetVisitLogReply>> MyShopHistoryHandler::GetVisitLogListAsync(int offset)
{
    if (!co_await actions.checkEventPeriod())
        co_return nullptr;
    ::myshop::GetVisitLogParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(LOAD_MAX);
    const auto result =
        co_await Network().AsyncUnaryCallTask(Keyed(PageKey("visit", offset), [request](CallInvoker& invoker) {
            return ::myshop::MyShopClient(invoker).GetVisitLog(request);
        }));
    co_return result.Error ? nullptr : result.Result;
}

Task<> MyShopHistoryHandler::OpenFavoriteEditLayer()
{
    // Marks of an edit screen left unsaved go with it: a new screen shows every shop unmarked.
    favoriteDeleteList.clear();
    const Ref<MyShopFavoriteEditLayer> edit = co_await LayerHandler().AddLayerAsync<MyShopFavoriteEditLayer>(
        LayerType::Middle, SubLayerType::MyShopFavoriteEditLayer);
    favoriteEditLayer = edit;
    // The callbacks are in place before the first page is asked for, so the screen can be used and
    // closed during the wait.
    edit->Initialize({this, [this](const std::string& mycode, bool remove) { RegisterDeleteMyCode(mycode, remove); }},
                     actions.onProfile, {this, [this] { OnFavoriteSaveButton().Forget(); }},
                     {this, [this] { LoadMoreFavoriteEdit().Forget(); }});
    favoriteShopEditReply = co_await GetFavoriteListAsync(0, true);
    // When the read failed the reply is null: the screen stays without rows, and
    // `LoadMoreFavoriteEdit` returns at its first check.
    if (const Ref<MyShopFavoriteEditLayer> open = favoriteEditLayer.Lock(); open && favoriteShopEditReply)
        open->Setup(*favoriteShopEditReply);
}

Task<> MyShopHistoryHandler::LoadMoreFavoriteEdit()
{
    if (!favoriteShopEditReply || favoriteShopEditReply->next_offset() < 0)
        co_return;
    const auto reply = co_await GetFavoriteListAsync(favoriteShopEditReply->next_offset(), true);
    if (!reply)
        co_return;
    favoriteShopEditReply = reply;
    if (const Ref<MyShopFavoriteEditLayer> open = favoriteEditLayer.Lock())
        open->UpdateAdditionalList(*reply);
}

// Marking a shop twice or unmarking one that is not in the list changes nothing. After marking A
// and B and unmarking A, B is left and the save button stays on; unmarking B turns it off.
void MyShopHistoryHandler::RegisterDeleteMyCode(const std::string& mycode, bool remove)
{
    const auto found = std::ranges::find(favoriteDeleteList, mycode);
    if (remove && found == favoriteDeleteList.end())
        favoriteDeleteList.push_back(mycode);
    else if (!remove && found != favoriteDeleteList.end())
        favoriteDeleteList.erase(found);
    if (const Ref<MyShopFavoriteEditLayer> open = favoriteEditLayer.Lock())
        open->ActivateSaveButton(!favoriteDeleteList.empty());
}

Task<> MyShopHistoryHandler::OnFavoriteSaveButton()
{
    if (favoriteDeleteList.empty()) {
        if (const Ref<MyShopFavoriteEditLayer> open = favoriteEditLayer.Lock())
            open->Close();
        co_return;
    }
    if (!co_await actions.checkEventPeriod())
        co_return;
    ::myshop::ModifyFavoriteShopParam request;
    request.set_is_favorite(false);
    // All the marked shops go in one request, so the removal needs a single call however many
    // there are.
    for (const std::string& mycode : favoriteDeleteList)
        request.add_mycode_list(mycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).ModifyFavoriteShop(request); });
    // On an error the marks and the screen stay, so the player can press save again.
    if (result.Error)
        co_return;
    favoriteDeleteList.clear();
    if (const Ref<MyShopFavoriteEditLayer> open = favoriteEditLayer.Lock())
        open->Close();
    // The history behind still shows the removed shops, so its list is read anew from the first
    // page.
    OnChangeTab(DataType::Favorite).Forget();
}

Task<> MyShopHistoryHandler::OpenSortLayer()
{
    const Ref<MyShopFavoriteSortLayer> sort = co_await LayerHandler().AddLayerAsync<MyShopFavoriteSortLayer>(
        LayerType::Middle, SubLayerType::MyShopFavoriteSortLayer);
    favoriteSortLayer = sort;
    sort->Setup(GetSavedOrderType(),
                {this, [this](::myshop_enum::FavoriteShopOrderType type) { OnConfirmSort(type); }});
}

void MyShopHistoryHandler::OnConfirmSort(::myshop_enum::FavoriteShopOrderType type)
{
    if (type != GetSavedOrderType()) {
        // Saved before the reload, because the list request takes its order from
        // `GetSavedOrderType`. Confirming the order already in use neither writes nor reloads.
        LocalData().SetString(LocalSaveKey::MyShopFavoriteOrderType,
                              StoredEnumName(::myshop_enum::FavoriteShopOrderType_Name(type)));
        OnChangeTab(DataType::Favorite).Forget();
    }
    if (const Ref<MyShopFavoriteSortLayer> open = favoriteSortLayer.Lock())
        open->Close();
}

::myshop_enum::FavoriteShopOrderType MyShopHistoryHandler::GetSavedOrderType() const
{
    // With no callback given the order falls back to `ADD_TIME_DESC`.
    return static_cast<::myshop_enum::FavoriteShopOrderType>(actions.getSavedOrder ? actions.getSavedOrder()
                                                                                   : ::myshop_enum::ADD_TIME_DESC);
}

} // namespace Verant::Pomlet
