/*
 * Turns toggles and tree chips into a sort and filter choice that goes back to the caller through
 * one callback. Setup gathers the toggles, puts them to the given setting and, when it has a list
 * reply, builds the chips and fills the tree panel. After that, toggle listeners keep the order
 * and the filter flags current, while chip deletions and the panel's confirmation change the list
 * of chosen trees. Confirm reads that state, calls back and closes; the back button closes without
 * calling back.
 */
#include "app/friend/FriendSortSelectPopupLayer.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.pb.h"
#include "friend/tag.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendSortSelectPopupLayer);

namespace {

/// The order toggles under their root, in the template's order: each order, its descending way first.
constexpr ::friend_enum::FriendOrderType Orders[] = {
    ::friend_enum::FRIEND_DESC,      ::friend_enum::FRIEND_ASC,      ::friend_enum::LOGIN_DESC,
    ::friend_enum::LOGIN_ASC,        ::friend_enum::NAME_DESC,       ::friend_enum::NAME_ASC,
    ::friend_enum::FRIENDPOINT_DESC, ::friend_enum::FRIENDPOINT_ASC, ::friend_enum::PLAYER_LV_DESC,
    ::friend_enum::PLAYER_LV_ASC,
};
constexpr ::friend_enum::FriendFilterType HelpFilters[] = {::friend_enum::WATERABLE, ::friend_enum::HARVESTABLE};
constexpr ::friend_enum::FriendFilterType TagFilters[] = {
    ::friend_enum::TAG_0, ::friend_enum::TAG_1, ::friend_enum::TAG_2, ::friend_enum::TAG_3, ::friend_enum::TAG_4};

/// The toggles found under a root, in their order.
std::vector<Ref<Q7Toggle>> TogglesUnder(const Node& root)
{
    std::vector<Ref<Q7Toggle>> found;
    // Depth first with a stack. Children go on in reverse so that the first is taken off first:
    // for children A and B the stack holds B, A, and A's own children then go on top and are
    // visited before B. The root itself is not tested.
    std::vector<Ref<Node>> pending(root.Children().rbegin(), root.Children().rend());
    while (!pending.empty()) {
        const Ref<Node> node = pending.back();
        pending.pop_back();
        if (const Ref<Q7Toggle> toggle = node->Get<Q7Toggle>()) {
            found.push_back(toggle);
            continue;
        }
        pending.insert(pending.end(), node->Children().rbegin(), node->Children().rend());
    }
    return found;
}

} // namespace

void FriendSortSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggle, filterToggle, sortContent, filterContent, helpContents, treeContents,
           sortToggleRoot, helpToggleRoot, favoriteToggleRoot, treeItemPrefab, treeContent, friendTreeListLayer);
}

void FriendSortSelectPopupLayer::Gather()
{
    // The toggle lists are only appended to, so a second run would double their entries; the flag
    // lets Setup be called again.
    if (std::exchange(gathered, true))
        return;
    const auto sorts = TogglesUnder(*sortToggleRoot);
    // Toggles and orders are paired by position up to the shorter side: toggles beyond the table
    // are ignored, and orders without a toggle cannot be picked here.
    for (std::size_t index = 0; index < sorts.size() && index < std::size(Orders); ++index)
        sortToggles.push_back({Orders[index], sorts[index]});
    const auto helps = TogglesUnder(*helpToggleRoot);
    for (std::size_t index = 0; index < helps.size() && index < std::size(HelpFilters); ++index)
        helpToggles.push_back({.type = HelpFilters[index], .toggle = helps[index]});
    const auto tags = TogglesUnder(*favoriteToggleRoot);
    for (std::size_t index = 0; index < tags.size() && index < std::size(TagFilters); ++index) {
        FilterToggleInfo info{.type = TagFilters[index], .toggle = tags[index]};
        if (const Ref<Node> icon = tags[index]->GetNode().Find("tagIcon"))
            info.favoriteIcon = icon->Get<FriendFavoriteCategoryIcon>();
        if (const Ref<Node> label = tags[index]->GetNode().Find("text"))
            info.text = label->Get<Text>();
        favoriteToggles.push_back(std::move(info));
    }
    sortContent->SetActive(true);
    filterContent->SetActive(false);
    sortToggle->OnValueChanged(this, [this](bool on) { sortContent->SetActive(on); });
    filterToggle->OnValueChanged(this, [this](bool on) { filterContent->SetActive(on); });
}

Task<> FriendSortSelectPopupLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    backButton->SetOnClick(this, [this] { Close(); });
    confirmButton->SetOnClick(this, [this] { Confirm(); });
    co_await AbstractSubLayer::OnOpen();
}

void FriendSortSelectPopupLayer::Setup(OnConfirm onConfirm,
                                       const google::protobuf::RepeatedPtrField<::friend_::TagState>* tagStateList,
                                       const FriendSortSetting& setting, const ::friend_::ListReply* listReply,
                                       const MasterHandler* masterHandler, std::vector<std::string> trees,
                                       Callback<> toast)
{
    Gather();
    onConfirmCallback = std::move(onConfirm);
    *filteredTreeList = std::move(trees);
    onAddToast = std::move(toast);
    treeItemPrefab->GetNode().SetActive(false);
    currentSortType = setting.OrderType();
    for (const SortToggleInfo& info : sortToggles) {
        // Only a toggle going on writes the order. One that goes off in the same change must not,
        // or it would put its own order back.
        info.toggle->OnValueChanged(this, [this, type = info.type](bool on) {
            if (on)
                currentSortType = type;
        });
        info.toggle->SetIsOn(info.type == currentSortType);
    }
    const auto chosen = [&](::friend_enum::FriendFilterType type) {
        const auto& filters = setting.FilterSetting();
        return filters && std::ranges::find(*filters, type) != filters->end();
    };
    const auto bind = [&](FilterToggleInfo& info, std::size_t index, std::vector<FilterToggleInfo>& list) {
        info.isOn = chosen(info.type);
        // The listener outlives this call, so list has to be a member vector and not a local one.
        // It finds its entry by index, so the lists must keep their order and size after Gather.
        info.toggle->OnValueChanged(this, [&list, index](bool on) { list[index].isOn = on; });
        info.toggle->SetIsOnWithoutNotify(info.isOn);
    };
    for (std::size_t index = 0; index < helpToggles.size(); ++index)
        bind(helpToggles[index], index, helpToggles);
    for (std::size_t index = 0; index < favoriteToggles.size(); ++index) {
        FilterToggleInfo& info = favoriteToggles[index];
        bind(info, index, favoriteToggles);
        // Carries the distance from TAG_0 over to TAGID_0: TAG_2 gives TAGID_0 + 2. This needs
        // both enums to number their tags consecutively and in the same order.
        const auto tag = static_cast<::friend_enum::FriendTagId>(static_cast<int>(::friend_enum::TAGID_0) +
                                                                 static_cast<int>(info.type) -
                                                                 static_cast<int>(::friend_enum::TAG_0));
        // Stays empty when there is no tag list or no state for this tag.
        std::string name;
        if (tagStateList)
            for (const auto& state : *tagStateList)
                if (state.tag_id() == tag) {
                    name = state.tag_name();
                    break;
                }
        if (info.text)
            info.text->SetText(OthersText(name));
        if (info.favoriteIcon)
            info.favoriteIcon->SetIcon(tag);
    }
    // Returning here leaves the chips, the plus and the panel without setup. Confirm does not need
    // them, since it reads only the toggle state and the list of trees.
    if (!listReply)
        return;
    SetupTreeItemList(*filteredTreeList);
    MakeTreeIdList(*listReply, masterHandler);
    // Comes after MakeTreeIdList, which fills the first two lists passed here. The panel receives
    // the shared list itself, so its later reads see what was deleted in the popup.
    friendTreeListLayer->Setup(treeItemInfosList, homInfosList, filteredTreeList,
                               {this, [this](FilteredTreeList list) { SetCheckedTreeList(std::move(list)); }},
                               onAddToast);
}

void FriendSortSelectPopupLayer::SetActiveHelp(bool active)
{
    // Changes only what is seen: a help filter that is on still goes into the confirmed setting.
    helpContents->SetActive(active);
}

void FriendSortSelectPopupLayer::HideTreeContent()
{
    treeContents->SetActive(false);
}

void FriendSortSelectPopupLayer::Confirm()
{
    // The order is fixed: help filters, tags, then the tree filter. With HARVESTABLE and TAG_1 on
    // and two trees chosen, the result is HARVESTABLE, TAG_1, TREE.
    std::vector<::friend_enum::FriendFilterType> filters;
    for (const auto* list : {&helpToggles, &favoriteToggles})
        for (const FilterToggleInfo& info : *list)
            if (info.isOn)
                filters.push_back(info.type);
    if (!filteredTreeList->empty())
        filters.push_back(::friend_enum::TREE);
    // The callback takes its trees by value, so the caller gets a copy apart from the shared list.
    if (onConfirmCallback)
        onConfirmCallback(Make<FriendSortSetting>(currentSortType, std::move(filters)), *filteredTreeList);
    Close();
}

// The tree filter

void FriendSortSelectPopupLayer::SetupTreeItemList(const std::vector<std::string>& list)
{
    // Only adds chips; a caller that replaces the list has to clear the old ones first, as
    // SetCheckedTreeList does.
    for (const std::string& id : list) {
        const Ref<TreeItem> chip = Instantiate(&treeItemPrefab->GetNode(), treeContent)->Get<TreeItem>();
        chip->SetupItem(id, {this, [this] { OnTapAddItem(); }},
                        {this, [this](const std::string& removed) { DeleteFromFilteredList(removed); }});
        treeItemsList.push_back(chip);
    }
    UpdatePlusItem();
}

void FriendSortSelectPopupLayer::MakeTreeIdList(const ::friend_::ListReply& reply, const MasterHandler* master)
{
    // Without a master, or for an unknown id, the name is empty and the tree is still offered.
    auto offer = TreeFilterOffer::From(reply, [master](const std::string& id) {
        const auto item = master ? master->Item().GetOrDefault(id) : nullptr;
        return item ? item->name() : std::string();
    });
    treeItemInfosList = std::move(offer.trees);
    homInfosList = std::move(offer.homs);
}

void FriendSortSelectPopupLayer::UpdatePlusItem()
{
    // At the limit the plus goes away; dropping the reference lets the next call below the limit
    // make a new one.
    if (static_cast<int>(filteredTreeList->size()) >= FriendDefine::MaxTreeNum) {
        if (plusTreeItem)
            plusTreeItem->GetNode().Destroy();
        plusTreeItem = nullptr;
        return;
    }
    if (!plusTreeItem) {
        plusTreeItem = Instantiate(&treeItemPrefab->GetNode(), treeContent)->Get<TreeItem>();
        plusTreeItem->SetupPlusItem({this, [this] { OnTapAddItem(); }});
    }
    // New chips are added to the same parent, so the plus has to be moved behind them each time.
    plusTreeItem->GetNode().SetAsLastSibling();
}

void FriendSortSelectPopupLayer::OnTapAddItem()
{
    friendTreeListLayer->SlideIn();
}

void FriendSortSelectPopupLayer::DeleteFromFilteredList(const std::string& id)
{
    std::erase(*filteredTreeList, id);
    // Only the reference goes here. The chip destroys its own node after this callback returns.
    std::erase_if(treeItemsList, [&](const Ref<TreeItem>& chip) { return chip->ItemId() == id; });
    // Unticks the tree in the panel and recounts; otherwise the next confirmation there would
    // choose it again.
    friendTreeListLayer->SetCheckBoxByFilteredList(*filteredTreeList);
    UpdatePlusItem();
}

void FriendSortSelectPopupLayer::SetCheckedTreeList(FilteredTreeList list)
{
    // The panel passes the same shared list it has just refilled, so the chips are rebuilt to
    // follow its new order. The plus is not in treeItemsList and survives.
    filteredTreeList = std::move(list);
    for (const Ref<TreeItem>& chip : treeItemsList)
        chip->GetNode().Destroy();
    treeItemsList.clear();
    SetupTreeItemList(*filteredTreeList);
}

} // namespace Verant::Pomlet
