/*
 * Shows the item picker and keeps its picks in two lists: attachItems, shared with the handler,
 * and tmpAttachItems, the picks made since the screen opened. A tap on a cell reaches
 * AddAttachItem through the handler; the cell then asks GetItemCount whether the tap was taken and
 * sets its frame by the answer. Confirm moves the new picks into the shared list and reports them,
 * while Cancel, which the back action also runs, drops them. The footer picks the list and the
 * kind of item, and each change goes through the layer to the handler, which answers with
 * UpdateList.
 */
#include "app/board/attach/ItemAttachLayer.h"

#include "app/board/BbsDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/ui/widgets/TabMarker.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "item/user_item.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemAttachFooter);
REGISTER_COMPONENT(ItemAttachLayer);

namespace {

/// The most kinds of item one comment carries.
constexpr int MostKinds = 15;

bool Contains(const std::vector<::bbs::BbsItemInfo>& items, const std::string& id)
{
    return std::ranges::any_of(items, [&](const ::bbs::BbsItemInfo& item) { return item.item_id() == id; });
}

// Does nothing when the id is absent, so a caller can run it on both lists without knowing which
// one holds the item.
void EraseFirst(std::vector<::bbs::BbsItemInfo>& items, const std::string& id)
{
    const auto found =
        std::ranges::find_if(items, [&](const ::bbs::BbsItemInfo& item) { return item.item_id() == id; });
    if (found != items.end())
        items.erase(found);
}

} // namespace

// The tabs

void ItemAttachFooter::Describe(Fields& fields)
{
    FIELDS(selectMainTab, selectSubTab, haveTab, wishTab, doubleTab, doubleTabText, allTab, fashionTab, faceTab, potTab,
           pomletTab, fruitTab);
}

// For another player the default tab is ignored: the two other lists are hidden and the footer
// opens on Double, whose label then says that the duplicates are the other player's.
void ItemAttachFooter::Setup(MainTab defaultMainTab, Callback<void(MainTab, SubCategory)> changeTab, bool myself)
{
    if (!myself) {
        haveTab->GetNode().SetActive(false);
        wishTab->GetNode().SetActive(false);
        doubleTabText->SetText(Localize("相手のダブり"));
    }
    SetupTabs({{MainTab::Have, haveTab}, {MainTab::Wish, wishTab}, {MainTab::Double, doubleTab}},
              {{SubCategory::WISHLIST_ALL, allTab},
               {SubCategory::FASHION_ALL, fashionTab},
               {SubCategory::FACE_ALL, faceTab},
               {SubCategory::POT_ALL, potTab},
               {SubCategory::POMLET_ALL, pomletTab},
               {SubCategory::FRUIT, fruitTab}},
              myself ? defaultMainTab : MainTab::Double, std::move(changeTab));
}

// Has to agree with ShowKindsOf: the "all" tab is hidden under Have, so starting there on
// WISHLIST_ALL would select a tab that can't be seen.
SubCategory ItemAttachFooter::FirstKindOf(MainTab mainTab) const
{
    return mainTab == MainTab::Have ? SubCategory::FASHION_ALL : SubCategory::WISHLIST_ALL;
}

void ItemAttachFooter::ShowKindsOf(MainTab mainTab)
{
    allTab->GetNode().SetActive(mainTab != MainTab::Have);
    fruitTab->GetNode().SetActive(mainTab == MainTab::Have);
}

// The screen

void ItemAttachLayer::Describe(Fields& fields)
{
    ItemListLayerBase::Describe(fields);
    FIELDS(listLayout, mainFooter, confirmButton, selectCount, footer);
}

Task<> ItemAttachLayer::OnOpen()
{
    OpenFrame(*RectTransform::Of(*footer), {this, [this] { Cancel(); }});
    confirmButton->OnClick(this, [this] { Confirm(); });
    attachItems = MakeShared<std::vector<::bbs::BbsItemInfo>>();
    tmpAttachItems.clear();
    co_await AbstractSubLayer::OnOpen();
}

void ItemAttachLayer::OnBack(BackReason)
{
    Cancel();
}

// Stores the setup first, because the callbacks handed out below read it later. The attached items
// are shared rather than copied, so what Confirm adds is visible to every holder of that list; a
// null list is replaced by an empty one.
void ItemAttachLayer::Setup(ItemAttachSetup setup)
{
    settings = std::move(setup);
    attachItems = settings.attachItemList ? settings.attachItemList : MakeShared<std::vector<::bbs::BbsItemInfo>>();
    listLayout->Setup({
        .entry = settings.list.cellActions,
        .getSelectItem = {this, [this] { return GetItemCount(); }},
        .getAttachItem = {this, [this] { return GetAttachItem(); }},
    });
    SetupHead(settings.list.wishCount, settings.list.totalCount, settings.list.onPublicAll, settings.list.onPrivateAll,
              settings.list.onTapFilterButton);
    mainFooter->Setup(settings.list.mainTab,
                      {this,
                       [this](ItemAttachMainTab tab, SubCategory category) {
                           ShowPriorityFor(tab);
                           if (settings.list.onChangeTab)
                               settings.list.onChangeTab(tab, category);
                       }},
                      settings.list.isMyList);
    // Comes after the footer's setup because it asks the footer for its current tab.
    SetPriorityHeader(settings.list.isWishPriority, settings.list.isDoublePriority);
    ShowSelectCount();
}

// The type shown here has to match the handler's OnChangePriority, which stores the switch by tab:
// Double for the wishes, Wish for the duplicates.
void ItemAttachLayer::ShowPriorityFor(ItemAttachMainTab tab)
{
    using Type = WishlistPriorityHeader::PriorityType;
    // The wishes offer to bring first what the player could give, the duplicates what the player wishes for.
    priorityHeader->GetNode().SetActive(tab != ItemAttachMainTab::Have);
    if (tab != ItemAttachMainTab::Have)
        priorityHeader->ChangeTab(tab == ItemAttachMainTab::Wish ? Type::Double : Type::Wish);
}

void ItemAttachLayer::UpdateList(bool isBundle, bool showWishPanel, bool,
                                 std::vector<ItemAttachListLayoutItemInfo> rows)
{
    mainHeader->ShowWishPanel(showWishPanel);
    listLayout->UpdateSource(isBundle, std::move(rows));
}

void ItemAttachLayer::SetPriorityHeader(bool isWishPriority, bool isDoublePriority)
{
    priorityHeader->Setup(isWishPriority, isDoublePriority, settings.list.onChangePriority);
    ShowPriorityFor(mainFooter->CurrentMainTab());
}

void ItemAttachLayer::AddAttachItem(const ::item::UserItem& item)
{
    // Reset at every tap, so one refusal doesn't stick. Putting an item back leaves it true as
    // well, which lets the cell turn its frame off.
    canItemSelect = true;
    const std::string& id = item.id();
    const std::size_t picked = attachItems->size() + tmpAttachItems.size();
    // Looked up before the limit is checked, so a picked item can still be put back when all 15
    // places are taken. With 10 attached and 4 new picks, one more kind is taken and makes 15; the
    // next is refused with the popup.
    if (Contains(*attachItems, id) || Contains(tmpAttachItems, id)) {
        EraseFirst(*attachItems, id);
        EraseFirst(tmpAttachItems, id);
    } else if (picked < MostKinds) {
        ::bbs::BbsItemInfo info;
        info.set_item_id(id);
        tmpAttachItems.push_back(std::move(info));
    } else {
        canItemSelect = false;
        if (settings.creatPopup)
            settings.creatPopup("アイテムは最大15種類まで選択できます");
    }
    ShowSelectCount();
}

// The total on the label is ATTACHITEM_MAX, while AddAttachItem checks MostKinds and its popup
// names the number in its text. A new limit has to reach all three.
void ItemAttachLayer::ShowSelectCount()
{
    selectCount->SetText(Localize("選択中:<color=#684B09>{0}/{1}</color>",
                                  std::to_string(attachItems->size() + tmpAttachItems.size()),
                                  std::to_string(BbsDefine::Define::ATTACHITEM_MAX)));
}

std::vector<::bbs::BbsItemInfo> ItemAttachLayer::GetAttachItem() const
{
    std::vector<::bbs::BbsItemInfo> all = *attachItems;
    all.insert(all.end(), tmpAttachItems.begin(), tmpAttachItems.end());
    return all;
}

// Clearing the picks after adding them keeps GetAttachItem and the count from counting them twice:
// 2 attached and 3 picked become 5 attached and none pending.
void ItemAttachLayer::ConfirmAttachItem()
{
    attachItems->insert(attachItems->end(), tmpAttachItems.begin(), tmpAttachItems.end());
    tmpAttachItems.clear();
}

void ItemAttachLayer::RefreshTmpItem()
{
    tmpAttachItems.clear();
}

void ItemAttachLayer::Refresh()
{
    listLayout->Refresh();
}

// The picks join the shared list before addAttachItem, whose receiver reads them from there.
// onTapClose follows, since it makes the handler drop its link to this layer, after which
// GetAttachItemList returns null.
void ItemAttachLayer::Confirm()
{
    ConfirmAttachItem();
    if (settings.addAttachItem)
        settings.addAttachItem();
    if (settings.list.onTapClose)
        settings.list.onTapClose();
    Close();
}

// The handler lets go of the layer before the composer's text is put back, so no items can be read
// through it during revertText. The picks of this opening are dropped without joining the shared
// list.
void ItemAttachLayer::Cancel()
{
    if (settings.list.onTapClose)
        settings.list.onTapClose();
    if (settings.revertText)
        settings.revertText();
    RefreshTmpItem();
    Close();
}

} // namespace Verant::Pomlet
