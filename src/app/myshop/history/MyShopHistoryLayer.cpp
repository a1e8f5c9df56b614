/*
 * Turns the server's replies into list rows and shows them in the history, beside the screens for
 * choosing the favourites' order and for marking favourites to remove. The layers send no
 * requests: taps, tab changes and scrolling go out through callbacks, and pages come back through
 * `AddRows`, `Setup` or `UpdateAdditionalList`. The first rows put into an empty list also set its
 * type and callbacks, and later pages are added under those settings. The history and the edit
 * screen share one row component, whose parts are switched by list type and editing mode.
 */
#include "app/myshop/history/MyShopHistoryLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/myshop/history/MyShopHistoryList.h"
#include "app/myshop/history/MyShopHistoryTab.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopHistoryRow);
REGISTER_COMPONENT(MyShopHistoryLayer);
REGISTER_COMPONENT(MyShopFavoriteSortLayer);
REGISTER_COMPONENT(MyShopFavoriteEditLayer);

namespace {

using DataType = MyShopHistoryHandler::DataType;

// Fills the part that sales and shops have in common; the row builders add the rest, and what they
// leave keeps its default.
MyShopHistoryListLayoutData UserOf(const ::common::SimpleUserInfo& user)
{
    MyShopHistoryListLayoutData row;
    row.mycode = user.mycode();
    row.homName = user.hom().name();
    row.homThumbUrl = user.hom().thumb_url();
    return row;
}

} // namespace

MyShopHistoryRows SalesRows(const ::myshop::ItemSalesLogReply& reply, const MasterHandler& master)
{
    MyShopHistoryRows rows;
    for (const ::myshop::ItemSalesLog& log : reply.log_list()) {
        const Ref<const ::master::ClientItemMst> item = master.Item().GetOrDefault(log.item_id());
        // An entry whose item the master data does not know is left out, so a page can give fewer
        // rows than it has entries. Paging is not affected, since the offset comes from the reply
        // and not from the number of rows.
        if (!item)
            continue;
        MyShopHistoryListLayoutData row = UserOf(log.user_info());
        row.itemId = log.item_id();
        row.type = item->type();
        row.category = item->category();
        row.rarity = item->rarity();
        row.attribute = item->attribute();
        row.shopName = log.shop_name();
        row.price = log.price();
        row.transactionTime = log.log_create_time();
        rows.push_back(std::move(row));
    }
    return rows;
}

// `firstIndex` is the number of rows already in the list, for pages after the first.
MyShopHistoryRows ShopRows(const google::protobuf::RepeatedPtrField<::myshop::ShopInfo>& shops, int firstIndex)
{
    MyShopHistoryRows rows;
    for (const ::myshop::ShopInfo& shop : shops) {
        MyShopHistoryListLayoutData row = UserOf(shop.user_info());
        row.shopName = shop.shop_name();
        row.isClosed = shop.is_closed();
        // Read before the row is pushed, so the size is the row's place in this page: with
        // `firstIndex` 50 the rows get 50, 51 and so on.
        row.index = firstIndex + static_cast<int>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

// A row

void MyShopHistoryRow::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail1, nickname, profileButton, itemParent, itemCell, shopName, price, time, visitButton, checkButton,
           checkImg, lineTop);
}

// Sets each optional part to on or off instead of just turning on what is needed, so a row shown
// again with other data keeps nothing from before.
void MyShopHistoryRow::Show(const MyShopHistoryListLayoutData& data, DataType type, bool canVisit, bool editing,
                            Actions given)
{
    // A copy, because the click handlers below run after this call and the mark button changes it.
    shown = data;
    // From here on `given` is moved from, so the code below has to use the member.
    actions = std::move(given);
    const bool sale = type == DataType::Buy || type == DataType::Sell;
    nickname->SetText(OthersText(data.homName));
    thumbnail1->SetTextureAsync(data.homThumbUrl, false, {}, false);
    profileButton->SetOnClick(this, [this] {
        if (actions.onProfile)
            actions.onProfile(shown.mycode);
    });
    itemParent->SetActive(sale);
    price->GetNode().SetActive(sale);
    time->GetNode().SetActive(sale);
    // A sale names no shop: it is the player's own.
    shopName->GetNode().SetActive(type != DataType::Sell);
    shopName->SetText(OthersText(data.shopName));
    // The item, the price and the time are filled in by `SalesRows` alone; for a shop row they
    // hold defaults and their nodes are hidden.
    if (sale) {
        itemCell->Setup(data.itemId, data.type, data.category, data.rarity, data.attribute, actions.onItemThumb,
                        {.isAllRarity = true, .thumbnailSize = IconSize::M});
        price->SetText(FormatGrouped(data.price) + "GP");
        time->SetText(TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(data.transactionTime));
    }
    visitButton->GetNode().SetActive(!sale && !editing);
    // A visit needs both sides open: the player's own shop, which `canVisit` tells, and the shop
    // in the row. The button of a closed shop stays in view but is switched off.
    SetSwitchedOn(*visitButton, canVisit && !data.isClosed);
    visitButton->SetOnClick(this, [this] {
        if (actions.onVisit)
            actions.onVisit(shown.mycode);
    });
    checkButton->GetNode().SetActive(editing);
    checkImg->SetActive(editing && data.isDelete);
    // Each row could draw a line over itself, but just the one with index 0 does, which is why the
    // index has to run on over all pages.
    lineTop->SetActive(editing && data.index == 0);
    checkButton->SetOnClick(this, [this] {
        // Flipped first, so that the check image and the callback both get the new state: the
        // first tap on an unmarked row reports true, the second false.
        shown.isDelete = !shown.isDelete;
        checkImg->SetActive(shown.isDelete);
        if (actions.onMark)
            actions.onMark(shown.mycode, shown.isDelete);
    });
}

// The history

void MyShopHistoryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, headerTabs, sellHeader, totalPriceText, remainNumText, favoriteHeader, favoriteCounteText,
           sortName, ascIcon, descIcon, sortButton, favoriteEditButton, shopList, scrollRefresh, nodata);
}

void MyShopHistoryLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The next page is asked for once the list is scrolled to its end; a page that came re-arms the trigger.
    scrollRefresh->onMore.Connect(this, [this] { actions.onMore(); });
}

Task<> MyShopHistoryLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg));
    // Undone by the close action that `Setup` installs. The two lists of volume types have to stay
    // the same, or a type would remain muted after the screen has gone.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    closeButton->SetOnClick(this, [this] { Close(); });
    sortButton->SetOnClick(this, [this] {
        if (actions.onTapFilterButton)
            actions.onTapFilterButton();
    });
    favoriteEditButton->SetOnClick(this, [this] { actions.onTapFavoriteEditButton(); });
    co_await AbstractSubLayer::OnOpen();
}

// Going back takes the same way as the close button, so the close action runs for it too.
void MyShopHistoryLayer::OnBack(BackReason)
{
    Close();
}

void MyShopHistoryLayer::Setup(Actions given)
{
    // Stored before the tabs are set up, since a tab's selection leads to `Select`, which calls
    // `onChangeTab` from here.
    actions = std::move(given);
    // The screen goes however it is closed, and tells its owner so.
    OnCloseAction({this, [this] {
                       SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
                       actions.onClose();
                   }});
    headerTabs->Setup(MyShopHistoryTab::MainTab::BuySell, {this, [this](DataType type) { Select(type); }});
}

void MyShopHistoryLayer::Select(DataType type)
{
    // Set before the other steps: `Clear` gives the list this type, and the handler compares a
    // reply's tab with it before accepting the page.
    currentSubTab = type;
    ShowHeader(type);
    Clear();
    if (actions.onChangeTab)
        actions.onChangeTab(type);
}

// Without a callback for the shop's state visits are off.
bool MyShopHistoryLayer::CanVisit() const
{
    return actions.getShopState && actions.getShopState() == MyShopDefines::ShopState::Open;
}

// Purchases and visited shops have no header of their own, so both are hidden for them.
void MyShopHistoryLayer::ShowHeader(DataType type)
{
    sellHeader->SetActive(type == DataType::Sell);
    favoriteHeader->SetActive(type == DataType::Favorite);
}

void MyShopHistoryLayer::UpdateSellInfo(const ::myshop::ItemSalesLogReply& reply)
{
    totalPriceText->SetText(FormatGrouped(reply.sold_price_total()));
    // The number still saleable today makes sense just while the shop is open; in other states a
    // message of thanks takes its place.
    const bool open = actions.getShopState && actions.getShopState() == MyShopDefines::ShopState::Open;
    remainNumText->SetText(open ? Localize("今日はあと {0} 個販売できます", reply.saleable_count_today())
                                : Localize("ご参加ありがとうございました"));
}

// Gives the text to be localized. Both directions of an order share one name, as the icon beside
// it shows the direction; an unknown order gives an empty string, which the caller does not look
// up.
const char* MyShopHistoryLayer::GetSortName(::myshop_enum::FavoriteShopOrderType order)
{
    switch (order) {
    case ::myshop_enum::ADD_TIME_ASC:
    case ::myshop_enum::ADD_TIME_DESC:
        return "登録順";
    case ::myshop_enum::LOGIN_ASC:
    case ::myshop_enum::LOGIN_DESC:
        return "ログイン順";
    case ::myshop_enum::NAME_ASC:
    case ::myshop_enum::NAME_DESC:
        return "名前順";
    default:
        return "";
    }
}

void MyShopHistoryLayer::UpdateFavoriteInfo(const ::myshop::GetFavoriteShopListReply& reply,
                                            ::myshop_enum::FavoriteShopOrderType order)
{
    favoriteCounteText->SetText(Localize("お気に入り店舗数 : <color=#684B09>{0}</color>/{1}軒",
                                         reply.cur_favorite_count(), reply.favorite_max()));
    const char* name = GetSortName(order);
    sortName->SetText(*name ? Localize(name) : std::string());
    // The icon does not follow the ending of the enumerator: for registration and login the DESC
    // order lights `ascIcon`, for names the ASC order does. So `ADD_TIME_DESC` shows `ascIcon` and
    // `NAME_DESC` shows `descIcon`.
    const bool ascending =
        order == ::myshop_enum::ADD_TIME_DESC || order == ::myshop_enum::LOGIN_DESC || order == ::myshop_enum::NAME_ASC;
    ascIcon->SetActive(ascending);
    descIcon->SetActive(!ascending);
    // With no favourites there is nothing to sort or remove, so both buttons are switched off.
    const bool any = reply.favorite_shop_list_size() > 0;
    SetSwitchedOn(*sortButton, any);
    SetSwitchedOn(*favoriteEditButton, any);
}

// Also called by the handler, because a reload after sorting or removing does not go through
// `Select`. The empty-list message is hidden too, so that a list still loading does not claim to
// have no entries.
void MyShopHistoryLayer::Clear()
{
    shopList->UpdateSource({}, {.type = currentSubTab});
    nodata->GetNode().SetActive(false);
}

void MyShopHistoryLayer::AddRows(const MyShopHistoryRows& added, bool more)
{
    const DataType type = currentSubTab;
    // Whether visits are allowed is asked when the empty list gets its rows; pages added later do
    // not ask again.
    if (shopList->Rows().empty())
        shopList->UpdateSource(added, {.type = type,
                                       .canVisit = CanVisit(),
                                       .actions = {.onProfile = actions.onProfileButton,
                                                   .onItemThumb = actions.onItemThumb,
                                                   .onVisit = actions.onVisit}});
    else
        shopList->AddRows(added);
    // The trigger stays silent at the end of the list.
    if (more)
        scrollRefresh->Reset();
    // Judged on the whole list after adding, so an empty later page does not bring up the message.
    nodata->GetNode().SetActive(shopList->Rows().empty());
    // Indexed by the value of `DataType`, so the order has to match the enum: Favorite is 2 and
    // takes the third text. A new list needs an entry here.
    static const char* const Nothing[] = {"購入履歴はまだありません", "販売履歴はまだありません",
                                          "お気に入りのお店はまだありません", "訪れたお店はまだありません"};
    nodata->SetText(Localize(Nothing[static_cast<int>(type)]));
}

// The order

void MyShopFavoriteSortLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, addTimeDescToggle, addTimeAscToggle, loginDescToggle, loginAscToggle, nameAscToggle,
           nameDescToggle);
}

// The one table that ties toggles to orders; `Setup` uses it both to show the current order and to
// listen for a new one.
std::vector<std::pair<Ref<Toggle>, ::myshop_enum::FavoriteShopOrderType>> MyShopFavoriteSortLayer::Toggles() const
{
    return {{addTimeDescToggle, ::myshop_enum::ADD_TIME_DESC}, {addTimeAscToggle, ::myshop_enum::ADD_TIME_ASC},
            {loginDescToggle, ::myshop_enum::LOGIN_DESC},      {loginAscToggle, ::myshop_enum::LOGIN_ASC},
            {nameAscToggle, ::myshop_enum::NAME_ASC},          {nameDescToggle, ::myshop_enum::NAME_DESC}};
}

void MyShopFavoriteSortLayer::Setup(::myshop_enum::FavoriteShopOrderType current,
                                    Callback<void(::myshop_enum::FavoriteShopOrderType)> select)
{
    onSelect = std::move(select);
    // Pressing OK without touching a toggle thus hands back the current order, which the handler
    // takes as no change.
    selectedOrderType = current;
    for (const auto& [toggle, type] : Toggles()) {
        toggle->SetIsOnWithoutNotify(type == current);
        toggle->OnValueChanged(this, [this, order = type](bool on) {
            // When one toggle goes on as another goes off, the one going off is ignored, so it
            // does not matter which of the two reports first.
            if (on)
                selectedOrderType = order;
        });
    }
}

Task<> MyShopFavoriteSortLayer::OnOpen()
{
    // Closes without calling `onSelect`, so a choice made on the toggles is dropped.
    closeButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] {
        // The callback and the choice are copied before `Close`, so the call after it reads
        // nothing from the layer.
        const auto select = onSelect;
        const auto chosen = selectedOrderType;
        Close();
        if (select)
            select(chosen);
    });
    co_await AbstractSubLayer::OnOpen();
}

// The favourites to remove

void MyShopFavoriteEditLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, saveButton, disableButton, listLayout, scrollRefresh, nodata);
}

// Has to come before the rows, because `ShowRows` passes these callbacks on to the list. Saving
// starts switched off, as nothing is marked yet.
void MyShopFavoriteEditLayer::Initialize(Callback<void(const std::string&, bool)> registerDelete,
                                         Callback<void(const std::string&)> profile, Callback<> save, Callback<> more)
{
    registerShopDelete = std::move(registerDelete);
    onProfileButton = std::move(profile);
    onSave = std::move(save);
    onMore = std::move(more);
    ActivateSaveButton(false);
}

Task<> MyShopFavoriteEditLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    closeButton->SetOnClick(this, [this] { Close(); });
    saveButton->SetOnClick(this, [this] {
        if (onSave)
            onSave();
    });
    scrollRefresh->onMore.Connect(this, [this] {
        if (onMore)
            onMore();
    });
    co_await AbstractSubLayer::OnOpen();
}

void MyShopFavoriteEditLayer::Setup(const ::myshop::GetFavoriteShopListReply& reply)
{
    // Emptied first so that `ShowRows` takes its first branch, which replaces the source and hands
    // over the callbacks, and does not add to old rows.
    listLayout->UpdateSource({}, {.type = DataType::Favorite, .editing = true});
    ShowRows(ShopRows(reply.favorite_shop_list()), reply.next_offset() >= 0);
}

void MyShopFavoriteEditLayer::UpdateAdditionalList(const ::myshop::GetFavoriteShopListReply& reply)
{
    // Counted over the whole list, so that only the very first row has the line over it.
    ShowRows(ShopRows(reply.favorite_shop_list(), static_cast<int>(listLayout->Rows().size())),
             reply.next_offset() >= 0);
}

void MyShopFavoriteEditLayer::ShowRows(const MyShopHistoryRows& added, bool more)
{
    // `canVisit` and `onVisit` are not given, because a row in editing mode hides its visit
    // button.
    if (listLayout->Rows().empty())
        listLayout->UpdateSource(added, {.type = DataType::Favorite,
                                         .editing = true,
                                         .actions = {.onProfile = onProfileButton, .onMark = registerShopDelete}});
    else
        listLayout->AddRows(added);
    // On the last page the trigger is not armed again, so no further page is asked for.
    if (more)
        scrollRefresh->Reset();
    nodata->GetNode().SetActive(listLayout->Rows().empty());
}

// The handler calls this after each mark with whether any are left, so the button follows the list
// of marks and not the last tap.
void MyShopFavoriteEditLayer::ActivateSaveButton(bool activate)
{
    SetSwitchedOn(*saveButton, activate, OffTap::Refused, disableButton.Get());
}

} // namespace Verant::Pomlet
