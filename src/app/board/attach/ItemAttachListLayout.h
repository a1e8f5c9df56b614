#pragma once

#include "app/board/AttachlistItemData.h"
#include "app/ui/items/ItemCell.h"
#include "engine/core/Subscription.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace bbs {
class BbsItemInfo;
}

namespace Verant::Pomlet {

class ToggledGraphic;

/// The item picker's three lists: what the player holds, their wish list, and duplicates (the player's own items held
/// more than once, or another player's duplicates).
enum class ItemAttachMainTab { Have = 0, Wish = 1, Double = 2 };

/// One row of the picker's grid: one item, or a bundle of items under a heading.
struct ItemAttachListLayoutItemInfo {
    explicit ItemAttachListLayoutItemInfo(AttachlistItemData item) : Items{std::move(item)} {}
    ItemAttachListLayoutItemInfo(std::string thumbUrl, std::string userName, std::vector<AttachlistItemData> items)
        : IsBundle(true), ThumbUrl(std::move(thumbUrl)), UserName(std::move(userName)), Items(std::move(items))
    {}

    bool IsBundle = false;
    std::string ThumbUrl;
    std::string UserName;
    std::vector<AttachlistItemData> Items;
};

/// What the cells of the picker ask of it.
struct ItemAttachCellActions {
    /// The item tapped, offered to the selection.
    Callback<void(const AttachlistItemData&)> onSelectItem;
    /// The wish or private mark of an id, with its new state.
    Callback<void(const std::string&, bool)> onCheckWish;
    Callback<void(const std::string&, bool)> onCheckPrivate;
    /// The owned-count label of (worn, stock), for a creature's fashion or not.
    Callback<std::string(int, int, bool)> getCellLabel;
    /// How many of the player's creatures wear an item.
    Callback<int(const std::string&)> getUseCount;
    /// Whether the last pick was taken; refused at the limit.
    Callback<bool()> getSelectItem;
    /// The items attached so far with this opening's picks.
    Callback<std::vector<::bbs::BbsItemInfo>()> getAttachItem;
};

/// An item of the picker: its picture and owned count, its wish and private marks, a cover when the player holds
/// none, and the frame while it is picked.
class ItemAttachCell final : public ItemCell {
public:
    void Setup(const AttachlistItemData& item, const ItemAttachCellActions& actions);
    const AttachlistItemData& Item() const { return currentItem; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnSelect() override;

private:
    void OnFrame();

    Ref<Text> stockLabel;
    Ref<Q7Button> wishlistButton;
    Ref<Q7Button> privateButton;
    Ref<ToggledGraphic> wishGraphic;
    Ref<ToggledGraphic> privateGraphic;
    Ref<Node> disableObject;
    Ref<Node> flameImage;
    AttachlistItemData currentItem;
    ItemAttachCellActions actions;
    ScopedSubscription wishObserver;
    ScopedSubscription privateObserver;
};

/// A row object of the picker's grid, which shows its row's item.
class ItemAttachLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = Callback<const ItemAttachListLayoutItemInfo*(int)>;

    void Initilize(GetCellData getCellData, ItemAttachCellActions actions);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<ItemAttachCell> cell;
    GetCellData getCellData;
    ItemAttachCellActions actions;
};

/// The picker's grid of items, recycled as it scrolls.
class ItemAttachListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(ItemAttachCellActions actions);
    /// Shows new rows from the top.
    void UpdateSource(bool isBundle, std::vector<ItemAttachListLayoutItemInfo> rows);
    /// Draws the rows in view again.
    void Refresh();
    void ClearList();
    const ItemAttachListLayoutItemInfo* GetData(int index) const;
    std::size_t Count() const { return source.size(); }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();
    Task<> ScrollToTopSoon();

    Ref<ItemAttachLayoutItem> singleTemplate;
    Ref<Node> noItemIcon;
    std::vector<ItemAttachListLayoutItemInfo> source;
    ItemAttachCellActions actions;
};

} // namespace Verant::Pomlet
