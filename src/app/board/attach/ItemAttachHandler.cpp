/*
 * Runs the picker that chooses which items a comment carries: it opens the screen, feeds it rows
 * and answers its callbacks. OpenWishlist resets the filters and the row cache, adds the layer and
 * hands it callbacks that lead back here. A change of tab, filter or priority updates the state
 * first and then runs OnRequestWishList, which gathers rows from the user model or the network,
 * filters them and passes them to the layer. The picks themselves live in the layer, which is held
 * weakly here, so GetAttachItemList can reach them only until Close drops that link.
 */
#include "app/board/attach/ItemAttachHandler.h"

#include "app/board/attach/ItemAttachLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileData.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/wishlist/WishlistEntries.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Joins the bits of two flags, so that one value can ask for two marks on a row, such as the wish
// button and the having icon.
ItemListShowFlag Flags(ItemListShowFlag a, ItemListShowFlag b)
{
    return static_cast<ItemListShowFlag>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace

ItemAttachHandler::ItemAttachHandler(IAppHandlers& handlers, Callback<> revert, Callback<> add)
    : ItemListHandlerBase(handlers),
      currentSubTab(SubCategory::FASHION_ALL),
      revertText(std::move(revert)),
      addAttachItem(std::move(add))
{}

ItemAttachHandler::~ItemAttachHandler() = default;

ItemListShowFlag ItemAttachHandler::GetShowFlag(MainTab tab, bool own)
{
    using enum ItemListShowFlag;
    switch (tab) {
    case MainTab::Have:
        return own ? HavingCount : Flags(WishButton, HavingIcon);
    case MainTab::Wish:
        return own ? Flags(WishButton, HavingIcon) : Flags(WishButton, DoubleIcon);
    case MainTab::Double:
        return own ? PrivateButton : Flags(WishButton, HavingIcon);
    }
    return None;
}

std::string ItemAttachHandler::GetCellLabel(int used, int stock, bool pomletFashion)
{
    return WishlistEntries::CellLabel(used, stock, pomletFashion);
}

// Opening and closing

Task<> ItemAttachHandler::OpenWishlist(Ref<ProfileData> data, MainTab defaultTab, Items attachItem)
{
    // A picker that is still up is taken down before the new one is added, together with its
    // filters, so that nothing of the earlier opening carries over.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::ItemAttachLayer) && itemAttachLayer.Lock()) {
        co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ItemAttachLayer});
        filters.Clear();
        itemAttachLayer = nullptr;
    }
    BeginOpening(std::move(data));
    bundleListCache.clear();
    // An empty optional means "not fetched yet", which differs from a fetched list without rows.
    // Resetting it at each opening keeps one player's duplicates from showing up under the next
    // player.
    itemListCache = {{MainTab::Have, std::nullopt}, {MainTab::Double, std::nullopt}, {MainTab::Wish, std::nullopt}};
    filters.Reset(LayerHandler(), Master().Item(), isMyList, {MainTab::Have, MainTab::Wish, MainTab::Double},
                  defaultTab);

    // The layer's OnOpen puts a new, empty list in place of its attached items, so Setup has to
    // come after it; the other way round, the items passed in would be lost.
    const Ref<ItemAttachLayer> screen =
        co_await LayerHandler().AddLayerAsync<ItemAttachLayer>(LayerType::Middle, SubLayerType::ItemAttachLayer);
    itemAttachLayer = screen;
    ItemListSetup<MainTab> list = OpeningSetup(
        defaultTab, CellActions({this, [this](const AttachlistItemData& item) { OnSelectItem(item); }},
                                {this, [this](const std::string& id, bool on) { OnCheckWish(id, on).Forget(); }}));
    list.onChangeTab = {this, [this](MainTab tab, SubCategory subTab) { OnChangeTab(tab, subTab); }};
    list.onTapFilterButton = {this, [this] { OnTapFilterButton(); }};
    list.onTapClose = {this, [this] { Close(); }};
    list.onChangePriority = {this, [this](bool on) { OnChangePriority(on); }};
    screen->Setup({
        .list = std::move(list),
        .creatPopup = {this, [this](const std::string& message) { CreatPopup(message).Forget(); }},
        .attachItemList = MakeShared<Items>(std::move(attachItem)),
        .revertText = revertText,
        .addAttachItem = addAttachItem,
    });
    // The hint shows once: the flag reads as false until it is first stored, and every later
    // opening finds it true.
    if (!LocalData().GetValue<bool>(LocalSaveKey::AttachItemOpen, false)) {
        CreatPopup("コメントに添付するアイテムを\n選択してください").Forget();
        LocalData().SetBool(LocalSaveKey::AttachItemOpen, true);
    }
    ShowFilterState();
    co_await ShowTicker();
}

// Returns the layer's own shared list, not a copy, and null when the screen is gone or Close has
// already run. Whoever wants the confirmed items has to read them inside addAttachItem, which the
// layer calls before it reports the close.
Ref<ItemAttachHandler::Items> ItemAttachHandler::GetAttachItemList() const
{
    const Ref<ItemAttachLayer> screen = itemAttachLayer.Lock();
    return screen ? screen->AttachItems() : nullptr;
}

// Only lets go of this side's state. The layer calls this through onTapClose and then closes
// itself, so it is not removed here.
void ItemAttachHandler::Close()
{
    filters.Clear();
    itemAttachLayer = nullptr;
    CloseTicker();
}

Task<> ItemAttachHandler::Unload()
{
    if (const Ref<Filter::ItemFilterHandler> filter = filters.Handler())
        co_await filter->Unload(LayerType::Middle);
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ItemAttachLayer});
}

// The text is taken by value because the callers don't wait for this task: the coroutine needs a
// copy of its own that outlives their string while the popup is being added.
Task<> ItemAttachHandler::CreatPopup(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize(message), {}, true);
}

// The lists

Task<Ref<const ::wishlist::ItemListReply>> ItemAttachHandler::RequestDoubleList(std::string mycode)
{
    ::wishlist::ItemListRequest request;
    request.set_mycode(mycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::wishlist::DoubleListClient(invoker).List(request); });
    co_return result.Error ? nullptr : Ref<const ::wishlist::ItemListReply>(result.Result);
}

void ItemAttachHandler::UpdateWishlist()
{
    OnRequestWishList().Forget();
}

// The marks of a row follow the tab that is current when the row is built, so currentMainTab has
// to be set before a rebuild starts.
std::optional<AttachlistItemData>
ItemAttachHandler::SelectFromUserDataFunc(const Ref<const ::item::UserItem>& item) const
{
    return WishlistEntries(UserModel(), Master()).FromUserItem(item, GetShowFlag(currentMainTab, isMyList));
}

std::optional<AttachlistItemData> ItemAttachHandler::SelectFromIdFunc(const std::string& itemId,
                                                                      std::int64_t wishDate) const
{
    return WishlistEntries(UserModel(), Master()).FromId(itemId, GetShowFlag(currentMainTab, isMyList), wishDate);
}

// Builds the rows for the current tab and shows them. Callers start it without waiting, so several
// runs can overlap, and each checks at the end whether its tab is still the one on screen.
Task<> ItemAttachHandler::OnRequestWishList()
{
    if (isMyList && UserModel().Wishlist().MaxCountDirty())
        co_await UserModel().Operator().GetWishlistMaxCountAsync();
    // Copied after the wait for the maximum count, so a tab change during that wait is still taken
    // up, and before the network call, so a change during that one can be noticed below.
    const MainTab tab = currentMainTab;
    const SubCategory subTab = currentSubTab;
    std::vector<AttachlistItemData> rows;
    // Another player's duplicates are the one list that needs a call, made once per opening. The
    // lists below are read from the user model at every rebuild, so they follow changes to the
    // player's items and wishes.
    if (tab == MainTab::Double && !isMyList) {
        if (!itemListCache[MainTab::Double]) {
            const Ref<const ::wishlist::ItemListReply> doubles = co_await RequestDoubleList(profileData->Mycode());
            if (!doubles)
                co_return; // Asked again at the next rebuild.
            std::vector<AttachlistItemData> fetched;
            for (const std::string& id : doubles->item_id_list())
                if (auto row = SelectFromIdFunc(id, 0))
                    fetched.push_back(std::move(*row));
            // Kept unfiltered, so a change of kind, filter or priority sorts the same rows again
            // without another call. After a failed call the entry stays empty and the screen keeps
            // what it showed.
            itemListCache[MainTab::Double] = std::move(fetched);
        }
        rows = *itemListCache[MainTab::Double];
    } else if (tab == MainTab::Wish) {
        for (const Ref<const ::wishlist::WishItemInfo>& wish : UserModel().Wishlist().WishList())
            if (auto row = SelectFromIdFunc(wish->item_id(), wish->add_at()))
                rows.push_back(std::move(*row));
        itemListCache[tab] = rows;
    } else {
        // An item with a stock of 1 appears under Have only; from a stock of 2 it is also listed
        // under Double.
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items())
            if (tab == MainTab::Have || item->stock() > 1)
                if (auto row = SelectFromUserDataFunc(item))
                    rows.push_back(std::move(*row));
        itemListCache[tab] = rows;
    }
    const Ref<ItemAttachLayer> screen = itemAttachLayer.Lock();
    // A rebuild for a tab the player has left meanwhile shows nothing.
    if (!screen || tab != currentMainTab || subTab != currentSubTab)
        co_return;
    filteredList.clear();
    for (AttachlistItemData& row : GetFilteredList(rows, subTab))
        filteredList.emplace_back(std::move(row));
    screen->UpdateList(false, isMyList && tab == MainTab::Wish, false, filteredList);
}

// At most one priority applies. Under Double, isWishPriority brings the wished items first; under
// Wish, isDoublePriority brings first those the player could give; under Have neither has an
// effect, whatever the switches say.
std::vector<AttachlistItemData> ItemAttachHandler::GetFilteredList(const std::vector<AttachlistItemData>& list,
                                                                   SubCategory subTab) const
{
    return WishlistEntries::Shown(list, subTab, filters.Handler().Get(),
                                  {.hairAsFashion = currentMainTab == MainTab::Have,
                                   .presentsOnly = currentMainTab == MainTab::Double,
                                   .wishedFirst = currentMainTab == MainTab::Double && isWishPriority,
                                   .givableFirst = currentMainTab == MainTab::Wish && isDoublePriority});
}

// The order matters: the filter button is drawn from the filter of the new tab, and the rebuild
// reads the tab and kind stored here.
void ItemAttachHandler::OnChangeTab(MainTab tab, SubCategory subTab)
{
    currentMainTab = tab;
    currentSubTab = subTab;
    filters.ChangeTab(tab);
    ShowFilterState();
    OnRequestWishList().Forget();
}

void ItemAttachHandler::ShowFilterState()
{
    const Ref<ItemAttachLayer> screen = itemAttachLayer.Lock();
    const Ref<Filter::ItemFilterHandler> filter = filters.Handler();
    if (!screen || !filter)
        return;
    screen->UpdateFilterButton(filter->isFilterOn());
    screen->SetSortName(filter->Setting().SortTypeSetting);
}

// The switch belongs to the tab, and the names run crosswise: the Wish tab sets isDoublePriority,
// the Double tab isWishPriority. The layer hides the switch under Have, so the else branch stands
// for Double.
void ItemAttachHandler::OnChangePriority(bool on)
{
    if (currentMainTab == MainTab::Wish)
        isDoublePriority = on;
    else
        isWishPriority = on;
    OnRequestWishList().Forget();
}

void ItemAttachHandler::OnTapFilterButton()
{
    filters.OpenScreen(currentMainTab, {this, [this](bool changed) { OnFilterClose(changed); }});
}

// KeepChange is asked only when the filter screen reports a change, and the button is redrawn only
// when it agrees. The list is rebuilt in either case.
void ItemAttachHandler::OnFilterClose(bool changed)
{
    if (changed && filters.KeepChange(currentMainTab)) {
        ShowFilterState();
        if (const Ref<ItemAttachLayer> screen = itemAttachLayer.Lock())
            screen->SetPrivateFilterInteractable(!filters.Handler()->isFilterOn());
    }
    OnRequestWishList().Forget();
}

// A cell's taps

void ItemAttachHandler::OnSelectItem(const AttachlistItemData& item)
{
    // The item pointer is followed unchecked: the cell calls this only for a row that has an item.
    // The layer decides whether the tap picks, puts back or is refused.
    if (const Ref<ItemAttachLayer> screen = itemAttachLayer.Lock())
        screen->AddAttachItem(*item.Item);
}

// The id is a copy because the tap's string may be gone by the time the wish has been stored. A
// failed change, another tab or a priority that is off leaves the rows where they are.
Task<> ItemAttachHandler::OnCheckWish(std::string id, bool on)
{
    // On the duplicates that bring the wished first, a new wish moves its row.
    if (co_await WishlistEntries::CheckWish(this, std::move(id), on) && currentMainTab == MainTab::Double &&
        isWishPriority)
        OnRequestWishList().Forget();
}

} // namespace Verant::Pomlet
