#include "app/wishlist/WishlistLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/filter/ItemFilterSetting.h"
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

void WishlistHeader::SetPrivateFilterInteractable(bool value)
{
    publicAllButton->SetInteractable(value);
    privateAllButton->SetInteractable(value);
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

void WishlistPriorityHeader::ChangeTab(PriorityType type)
{
    const bool wish = type == PriorityType::Wish;
    wishFirstIcon->SetActive(wish);
    wishFirstToggle->GetNode().SetActive(wish);
    doubleFirstIcon->SetActive(!wish);
    doubleFirstToggle->GetNode().SetActive(!wish);
}

// The screen

void WishlistLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(listLayout, mainFooter, mainHeader, priorityHeader, closeButton, filterButton, filterOn, sortName, ascIcon,
           descIcon, bg, headerBg, listBg);
}

Task<> WishlistLayer::OnOpen()
{
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    SafeAreaExpansion(*RectTransform::Of(*bg));
    SafeAreaExpansionTop(*RectTransform::Of(*headerBg));
    SafeAreaExpansionBottom(*RectTransform::Of(*listBg));
    closeButton->OnClick(this, [this] { TapClose(); });
    filterButton->OnClick(this, [this] {
        if (settings.onTapFilterButton)
            settings.onTapFilterButton();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> WishlistLayer::OnClose(CloseMode mode)
{
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void WishlistLayer::OnBack(BackReason)
{
    TapClose();
}

void WishlistLayer::TapClose()
{
    if (settings.onTapClose)
        settings.onTapClose();
    Close();
}

void WishlistLayer::Setup(WishlistSetup setup)
{
    settings = std::move(setup);
    listLayout->Setup(settings.cellActions);
    static const ReactiveProperty<int> none(0);
    mainHeader->Setup(settings.wishCount ? *settings.wishCount : none,
                      settings.totalCount ? *settings.totalCount : none, settings.onPublicAll, settings.onPrivateAll);
    mainFooter->Setup(settings.mainTab, {this, [this](MainTab tab, SubCategory category) {
                                             filterButton->GetNode().SetActive(tab != MainTab::Wearing);
                                             ChangeTabPriorityHeader(!settings.isMyList, tab);
                                             if (settings.onChangeTab)
                                                 settings.onChangeTab(tab, category);
                                         }});
    SetPriorityHeader(settings.isWishPriority, settings.isDoublePriority);
    filterButton->GetNode().SetActive(settings.mainTab != MainTab::Wearing);
}

void WishlistLayer::SetPriorityHeader(bool isWishPriority, bool isDoublePriority)
{
    priorityHeader->Setup(isWishPriority, isDoublePriority, settings.onChangePriority);
    ChangeTabPriorityHeader(!settings.isMyList, mainFooter->CurrentMainTab());
}

void WishlistLayer::ChangeTabPriorityHeader(bool isOtherList, MainTab mainTab)
{
    using Type = WishlistPriorityHeader::PriorityType;
    const bool shown = isOtherList && mainTab != MainTab::Wearing;
    priorityHeader->GetNode().SetActive(shown);
    if (shown)
        priorityHeader->ChangeTab(mainTab == MainTab::Wish ? Type::Double : Type::Wish);
}

void WishlistLayer::UpdateList(bool isBundle, bool showWishPanel, bool showPrivateFilter,
                               std::vector<WishlistLayoutItemInfo> list, bool isKeepScroll)
{
    mainHeader->ShowWishPanel(showWishPanel);
    mainHeader->ShowPrivateFilter(showPrivateFilter);
    listLayout->UpdateSource(isBundle, std::move(list), isKeepScroll);
}

void WishlistLayer::UpdateFilterButton(bool isOn)
{
    filterOn->SetActive(isOn);
}

void WishlistLayer::SetSortName(Filter::SortType sortType)
{
    Filter::ShowSortOrder(sortType, Localize(Filter::Define::SortTypeName(sortType)), *sortName, *ascIcon, *descIcon);
}

void WishlistLayer::SetPrivateFilterInteractable(bool value)
{
    mainHeader->SetPrivateFilterInteractable(value);
}

void WishlistLayer::Refresh()
{
    listLayout->Refresh();
}

} // namespace Verant::Pomlet
