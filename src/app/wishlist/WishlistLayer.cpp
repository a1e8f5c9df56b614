/*
 * Builds the wish-list screen: a head with counts and bulk buttons, the tabs, the priority
 * switches and the list, inside a sliding frame meant to be shared with other item lists. The
 * screen keeps one settings struct from its handler, and taps travel outward through the callbacks
 * in it, while rows come inward through UpdateList. A tab change first adjusts the filter button
 * and priority switches here and only then reaches the handler. Callbacks may be empty, so each is
 * tested before it is called.
 */
#include "app/wishlist/WishlistLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "app/ui/widgets/TabMarker.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(WishlistHeader);
REGISTER_COMPONENT(WishlistFooter);
REGISTER_COMPONENT(WishlistPriorityHeader);
REGISTER_COMPONENT(WishlistLayer);

// The head

void WishlistHeader::Describe(Fields& fields)
{
    FIELDS(wishlistPanel, wishCountLabel, totalCountLabel, privateFilter, publicAllButton, privateAllButton);
}

// The two labels are written separately and read as one: counts of 12 and 50 give "12" and "/50".
// Each subscription is held in a member, so setting the head up again replaces the earlier
// observer instead of adding a second one that writes to the same label.
void WishlistHeader::Setup(const ReactiveProperty<int>& wishCount, const ReactiveProperty<int>& totalCount,
                           Callback<> onPublicAll, Callback<> onPrivateAll)
{
    wishCountObserver =
        wishCount.Subscribe(this, [this](int count) { wishCountLabel->SetText(std::to_string(count)); });
    totalCountObserver =
        totalCount.Subscribe(this, [this](int count) { totalCountLabel->SetText("/" + std::to_string(count)); });
    publicAllButton->OnClick(this, [onPublicAll] {
        if (onPublicAll)
            onPublicAll();
    });
    privateAllButton->OnClick(this, [onPrivateAll] {
        if (onPrivateAll)
            onPrivateAll();
    });
}

void WishlistHeader::ShowWishPanel(bool show)
{
    wishlistPanel->SetActive(show);
}

void WishlistHeader::ShowPrivateFilter(bool show)
{
    privateFilter->SetActive(show);
}

// Both buttons switch together, because a bulk change in one direction must not be started while
// the other is held off.
void WishlistHeader::SetPrivateFilterInteractable(bool value)
{
    SetSwitchedOn(*publicAllButton, value);
    SetSwitchedOn(*privateAllButton, value);
}

// The tabs

void WishlistFooter::Describe(Fields& fields)
{
    FIELDS(selectMainTab, selectSubTab, wearingTab, wishTab, doubleTab, allTab, fashionTab, faceTab, potTab, pomletTab);
}

void WishlistFooter::Setup(MainTab defaultMainTab, Callback<void(MainTab, SubCategory)> changeTab)
{
    SetupTabs({{MainTab::Wearing, wearingTab}, {MainTab::Wish, wishTab}, {MainTab::Double, doubleTab}},
              {{SubCategory::WISHLIST_ALL, allTab},
               {SubCategory::FASHION_ALL, fashionTab},
               {SubCategory::FACE_ALL, faceTab},
               {SubCategory::POT_ALL, potTab},
               {SubCategory::POMLET_ALL, pomletTab}},
              defaultMainTab, std::move(changeTab));
}

// Has to agree with ShowKindsOf: the "all" toggle is hidden for what is worn, so starting that
// list on WISHLIST_ALL would select a kind whose tab cannot be seen.
SubCategory WishlistFooter::FirstKindOf(MainTab mainTab) const
{
    return mainTab == MainTab::Wearing ? SubCategory::FASHION_ALL : SubCategory::WISHLIST_ALL;
}

void WishlistFooter::ShowKindsOf(MainTab mainTab)
{
    allTab->GetNode().SetActive(mainTab != MainTab::Wearing);
}

// The priority switches

void WishlistPriorityHeader::Describe(Fields& fields)
{
    FIELDS(wishFirstIcon, wishFirstToggle, doubleFirstIcon, doubleFirstToggle);
}

// The starting states are set without notice and before the listeners are attached, so filling the
// switches is not mistaken for a tap by the player. Both switches report through the same callback
// with just the new state; the receiver has to know from the current tab which one was meant.
void WishlistPriorityHeader::Setup(bool isWishPriority, bool isDoublePriority, Callback<void(bool)> onChangePriority)
{
    wishFirstToggle->SetIsOnWithoutNotify(isWishPriority);
    doubleFirstToggle->SetIsOnWithoutNotify(isDoublePriority);
    const auto changed = [onChangePriority](bool on) {
        if (onChangePriority)
            onChangePriority(on);
    };
    // Set up again, each switch keeps one listener only.
    wishListener = wishFirstToggle->OnValueChanged(this, changed);
    doubleListener = doubleFirstToggle->OnValueChanged(this, changed);
}

// Shows one icon and toggle pair and hides the other, so the two switches can share the same place
// in the head.
void WishlistPriorityHeader::ChangeTab(PriorityType type)
{
    const bool wish = type == PriorityType::Wish;
    wishFirstIcon->SetActive(wish);
    wishFirstToggle->GetNode().SetActive(wish);
    doubleFirstIcon->SetActive(!wish);
    doubleFirstToggle->GetNode().SetActive(!wish);
}

// What the lists' screens share

void ItemListLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(mainHeader, priorityHeader, closeButton, filterButton, filterOn, sortName, ascIcon, descIcon, bg, headerBg);
}

// The mute set here is lifted in OnClose, which must name the same two volume types. The close
// action is captured as given, whereas the filter action is looked up in onTapFilter at the moment
// of the tap, so this may run before or after SetupHead.
void ItemListLayerBase::OpenFrame(const Component& bottomBackground, Callback<> onTapClose)
{
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    SafeAreaExpansion(*RectTransform::Of(*bg));
    SafeAreaExpansionTop(*RectTransform::Of(*headerBg));
    SafeAreaExpansionBottom(bottomBackground);
    closeButton->OnClick(this, [onTapClose] {
        if (onTapClose)
            onTapClose();
    });
    filterButton->OnClick(this, [this] {
        if (onTapFilter)
            onTapFilter();
    });
}

Task<> ItemListLayerBase::OnClose(CloseMode mode)
{
    // Unmuted before the base close is awaited, so the sounds do not have to wait for it to
    // finish.
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void ItemListLayerBase::SetupHead(const ReactiveProperty<int>* wishCount, const ReactiveProperty<int>* totalCount,
                                  Callback<> onPublicAll, Callback<> onPrivateAll, Callback<> onTapFilterButton)
{
    onTapFilter = std::move(onTapFilterButton);
    // Static because the head's subscriptions outlast this call; a local property would be gone
    // while they still refer to it. It stands in for either count that is null and is never
    // changed.
    static const ReactiveProperty<int> none(0);
    mainHeader->Setup(wishCount ? *wishCount : none, totalCount ? *totalCount : none, std::move(onPublicAll),
                      std::move(onPrivateAll));
}

void ItemListLayerBase::UpdateFilterButton(bool isOn)
{
    filterOn->SetActive(isOn);
}

void ItemListLayerBase::SetSortName(Filter::SortType sortType)
{
    Filter::ShowSortOrder(sortType, Localize(Filter::Define::SortTypeName(sortType)), *sortName, *ascIcon, *descIcon);
}

void ItemListLayerBase::SetPrivateFilterInteractable(bool value)
{
    mainHeader->SetPrivateFilterInteractable(value);
}

// The screen

void WishlistLayer::Describe(Fields& fields)
{
    ItemListLayerBase::Describe(fields);
    FIELDS(listLayout, mainFooter, listBg);
}

Task<> WishlistLayer::OnOpen()
{
    // The button goes through TapClose rather than Close, so that the handler hears of it.
    OpenFrame(*RectTransform::Of(*listBg), {this, [this] { TapClose(); }});
    co_await AbstractSubLayer::OnOpen();
}

// Going back counts as tapping the close button, whatever the reason, so the handler is told on
// both routes.
void WishlistLayer::OnBack(BackReason)
{
    TapClose();
}

// The handler is told first, while the layer is still open, and the layer then closes itself; the
// handler's action need not do it.
void WishlistLayer::TapClose()
{
    if (settings.onTapClose)
        settings.onTapClose();
    Close();
}

// The settings are stored before anything else because every later step reads them, as does the
// tab callback long after this call. The priority header comes after the footer, since it asks the
// footer for the current tab.
void WishlistLayer::Setup(WishlistSetup setup)
{
    settings = std::move(setup);
    listLayout->Setup(settings.cellActions);
    SetupHead(settings.wishCount, settings.totalCount, settings.onPublicAll, settings.onPrivateAll,
              settings.onTapFilterButton);
    mainFooter->Setup(settings.mainTab, {this, [this](MainTab tab, SubCategory category) {
                                             // The screen is put in order for the new tab before
                                             // the handler hears of the change, so rows it sends
                                             // in answer arrive under the right buttons. What is
                                             // worn has no filter.
                                             filterButton->GetNode().SetActive(tab != MainTab::Wearing);
                                             ChangeTabPriorityHeader(!settings.isMyList, tab);
                                             if (settings.onChangeTab)
                                                 settings.onChangeTab(tab, category);
                                         }});
    SetPriorityHeader(settings.isWishPriority, settings.isDoublePriority);
    // The tab callback covers later changes; this sets the button for the tab the list opens on.
    filterButton->GetNode().SetActive(settings.mainTab != MainTab::Wearing);
}

void WishlistLayer::SetPriorityHeader(bool isWishPriority, bool isDoublePriority)
{
    priorityHeader->Setup(isWishPriority, isDoublePriority, settings.onChangePriority);
    ChangeTabPriorityHeader(!settings.isMyList, mainFooter->CurrentMainTab());
}

// The switch is named for what it brings first, not for the tab it stands on, so the types cross
// over: another player's Wish tab shows the Double switch, and their Double tab the Wish switch.
// On the viewer's own list, or on what is worn, the whole header is hidden and its pair is left as
// it was.
void WishlistLayer::ChangeTabPriorityHeader(bool isOtherList, MainTab mainTab)
{
    using Type = WishlistPriorityHeader::PriorityType;
    const bool shown = isOtherList && mainTab != MainTab::Wearing;
    priorityHeader->GetNode().SetActive(shown);
    if (shown)
        priorityHeader->ChangeTab(mainTab == MainTab::Wish ? Type::Double : Type::Wish);
}

// The head's panels and the rows are set in one call, so that a tab never shows its list under the
// panels of the one before.
void WishlistLayer::UpdateList(bool isBundle, bool showWishPanel, bool showPrivateFilter,
                               std::vector<WishlistLayoutItemInfo> list, bool isKeepScroll)
{
    mainHeader->ShowWishPanel(showWishPanel);
    mainHeader->ShowPrivateFilter(showPrivateFilter);
    listLayout->UpdateSource(isBundle, std::move(list), isKeepScroll);
}

void WishlistLayer::Refresh()
{
    listLayout->Refresh();
}

} // namespace Verant::Pomlet
