#pragma once

#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/items/ItemListTabs.h"
#include "app/wishlist/WishlistLayout.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace Filter {
enum class SortType;
}
class ProfileData;
class Q7Button;
class Q7Toggle;

/// The head of a wish list: how many wishes the list holds of how many it may, and the buttons that make a whole
/// kind of item public or private.
class WishlistHeader final : public UiComponent {
public:
    void Setup(const ReactiveProperty<int>& wishCount, const ReactiveProperty<int>& totalCount, Callback<> onPublicAll,
               Callback<> onPrivateAll);
    void ShowWishPanel(bool show);
    void ShowPrivateFilter(bool show);
    void SetPrivateFilterInteractable(bool value);

    void Describe(Fields& fields) override;

private:
    Ref<Node> wishlistPanel;
    Ref<Text> wishCountLabel;
    Ref<Text> totalCountLabel;
    Ref<Node> privateFilter;
    Ref<Q7Button> publicAllButton;
    Ref<Q7Button> privateAllButton;
    ScopedSubscription wishCountObserver;
    ScopedSubscription totalCountObserver;
};

/// The three lists of a wish list.
enum class WishlistMainTab { Wearing = 0, Wish = 1, Double = 2 };

/// The tabs of a wish list: the three lists and, under them, the kinds of item. A list starts on all of its kinds;
/// what is worn starts on the fashion, and has no "all".
class WishlistFooter final : public ItemListTabs<WishlistMainTab> {
public:
    using MainTab = WishlistMainTab;

    void Setup(MainTab defaultMainTab, Callback<void(MainTab, SubCategory)> onChangeTab);

    void Describe(Fields& fields) override;

protected:
    SubCategory FirstKindOf(MainTab mainTab) const override;
    void ShowKindsOf(MainTab mainTab) override;

private:
    Ref<Q7Toggle> wearingTab;
    Ref<Q7Toggle> wishTab;
    Ref<Q7Toggle> doubleTab;
    Ref<Q7Toggle> allTab;
    Ref<Q7Toggle> fashionTab;
    Ref<Q7Toggle> faceTab;
    Ref<Q7Toggle> potTab;
    Ref<Q7Toggle> pomletTab;
};

/// The switches on another player's list that bring first the items the viewer wishes for (on the duplicates) or
/// could give (on the wishes).
class WishlistPriorityHeader final : public UiComponent {
public:
    /// `Wish` is the switch shown on the duplicates, `Double` the one shown on the wishes.
    enum class PriorityType { Wish = 0, Double = 1 };

    void Setup(bool isWishPriority, bool isDoublePriority, Callback<void(bool)> onChangePriority);
    void ChangeTab(PriorityType type);

    void Describe(Fields& fields) override;

private:
    Ref<Node> wishFirstIcon;
    Ref<Q7Toggle> wishFirstToggle;
    Ref<Node> doubleFirstIcon;
    Ref<Q7Toggle> doubleFirstToggle;
    ScopedSubscription wishListener;
    ScopedSubscription doubleListener;
};

/// What the wish list and the board's item picker share on screen: the head with the wish counts and the buttons that
/// make a kind public or private, the priority switches, the order and filter buttons over the list, and a frame that
/// comes in from the bottom with the creatures' voices muted. The screen that derives adds its list and tabs.
class ItemListLayerBase : public AbstractSubLayer {
public:
    void UpdateFilterButton(bool isOn);
    void SetSortName(Filter::SortType sortType);
    void SetPrivateFilterInteractable(bool value);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    /// Mutes the creatures' voices, stretches the backgrounds into the safe area, `bottomBackground` to the bottom,
    /// and hears the close and filter buttons.
    void OpenFrame(const Component& bottomBackground, Callback<> onTapClose);
    Task<> OnClose(CloseMode mode) override;
    /// Counts the wishes in the head, none where the list has no counts, and gives the head's buttons their actions.
    void SetupHead(const ReactiveProperty<int>* wishCount, const ReactiveProperty<int>* totalCount,
                   Callback<> onPublicAll, Callback<> onPrivateAll, Callback<> onTapFilterButton);

    Ref<WishlistHeader> mainHeader;
    Ref<WishlistPriorityHeader> priorityHeader;
    Ref<Q7Button> filterButton;

private:
    Ref<Q7Button> closeButton;
    Ref<Node> filterOn;
    Ref<Text> sortName;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Node> bg;
    Ref<Node> headerBg;
    Callback<> onTapFilter;
};

/// What an item list's screen is given, the wish list's and the board's picker's alike: whose list, where it opens,
/// the wish counts and the handler's actions.
template<typename MainTab>
struct ItemListSetup {
    bool isMyList = true;
    bool isWishPriority = false;
    bool isDoublePriority = false;
    Ref<ProfileData> profileData;
    const ReactiveProperty<int>* wishCount = nullptr;
    const ReactiveProperty<int>* totalCount = nullptr;
    MainTab mainTab = MainTab::Wish;
    Callback<void(MainTab, SubCategory)> onChangeTab;
    ItemListCellActions cellActions;
    Callback<> onTapFilterButton;
    Callback<> onTapClose;
    Callback<> onPublicAll;
    Callback<> onPrivateAll;
    Callback<void(bool)> onChangePriority;
};

/// What the wish-list screen is given.
using WishlistSetup = ItemListSetup<WishlistMainTab>;

/// The wish list of a player, the viewer's own or another's: what the owner wears and has placed, what they wish for
/// and what they hold twice, by kind of item. The screen decides nothing: its handler feeds it rows and hears every
/// tap.
class WishlistLayer final : public ItemListLayerBase {
public:
    using MainTab = WishlistFooter::MainTab;

    void Setup(WishlistSetup setup);
    void UpdateList(bool isBundle, bool showWishPanel, bool showPrivateFilter, std::vector<WishlistLayoutItemInfo> list,
                    bool isKeepScroll);
    /// Fills the rows in view again, after an entry's data changed.
    void Refresh();
    WishlistLayout& List() const { return *listLayout; }
    const WishlistFooter& Footer() const { return *mainFooter; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void SetPriorityHeader(bool isWishPriority, bool isDoublePriority);
    void ChangeTabPriorityHeader(bool isOtherList, MainTab mainTab);
    void TapClose();

    Ref<WishlistLayout> listLayout;
    Ref<WishlistFooter> mainFooter;
    Ref<Node> listBg;

    WishlistSetup settings;
};

} // namespace Verant::Pomlet
