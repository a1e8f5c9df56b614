/*
 * Runs the belongings screen and its two pickers on one shared set of state: filter, model, list
 * and headers. An opening makes the filter, then the model that reads it, waits for `OpenLayer` to
 * bring the screen and the list, and adds headers and ticker last. Taps return through callbacks
 * wired in those steps, and the chosen ids leave through the callbacks the opener gave. The player
 * may close or reopen during a wait, so code that resumes tests `model` or `listHandler` before
 * going on. A close takes its own references first, because `Clear` then empties the members.
 */
#include "app/inventory/InventoryHandler.h"

#include "app/core/items/PresentDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/inventory/InventoryHeaders.h"
#include "app/inventory/ItemDetailViewService.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "fashion/coordination.client.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

using namespace Inventory;

/// The outfit book is read in one page that holds every saved outfit.
constexpr int CoordinateBookLimit = 1000;
/// A picker, for a present, a trade or the player's own shop, lists only what the player can spare.
constexpr int PickLeastStock = 2;

// Only `Unload` goes by this list. An ordinary close names `InventoryLayer` alone, after the
// header handler has unloaded.
const std::vector<SubLayerType> InventoryScreens{
    SubLayerType::InventoryLayer,           SubLayerType::InventoryFashionSubHeader,
    SubLayerType::InventoryMakeupSubHeader, SubLayerType::InventoryPotSubHeader,
    SubLayerType::InventoryPriorityHeader,  SubLayerType::InventoryPresentNotifyPopupLayer,
};

} // namespace

InventoryHandler::InventoryHandler(IAppHandlers& appHandlers, Ref<PomletEquipmentHandler> equipment)
    : AbstractHandler(appHandlers), pomletEquipmentHandler(std::move(equipment))
{}

// Openings

Task<> InventoryHandler::OpenInventory(Callback<void(const ItemIds&)> present, Callback<void(const ItemIds&)> trade,
                                       ISoundHandler* sound)
{
    // Set before the task starts, because `MakeHeaderHandler` reads the member once the screen is
    // there.
    soundHandler = sound;
    return OpenInventoryAsync(std::move(present), std::move(trade));
}

Task<> InventoryHandler::OpenInventoryAsync(Callback<void(const ItemIds&)> present,
                                            Callback<void(const ItemIds&)> trade)
{
    // Made before the model, which takes it. The 0 stands where the pickers pass `PickLeastStock`,
    // so an item held once is listed here too.
    filterHandler = Make<Filter::ItemFilterHandler>(LayerHandler(), Master().Item(),
                                                    Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, 0, {}),
                                                    Filter::Mode::NORMAL);
    const Ref<InventoryModel> opening = Make<InventoryModel>(
        Mode::NORMAL, UserModel(), Master().Item(), Master().Setting(), filterHandler, nullptr, nullptr, false);
    model = opening;
    onRequestPresent = std::move(present);
    onRequestTrade = std::move(trade);

    ::fashion::GetCoordiBookListParam request;
    // No further page is asked for, so the limit bounds how many outfits can mark an item as worn.
    request.mutable_page_param()->set_page_no(0);
    request.mutable_page_param()->set_limit(CoordinateBookLimit);
    request.set_need_reset_new_items(false);
    const auto book = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::fashion::CoordinationClient(invoker).GetCoordiBookList(request); });
    // Without the book the belongings still open; nothing counts as worn in a saved outfit.
    if (!book.Error) {
        // The pointers lead into the reply, which `book` keeps alive past the call below. The loop
        // must bind by reference, or each pointer would lead to a copy that is gone after its
        // turn.
        std::vector<const ::fashion::CoordinateInfo*> coordinates;
        for (const ::fashion::CoordinateInfo& info : book.Result->coord_infos())
            coordinates.push_back(&info);
        opening->UpdateCoordinatedItems(coordinates);
    }
    // During the call `Clear` may have emptied `model`, or another opening may have replaced it.
    // Both differ from `opening`, and this run then ends before it adds a screen.
    if (model != opening)
        co_return;

    if (!co_await OpenLayer(LayerType::Middle, Mode::NORMAL, {this, [this] { OnTapFilterButton(false).Forget(); }},
                            {this, [this] { OnTapPresentButton(); }},
                            {this, [this] {
                                 // The close must start before `Clear`, so that it can take hold
                                 // of the filter and headers that `Clear` drops.
                                 CloseInventoryLayer(LayerType::Middle).Forget();
                                 Clear();
                             }}))
        co_return;
    listHandler->Setup(ListActions(InventoryType::NORMAL, false));
    // Needs the screen from `OpenLayer`, since the header handler works on that screen's main
    // header.
    headerHandler = MakeHeaderHandler(*inventoryLayer.Lock());
    co_await headerHandler->SetupAsync(LayerType::Middle);
    // The inventory may have been closed during the header setup. `Clear` drops list and model
    // together, so a list that is still here means that `model` is too.
    if (listHandler)
        listHandler->ShowCategoryList(model->SubCategory());
    co_await ShowTelop(LayerType::Middle);
}

Task<> InventoryHandler::OpenForTradeOrPresent(PickParameter parameter)
{
    // Read here, before `parameter` is moved into the task.
    soundHandler = parameter.soundHandler;
    return OpenForTradeOrPresentAsync(std::move(parameter));
}

Task<> InventoryHandler::OpenForTradeOrPresentAsync(PickParameter parameter)
{
    onSelectItem = std::move(parameter.onSelectItem);
    // With a least stock of 2, an item held once is left out and one held twice can be picked.
    filterHandler = Make<Filter::ItemFilterHandler>(
        LayerHandler(), Master().Item(), Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, PickLeastStock, {}),
        Filter::Mode::PRESENT);
    // `parameter` was taken by value and lives as long as this task, so the address of its
    // selection stays good across the waits below. The wishes are moved out into shared ownership
    // instead.
    model = Make<InventoryModel>(Mode::PRESENT, UserModel(), Master().Item(), Master().Setting(), filterHandler,
                                 &parameter.selectedItems, Share(std::move(parameter.friendWishItems)),
                                 parameter.isSelectedFriend);
    model->SetSubCategoryToAll();

    // The `true` sends the filter's outcome to the picker's screen. Closing does not call `Clear`
    // here, unlike in the other two openings, so model and list stay until the next opening or
    // `Close`.
    if (!co_await OpenLayer(LayerType::Front, Mode::PRESENT, {this, [this] { OnTapFilterButton(true).Forget(); }},
                            {this, [this] { OnTapSelectItemButton(); }},
                            {this, [this] { CloseInventoryLayer(LayerType::Front).Forget(); }}))
        co_return;
    listHandler->Setup(ListActions(InventoryType::TRADE, true));
    const Ref<InventoryLayer> pick = inventoryLayerForTradeOrPresent.Lock();
    headerHandler = MakeHeaderHandler(*pick);
    co_await headerHandler->SetupAsync(LayerType::Front);
    if (listHandler)
        listHandler->ShowCategoryList(model->SubCategory());
    co_await ShowTelop(LayerType::Front);
    // The fields read from here on were not moved out above, so `parameter` still holds them.
    if (parameter.isShowFirstConfirm) {
        const auto notice = co_await LayerHandler().AddLayerAsync<InventoryPresentNotifyPopupLayer>(
            LayerType::Front, SubLayerType::InventoryPresentNotifyPopupLayer);
        notice->SetupNotify(parameter.popupType, parameter.isSelectedFriend);
    }
}

Task<> InventoryHandler::OpenMyShop(ISoundHandler* sound, OnSelectMyShopItem onSelect,
                                    Filter::ItemFilterSetting::SellableStatus getSellableStatus,
                                    bool isShowFirstConfirm, int daysAfterEndOfSale)
{
    soundHandler = sound;
    return OpenMyShopAsync(std::move(onSelect), std::move(getSellableStatus), isShowFirstConfirm, daysAfterEndOfSale);
}

Task<> InventoryHandler::OpenMyShopAsync(OnSelectMyShopItem onSelect,
                                         Filter::ItemFilterSetting::SellableStatus getSellableStatus,
                                         bool isShowFirstConfirm, int daysAfterEndOfSale)
{
    // The shop's own test of what can be sold travels inside the filter setting; the other
    // openings give none.
    filterHandler = Make<Filter::ItemFilterHandler>(
        LayerHandler(), Master().Item(),
        Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, PickLeastStock, {}, std::move(getSellableStatus)),
        Filter::Mode::MYSHOP);
    onSelectMyShopItem = std::move(onSelect);
    model = Make<InventoryModel>(Mode::MYSHOP, UserModel(), Master().Item(), Master().Setting(), filterHandler, nullptr,
                                 nullptr, false);
    model->SetSubCategoryToAll();

    if (!co_await OpenLayer(LayerType::Middle, Mode::MYSHOP, {this, [this] { OnTapFilterButton(false).Forget(); }},
                            {this, [this] { OnTapTradeButton(); }},
                            {this, [this] {
                                 CloseInventoryLayer(LayerType::Middle).Forget();
                                 Clear();
                             }}))
        co_return;
    // The shop has its own header setup. The list gets its actions only after that wait, so one
    // test of `listHandler` covers both calls on it.
    headerHandler = MakeHeaderHandler(*inventoryLayer.Lock());
    co_await headerHandler->SetupMyShopAsync();
    if (!listHandler)
        co_return;
    listHandler->Setup(ListActions(InventoryType::MYSHOP, true));
    listHandler->ShowCategoryList(model->SubCategory());
    co_await ShowTelop(LayerType::Middle);
    if (isShowFirstConfirm) {
        const auto notice = co_await LayerHandler().AddLayerAsync<InventoryPresentNotifyPopupLayer>(
            LayerType::Middle, SubLayerType::InventoryPresentNotifyPopupLayer);
        notice->SetupNotify(PopupType::MyShop, false);
        // `{0}` takes `daysAfterEndOfSale`: with 30, the line says that items can be put up once
        // 30 days have passed since their sale ended.
        notice->SetupTexts(PopupType::MyShop, {},
                           Localize("※販売終了から{0}日経過したアイテムが出品可能です", daysAfterEndOfSale));
    }
}

// Hands over `model` and `soundHandler` as they are at this moment, so both must be set before. A
// new opening has a new model and therefore needs a new header handler.
Ref<InventoryHeaderHandler> InventoryHandler::MakeHeaderHandler(InventoryLayer& screen)
{
    return Make<InventoryHeaderHandler>(
        model, LayerHandler(), Ref<InventoryMainHeader>(screen.GetMainHeader()),
        InventoryHeaderHandler::OnSelectCategory(
            this, [this](MainCategory main, SubCategory sub) { OnSelectCategory(main, sub); }),
        Callback<void(bool)>(this, [this](bool on) { OnChangePriority(on); }), soundHandler);
}

// Expects `model` and `filterHandler` to be set by the caller. On true, the screen is wired and
// `listHandler` exists, but the list has no actions until the caller runs its `Setup`.
Task<bool> InventoryHandler::OpenLayer(LayerType layerType, Mode mode, Callback<> onFilter, Callback<> onOk,
                                       Callback<> onClose)
{
    // Holding the model keeps its address from being used again, so the comparison after the wait
    // cannot take a newer model for this one.
    const Ref<InventoryModel> opening = model;
    const auto screen = co_await LayerHandler().AddLayerAsync<InventoryLayer>(layerType, SubLayerType::InventoryLayer);
    // Closed or opened again meanwhile: the later opening goes on.
    if (!opening || model != opening)
        co_return false;
    // Two slots let `OnFilterClose` choose the screen by its flag, and `OnSelectCategory` reach
    // whichever one is alive.
    if (mode == Mode::PRESENT)
        inventoryLayerForTradeOrPresent = screen;
    else
        inventoryLayer = screen;
    screen->Setup(mode, mode == Mode::PRESENT && model->IsPriorityHeader(), std::move(onFilter), std::move(onOk),
                  std::move(onClose), {this, [this](Mode changed, bool forced) { OnChangeMode(changed, forced); }},
                  model);
    // The filter handler was made before the screen, so its starting sort and filter state must be
    // shown by hand once.
    screen->SetSortName(filterHandler->Setting().SortTypeSetting);
    screen->UpdateFilterButton(filterHandler->isFilterOn());
    listHandler = Make<InventoryListHandler>(model, Ref<InventoryListLayout>(screen->GetListLayout()));
    co_return true;
}

Task<> InventoryHandler::ShowTelop(LayerType layerType)
{
    // The member keeps only a weak reference, through which `CloseInventoryLayer` later finds the
    // bar again.
    const Ref<GlobalTelopBar> bar = co_await LayerHandler().GetGlobalTelopBarAsync(layerType);
    telopBar = bar;
    bar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
}

// Binds the list's events to this handler. `type` is captured by value, so each tap still knows
// which opening its list was set up for.
InventoryListHandler::Actions InventoryHandler::ListActions(InventoryType type, bool withUnlock)
{
    InventoryListHandler::Actions actions{
        .onSelectItem = {this, [this, type](const CellItemData& cell) { OnSelectItem(cell, type); }},
        .onPresentMaxWarning = {this, [this] { OnPresentMaxWarning(); }},
        .onPomletWearingAllWarning = {this,
                                      [this](const std::string& itemId, bool isIncreasing) {
                                          // The id is copied into the inner callback, because the
                                          // answer comes after popups have been shown, when the
                                          // list's reference may no longer hold.
                                          OnPomletWearingAllWarning(itemId, isIncreasing,
                                                                    {this, [this, itemId](bool updated) {
                                                                         OnFinishListTakingOff(updated, itemId);
                                                                     }});
                                      }},
        .getUseCount = {this, [this](const std::string& itemId) { return getPomletUseCount(itemId); }},
        .getOwnCount = {this, [this](const std::string& itemId) { return getOwnCount(itemId); }},
    };
    // Browsing leaves these two actions empty; both pickers set them, since a locked item has to
    // be unlocked before it is picked.
    if (withUnlock) {
        actions.getOwnIsLock = {this, [this](const std::string& itemId) { return GetOwnIsLock(itemId); }};
        actions.onCheckItemUnlock = {this, [this](const std::string& itemId) { CheckItemUnlock(itemId).Forget(); }};
    }
    return actions;
}

// Cells

void InventoryHandler::OnSelectItem(const CellItemData& cell, InventoryType type)
{
    // `OpenItemDetail` and `OnTapGive` use `cell.Master` without testing it and rely on this
    // check.
    if (!cell.Master || !cell.UserItem)
        return;
    if (type != InventoryType::MYSHOP) {
        OpenItemDetail(cell).Forget();
        return;
    }
    // This tap ends with the question about unlocking and does not reach the shop's callback.
    if (cell.UserItem->is_locked()) {
        CheckItemUnlock(cell.Master->id()).Forget();
        return;
    }
    // The inventory stays open after this call. The shop decides: the first callback closes it,
    // the second refreshes the list.
    if (onSelectMyShopItem)
        onSelectMyShopItem(cell.Master->id(),
                           {this,
                            [this] {
                                CloseInventoryLayer(LayerType::Middle).Forget();
                                Clear();
                            }},
                           {this, [this] { UpdateInventoryList(); }});
}

// Takes the cell by value, and both buttons copy it again, because the popup is used long after
// the tapped cell was handed in.
Task<> InventoryHandler::OpenItemDetail(CellItemData cell)
{
    const Ref<ItemDetailLayer> popup = co_await Service().ItemDetail().OpenForGift(
        cell.Master->id(), false, {this, [this, cell] { OnTapGive(cell, false).Forget(); }},
        {this, [this, cell] { OnTapGive(cell, true).Forget(); }}, {this, [this] { UpdateInventoryList(); }});
    // Remembered so that `UpdateInventoryList` can renew the stock shown in the popup.
    if (popup)
        itemDetailLayer = popup;
}

// The checks run from the item to its copies: may it be given at all, are there two or more, is
// one not in use, and is one free of the creatures. The first that fails shows its message and
// ends the tap.
Task<> InventoryHandler::OnTapGive(CellItemData cell, bool trade)
{
    const std::string itemId = cell.Master->id();
    const int stock = getOwnCount(itemId);
    if (!cell.Master->is_present()) {
        co_await ShowNotice(Localize("贈ることが出来ないアイテムです。"));
        co_return;
    }
    if (stock < 2) {
        co_await ShowNotice(Localize("2個以上もっていないと\n贈ることは出来ません。"));
        co_return;
    }
    // With 3 copies, 3 in use stop here, while 2 in use leave one to give.
    if (cell.EquipedCount >= stock) {
        co_await ShowNotice(Localize("このアイテムは使用中のため\n贈ることは出来ません。"));
        co_return;
    }
    // The detail popup is a layer of its own, so the opening may already have been cleared when
    // its button is tapped.
    if (!model)
        co_return;
    // From the belongings exactly the item tapped goes on.
    if (model->Mode() == Mode::NORMAL)
        model->ClearPresentItem();
    if (!CanPresentPomletItem(itemId)) {
        OnPomletWearingAllWarning(itemId, false, {this, [this, cell, trade](bool updated) {
                                                      if (!updated)
                                                          return;
                                                      UpdateInventoryList();
                                                      LayerHandler().AddToast(ToastType::Check,
                                                                              Localize("アイテムを外しました"));
                                                      // Starts over with all checks instead of going
                                                      // straight on, since stock, wearers and `model` may
                                                      // have changed while the popups were open.
                                                      OnTapGive(cell, trade).Forget();
                                                  }});
        co_return;
    }
    // In the other modes nothing was cleared above, so the item joins those already picked.
    model->AddPresentItem(itemId);
    // A copy: the next tap clears the selection.
    const ItemIds selection = model->PresentItems();
    const auto& request = trade ? onRequestTrade : onRequestPresent;
    if (request)
        request(selection);
}

// Takes the text by value: callers pass temporaries, and the popup is there only after a wait.
Task<> InventoryHandler::ShowNotice(std::string message)
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(message, {}, true);
}

void InventoryHandler::OnPresentMaxWarning()
{
    ShowNotice(Localize("アイテムは最大{0}種類まで選択できます", PresentDefine::MAX_ITEMNUM)).Forget();
}

void InventoryHandler::OnPomletWearingAllWarning(const std::string& itemId, bool isIncreasing,
                                                 Callback<void(bool)> onClose)
{
    // The task takes its own copy of the id, so the caller's reference need only last for this
    // call.
    AskPomletWearing(itemId, isIncreasing, std::move(onClose)).Forget();
}

Task<> InventoryHandler::AskPomletWearing(std::string itemId, bool isIncreasing, Callback<void(bool)> onClose)
{
    const auto question = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    question->SetupSelect(
        std::string(),
        isIncreasing ? Localize("ポムレットがアイテムを着用しています。\n アイテムを外すポムレットを選んでください。")
                     : Localize("このアイテムはポムレットが着用中です。\n アイテムを外すポムレットを選んでください。"),
        {this,
         [this, itemId, onClose](bool yes) {
             // After a no, or without an equipment handler, `onClose` is not called at all.
             // Callers must not count on an answer.
             if (yes && pomletEquipmentHandler)
                 pomletEquipmentHandler->OpenPomletTakeOffItem(itemId, onClose, LayerType::Front);
         }},
        true);
}

void InventoryHandler::OnFinishListTakingOff(bool updated, const std::string& itemId)
{
    // The list may have been closed while the player chose a creature.
    if (!listHandler || !model || !updated)
        return;
    // The item that could not be picked before is now picked for the player. This comes before the
    // list update, so that the list is rebuilt with it.
    model->AddPresentItem(itemId);
    listHandler->UpdateCategoryList(true);
    LayerHandler().AddToast(ToastType::Check, Localize("アイテムを外しました"));
}

Task<> InventoryHandler::CheckItemUnlock(std::string itemId)
{
    if (!co_await Service().ItemDetail().AskAndUnlockItem(itemId))
        co_return;
    // The cells are refreshed first, so that the item no longer counts as locked when it is
    // ticked. The list is tested because the question was a wait.
    UpdateInventoryList();
    if (listHandler)
        listHandler->OnCheckItem(itemId, true);
}

void InventoryHandler::UpdateInventoryList()
{
    if (listHandler)
        listHandler->UpdateListElement();
    const Ref<ItemDetailLayer> popup = itemDetailLayer.Lock();
    // A live reference alone does not prove that the popup is still on its layer, so the layer is
    // asked as well.
    if (!popup || !LayerHandler().Exists(LayerType::Middle, SubLayerType::ItemDetail))
        return;
    if (const auto& master = popup->ViewParam().ItemMaster)
        popup->UpdateStock(UserModel().Own().HavingCount(master->id()));
}

int InventoryHandler::getOwnCount(const std::string& itemId) const
{
    // A negative count is read as 0, so the comparisons and the subtraction made with it start
    // from a real number of copies.
    return std::max(0, UserModel().Own().HavingCount(itemId));
}

bool InventoryHandler::GetOwnIsLock(const std::string& itemId) const
{
    return UserModel().Own().CheckLock(itemId);
}

bool InventoryHandler::CanPresentPomletItem(const std::string& itemId) const
{
    const auto master = Master().Item().GetOrDefault(itemId);
    if (!master)
        return false;
    // Only creatures' clothes can be held back by a wearer. Other items pass whatever their stock,
    // which `OnTapGive` tests by itself.
    if (master->category() != ::item_enum::pomlet_fashion)
        return true;
    // With 3 copies and 2 wearers, 1 is free and the item can go; with 2 copies and 2 wearers, 0
    // are free and it cannot.
    return getOwnCount(itemId) - getPomletUseCount(itemId) > 0;
}

int InventoryHandler::getPomletUseCount(const std::string& itemId) const
{
    const auto pomlets = UserModel().Account().PomletPropertyList();
    // A creature counts once if it wears the item, and null entries are skipped.
    return static_cast<int>(std::ranges::count_if(
        pomlets, [&](const Ref<PomletProperty>& pomlet) { return pomlet && pomlet->IsEquipped(itemId); }));
}

// Tabs, filter and buttons

void InventoryHandler::OnSelectCategory(MainCategory mainCategory, SubCategory subCategory)
{
    if (!listHandler || !model)
        return;
    listHandler->ShowCategoryList(subCategory);
    // On these two tabs the screen is told that there is no row of sub-tabs.
    const bool noSubTabs = mainCategory == MainCategory::FRUIT || mainCategory == MainCategory::POMLET_FASHION;
    for (const auto& held : {inventoryLayer, inventoryLayerForTradeOrPresent})
        if (const Ref<InventoryLayer> screen = held.Lock())
            screen->OnChangeCategory(model->IsPriorityHeader(), noSubTabs);
}

void InventoryHandler::OnChangePriority(bool on)
{
    if (!model || !listHandler)
        return;
    // Set before the update, because the list handler works from this same model.
    model->IsPriorityTargetWishItem = on;
    listHandler->UpdateCategoryList(true);
}

Task<> InventoryHandler::OnTapFilterButton(bool forPick)
{
    if (!filterHandler)
        co_return;
    // The local reference keeps the filter handler alive while its layer is open, even if `Clear`
    // drops the member meanwhile.
    const Ref<Filter::ItemFilterHandler> filter = filterHandler;
    co_await filter->OpenFilterLayer({this, [this, forPick](bool changed) { OnFilterClose(changed, forPick); }},
                                     Filter::SortType::GET_ASC, {Filter::SortType::WISH_ASC});
}

void InventoryHandler::OnFilterClose(bool changed, bool forPick)
{
    if (!changed || !model || !filterHandler)
        return;
    // The remembered positions belong to the lists as they were under the old filter.
    model->ClearAllScrollPos();
    if (const Ref<InventoryLayer> screen = (forPick ? inventoryLayerForTradeOrPresent : inventoryLayer).Lock()) {
        screen->SetSortName(filterHandler->Setting().SortTypeSetting);
        screen->UpdateFilterButton(filterHandler->isFilterOn());
    }
    if (listHandler)
        listHandler->UpdateCategoryList(true);
}

void InventoryHandler::OnTapPresentButton()
{
    if (!model)
        return;
    // Hands over a copy, because the receiver may close the inventory and with it drop the model
    // that owns the selection.
    if (onRequestPresent)
        onRequestPresent(ItemIds(model->PresentItems()));
    // Tested again, since the callback may have led to `Clear`. Only a screen switched to picking
    // closes after its button; in the other modes it stays open.
    if (model && model->Mode() == Mode::PRESENT) {
        CloseInventoryLayer(LayerType::Middle).Forget();
        Clear();
    }
}

// Follows the same course as the present button. It is also the OK button of the own shop, where
// the mode is `MYSHOP` and the screen therefore stays open.
void InventoryHandler::OnTapTradeButton()
{
    if (!model)
        return;
    if (onRequestTrade)
        onRequestTrade(ItemIds(model->PresentItems()));
    if (model && model->Mode() == Mode::PRESENT) {
        CloseInventoryLayer(LayerType::Middle).Forget();
        Clear();
    }
}

void InventoryHandler::OnTapSelectItemButton()
{
    if (!model)
        return;
    if (onSelectItem)
        onSelectItem(ItemIds(model->PresentItems()));
    // No `Clear` follows, so the picks stay in the model after the screen has gone.
    if (model && model->Mode() == Mode::PRESENT)
        CloseInventoryLayer(LayerType::Front).Forget();
}

void InventoryHandler::OnChangeMode(Mode mode, bool /*forced*/)
{
    if (!model || model->Mode() == mode)
        return;
    // Picks belong to one round of picking; leaving that mode by the switch discards them.
    if (model->Mode() == Mode::PRESENT)
        model->ClearPresentItem();
    model->SetMode(mode);
    // Works on a copy and sets it back whole, so the handler receives the finished setting. The
    // reset keeps a filter chosen in one mode from hiding items in the next.
    Filter::ItemFilterSetting setting = filterHandler->Setting();
    setting.ResetFilter();
    filterHandler->SetSetting(std::move(setting));
    if (const Ref<InventoryLayer> screen = inventoryLayer.Lock()) {
        screen->SetSortName(filterHandler->Setting().SortTypeSetting);
        screen->SetMode(mode, model->IsPriorityHeader());
        screen->UpdateFilterButton(filterHandler->isFilterOn());
    }
    if (listHandler)
        listHandler->UpdateCategoryList(false);
}

// Closing

Task<> InventoryHandler::CloseInventoryLayer(LayerType layerType)
{
    // What this opening held: `Clear` may forget it meanwhile, and a new opening replace it.
    const Ref<Filter::ItemFilterHandler> filter = filterHandler;
    const Ref<InventoryHeaderHandler> headers = headerHandler;
    const Ref<GlobalTelopBar> bar = telopBar.Lock();
    if (filter)
        co_await filter->Unload(layerType);
    if (headers)
        co_await headers->Unload(layerType);
    // The bar is closed only if it reports no earlier ticker to return to. `Front` has a closing
    // call of its own.
    if (bar && !bar->ShowBeforeTelop()) {
        if (layerType == LayerType::Front)
            LayerHandler().CloseTelopBarAtFront(CloseMode::Force);
        else
            LayerHandler().CloseContentsTelopBar(CloseMode::Force);
    }
    // The screen goes last, since the headers unloaded above work on its main header.
    co_await LayerHandler().ForceRemoveLayerAsync(layerType, {SubLayerType::InventoryLayer});
}

// Emptying `model` is also the signal by which an opening that is still waiting in `OpenLayer` or
// for the outfit book knows that it must stop. The picker's screen and the two item callbacks are
// left as they are.
void InventoryHandler::Clear()
{
    filterHandler = nullptr;
    inventoryLayer = nullptr;
    model = nullptr;
    listHandler = nullptr;
    headerHandler = nullptr;
    onRequestPresent = {};
    onRequestTrade = {};
}

void InventoryHandler::Close(LayerType layerType)
{
    // Same order as in the close buttons: the task takes its references before `Clear` empties the
    // members.
    CloseInventoryLayer(layerType).Forget();
    Clear();
}

Task<> InventoryHandler::Unload()
{
    // Waited for, unlike in `Close`, so the task ends only when the removal has. The members keep
    // their values.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, InventoryScreens);
}

} // namespace Verant::Pomlet
