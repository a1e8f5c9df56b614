/*
 * Works out which trees a friend list can be filtered by and lets the player tick some of them in
 * a sliding panel. TreeFilterOffer::From gathers trees and avatars from the reply;
 * FriendTreeListLayer::Setup then passes them to the scroll list, which makes one row for each
 * tree. Ticks live in the check boxes until OnConfirm writes them to the shared list, and
 * CloseThis restores the boxes from that list. The scroll list keeps the count of ticked trees
 * apart from the boxes, so code that changes boxes has to update it too.
 */
#include "app/friend/FriendTreeListLayer.h"

#include "app/assets/IconType.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "friend/friend.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TreeItem);
REGISTER_COMPONENT(TreeListItem);
REGISTER_COMPONENT(TreeListScrollLayout);
REGISTER_COMPONENT(FriendTreeListLayer);

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& id)
{
    return std::ranges::find(list, id) != list.end();
}

} // namespace

// What is offered

TreeFilterOffer TreeFilterOffer::From(const ::friend_::ListReply& reply,
                                      FunctionRef<std::string(const std::string&)> treeName)
{
    TreeFilterOffer offer;
    std::vector<std::string> treeIdList;
    for (const ::friend_::FriendInfo& info : reply.friend_infos()) {
        const std::string& treeId = info.user_info().tree_item_id();
        // A friend whose island has no tree yet has nothing to offer, and would give a nameless row.
        if (treeId.empty())
            continue;
        // A tree's name is looked up only once. Later friends with the same tree add just an
        // avatar below, which is why a row can count its friends by their avatars.
        if (!Holds(treeIdList, treeId)) {
            treeIdList.push_back(treeId);
            offer.trees.push_back({treeId, treeName(treeId), info.tree_released_at()});
        }
        offer.homs.push_back({treeId, info.user_info().hom().thumb_url()});
    }
    // The most recently planted first; among equal times, the later-seen tree first.
    std::ranges::stable_sort(offer.trees, {}, &TreeItemInfos::releaseAt);
    // With times A 5, B 9 and C 5 the sort gives A, C, B and the reversal B, C, A.
    std::ranges::reverse(offer.trees);
    // Stable, so the avatars of one tree keep the reply's order.
    std::ranges::stable_sort(offer.homs, {}, &HomInfos::treeId);
    return offer;
}

// A chip

void TreeItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(EmptyItem, plusButton, Item, rareIcon, itemIcon, thumbButton, deleteButton);
}

void TreeItem::SetupItem(std::string id, Callback<> onItemThumb, Callback<void(std::string)> removeFromFilteredList)
{
    itemId = std::move(id);
    GetNode().SetActive(true);
    Item->SetActive(true);
    EmptyItem->SetActive(false);
    // Drops a load still under way and the old picture, so that neither shows while the new one
    // loads.
    itemIcon->CancelLoad();
    itemIcon->SetSprite(nullptr);
    itemIcon->SetItemThumbnailAsync(IconType::Island, IconSize::S, itemId);
    rareIcon->SetActive(true);
    thumbButton->SetOnClick(this, [onItemThumb = std::move(onItemThumb)] {
        if (onItemThumb)
            onItemThumb();
    });
    deleteButton->SetOnClick(this, [this, remove = std::move(removeFromFilteredList)] {
        // The callback comes before the node is destroyed, while the chip can still give its id.
        if (remove)
            remove(itemId);
        GetNode().Destroy();
    });
}

void TreeItem::SetupPlusItem(Callback<> onPlusItem)
{
    GetNode().SetActive(true);
    Item->SetActive(false);
    EmptyItem->SetActive(true);
    plusButton->SetOnClick(this, [onPlusItem = std::move(onPlusItem)] {
        if (onPlusItem)
            onPlusItem();
    });
}

// A row of the panel

void TreeListItem::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(thumbnail, treeName, homList, homThumbnailList, friendCounter, friendCounterText, checkBox, button);
    // The list that holds the row fills it, where the row is placed.
    OPTIONAL_FIELDS(treeListScrollLayout);
}

void TreeListItem::SetupItem(const std::string& id, const std::string& name, const std::vector<HomInfos>& homInfosList,
                             const FilteredTreeList& filteredTreeList, Callback<> toast)
{
    onAddToast = std::move(toast);
    // Points into homInfosList, so the entries are good only during this call.
    std::vector<const HomInfos*> homs;
    for (const HomInfos& hom : homInfosList)
        if (hom.treeId == id)
            homs.push_back(&hom);
    button->SetOnClick(this, [this] { OnTapButton(); });
    thumbnail->SetItemThumbnailAsync(IconType::Island, IconSize::S, id);
    treeName->SetText(name);
    checkBox->SetIsOnWithoutNotify(Holds(*filteredTreeList, id));
    for (const Ref<Node>& slot : homList)
        slot->SetActive(false);
    friendCounter->SetActive(false);
    const int count = static_cast<int>(homs.size());
    // Ten friends give ten avatars and no counter; eleven give eight avatars and the counter
    // •••11, which is the full number and not the remainder. Too few slots in the template lower
    // the avatars further.
    const int shown = std::min({count > FriendNum ? ShownWithCounter : count, static_cast<int>(homList.size()),
                                static_cast<int>(homThumbnailList.size())});
    for (int index = 0; index < shown; ++index) {
        const auto at = static_cast<std::size_t>(index);
        homList[at]->SetActive(true);
        homThumbnailList[at]->SetTextureAsync(homs[at]->homThumbUrl);
    }
    if (count > FriendNum) {
        friendCounter->SetActive(true);
        friendCounterText->SetText("•••" + std::to_string(count));
    }
}

void TreeListItem::OnTapButton()
{
    // The row holds the list weakly; once the list is gone, a tap does nothing.
    const auto list = treeListScrollLayout.Lock();
    if (!list)
        return;
    const int selected = list->GetTreeSelectedCount();
    // Unticking is allowed at any count. Only ticking meets the limit: at nine a tap ticks the box
    // and makes ten, and at ten the next one leaves the box alone and calls the toast.
    if (checkBox->IsOn()) {
        checkBox->SetIsOn(false);
        list->SetTreeSelectedCount(selected - 1);
    } else if (selected < MaxSelectCount) {
        checkBox->SetIsOn(true);
        list->SetTreeSelectedCount(selected + 1);
    } else if (onAddToast) {
        onAddToast();
    }
}

// The panel's list

void TreeListScrollLayout::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(treeListItem, content);
}

void TreeListScrollLayout::Setup(const std::vector<TreeItemInfos>& treeItemInfosList,
                                 const std::vector<HomInfos>& homInfosList, FilteredTreeList filteredTreeList,
                                 Callback<> onAddToast)
{
    treeListItem->GetNode().SetActive(false);
    // Has to be read before the next line moves the reference away.
    treeSelectedCount = static_cast<int>(filteredTreeList->size());
    tmpCheckedTreeList = std::move(filteredTreeList);
    for (const TreeItemInfos& tree : treeItemInfosList) {
        const Ref<Node> node = Instantiate(&treeListItem->GetNode(), content);
        // Clones are taken from a template that was just switched off, so each has to be switched
        // on.
        node->SetActive(true);
        const Ref<TreeListItem> row = node->Get<TreeListItem>();
        row->SetupItem(tree.id, tree.treeName, homInfosList, tmpCheckedTreeList, onAddToast);
        itemList.push_back(row);
        // Keeps each box beside its tree's id, in row order, so the panel can read and set ticks
        // without going through the rows.
        checkedBoxList.push_back({tree.id, row->GetCheckBox()});
    }
}

// The panel

void FriendTreeListLayer::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(backButton, confirmButton, noListIcon, noGachaText, treeListScrollLayout);
}

void FriendTreeListLayer::Setup(const std::vector<TreeItemInfos>& treeItemInfosList,
                                const std::vector<HomInfos>& homInfosList, FilteredTreeList chosen,
                                Callback<void(FilteredTreeList)> setChecked, Callback<> toast)
{
    backButton->SetOnClick(this, [this] { CloseThis(); });
    confirmButton->SetOnClick(this, [this] { OnConfirm(); });
    setCheckedTreeList = std::move(setChecked);
    onAddToast = std::move(toast);
    // Keeps the reference and not a copy: OnConfirm refills this very list, and the popup sees the
    // result.
    filteredTreeList = std::move(chosen);
    treeListScrollLayout->Setup(treeItemInfosList, homInfosList, filteredTreeList, onAddToast);
    const bool none = treeItemInfosList.empty();
    noListIcon->SetActive(none);
    noGachaText->SetActive(none);
}

void FriendTreeListLayer::SlideIn()
{
    Tweens::MoveLocal(*this, Vec3{0, 0, 0}, SlideSeconds);
}

void FriendTreeListLayer::SlideOut()
{
    Tweens::MoveLocal(*this, Vec3{OutsideX, 0, 0}, SlideSeconds);
}

void FriendTreeListLayer::CloseThis()
{
    SlideOut();
    // Ticks made since the last confirmation were not written to the list, so it still holds the
    // state to go back to.
    for (const auto& [id, box] : treeListScrollLayout->GetFilteredCheckBoxList())
        box->SetIsOnWithoutNotify(Holds(*filteredTreeList, id));
    treeListScrollLayout->SetTreeSelectedCount(static_cast<int>(filteredTreeList->size()));
}

void FriendTreeListLayer::OnConfirm()
{
    SlideOut();
    // The panel's order, newest tree first, not the order in which the boxes were ticked.
    filteredTreeList->clear();
    for (const auto& [id, box] : treeListScrollLayout->GetFilteredCheckBoxList())
        if (box->IsOn())
            filteredTreeList->push_back(id);
    // Called once the list is complete, since the popup rebuilds its chips from it.
    if (setCheckedTreeList)
        setCheckedTreeList(filteredTreeList);
    treeListScrollLayout->SetTreeSelectedCount(static_cast<int>(filteredTreeList->size()));
}

void FriendTreeListLayer::SetCheckBoxByFilteredList(const std::vector<std::string>& list)
{
    int on = 0;
    for (const auto& [id, box] : treeListScrollLayout->GetFilteredCheckBoxList()) {
        box->SetIsOnWithoutNotify(Holds(list, id));
        // Counts the boxes rather than the list, so an id without a row adds nothing.
        on += box->IsOn() ? 1 : 0;
    }
    treeListScrollLayout->SetTreeSelectedCount(on);
}

} // namespace Verant::Pomlet
