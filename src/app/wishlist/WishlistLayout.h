#pragma once

#include "app/ui/items/ItemCell.h"
#include "app/wishlist/WishlistLayoutItemInfo.h"
#include "engine/core/Subscription.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class ToggledGraphic;

/// What the cells of a wish list ask of its handler.
struct WishlistCellActions {
    Callback<void(const WishlistItemData&)> onSelectItem;
    /// The entry's wish id with the wish's new state.
    Callback<void(const std::string&, bool)> onCheckWish;
    /// The entry's wish id with the new state of the private button's picture: true means public.
    Callback<void(const std::string&, bool)> onCheckPrivate;
    /// The held-count label of (in use, held), for a creature's fashion or not.
    Callback<std::string(int, int, bool)> getCellLabel;
    /// How many of the player's creatures wear an item.
    Callback<int(const std::string&)> getUseCount;
};

/// An item of a wish list: its picture and held count, its wish, private and duplicate marks, and a cover when the
/// viewer holds none. The marks follow the wish-list model, so a change anywhere shows here.
class WishListItemCell final : public ItemCell {
public:
    void Setup(const WishlistItemData& item, const WishlistCellActions& actions, bool isLocked);
    const WishlistItemData& Item() const { return currentItem; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnSelect() override;

private:
    Ref<Text> stockLabel;
    Ref<Q7Button> wishlistButton;
    Ref<Q7Button> privateButton;
    Ref<ToggledGraphic> wishGraphic;
    Ref<ToggledGraphic> privateGraphic;
    Ref<Node> doubleIcon;
    Ref<Node> disableObject;
    WishlistItemData currentItem;
    WishlistCellActions actions;
    ScopedSubscription wishObserver;
    ScopedSubscription privateObserver;
};

/// The body of a bundle row: a cell for each item of the outfit, made again at every fill.
class WishlistLayoutItemBundle final : public UiComponent {
public:
    void Setup(const WishlistLayoutItemInfo& row, const WishlistCellActions& actions);

    void Describe(Fields& fields) override;

private:
    Ref<WishListItemCell> cellTemplate;
    Ref<Node> nameLabel;
};

/// A row object of the list, which shows its row: one item's cell, or a bundle.
class WishlistLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = Callback<const WishlistLayoutItemInfo*(int)>;

    void Initilize(GetCellData getCellData, WishlistCellActions actions);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<WishlistLayoutItemBundle> bundle;
    Ref<WishListItemCell> cell;
    GetCellData getCellData;
    WishlistCellActions actions;
};

/// The wish list's grid, recycled as it scrolls: single items, or one bundle row of a whole outfit.
class WishlistLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(WishlistCellActions actions);
    /// Shows new rows; from the top unless `isKeepScroll`. A change of row kind lays the list out anew.
    void UpdateSource(bool isBundle, std::vector<WishlistLayoutItemInfo> rows, bool isKeepScroll);
    /// Fills the rows in view again from their entries.
    void Refresh();
    const WishlistLayoutItemInfo* GetData(int index) const;
    std::size_t Count() const { return source.size(); }
    bool IsBundle() const { return isBundle; }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();
    const Ref<WishlistLayoutItem>& CurrentTemplate() const { return isBundle ? bundleTemplate : singleTemplate; }
    Task<> ScrollToTopSoon();

    Ref<WishlistLayoutItem> singleTemplate;
    Ref<WishlistLayoutItem> bundleTemplate;
    Ref<Node> noItemIcon;
    std::vector<WishlistLayoutItemInfo> source;
    WishlistCellActions actions;
    bool isBundle = false;
};

} // namespace Verant::Pomlet
