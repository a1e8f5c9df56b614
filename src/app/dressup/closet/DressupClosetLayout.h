#pragma once

#include "app/dressup/DisplayItem.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Verant::Pomlet {

class DressupItemCell;
class Q7Button;
class Q7RawImage;

/// What the closet's cells report to the scene, and what they ask it.
struct DressupClosetDelegate {
    Callback<void(const std::string&)> selectItem;
    Callback<void(const ::fashion::Coordinate&)> selectCoord;
    Callback<void(const std::string& coordId, const std::string& thumbUrl)> deleteCoord;
    Dressup::GetHaveCount getHaveCount;
    Dressup::IsEquiped isEquipped;
    Dressup::GetCellLabel getCellLabel;
    bool showNewItemBadge = true;
};

/// A cell of a closet page. The page keeps the display items; a cell knows only how to find its own by index.
class DressupClosetLayoutItem : public UiComponent, public Trellis::IListItem {
public:
    using Element = Trellis::ListElement<Dressup::DisplayItem>::Lookup;

    bool UpdateData(int) override { return true; }
    /// Shows the counts and worn state read again.
    virtual void UpdateSelect() {}
};

/// An item of the closet: its thumbnail, which pops each time the cell shows it, its count label, the worn frame and
/// the new badge. Counts and worn state are read once per display item, the first time a cell shows it.
class DressupClosetLayoutNormalItem final : public DressupClosetLayoutItem {
public:
    void Initialize(Element getElement, const DressupClosetDelegate& delegate);
    bool UpdateData(int index) override;
    void UpdateSelect() override;

    void Describe(Fields& fields) override;

private:
    void ShowInfo(const Dressup::DisplayItem& item);

    Ref<DressupItemCell> cell;
    Trellis::ListElement<Dressup::DisplayItem> element;
    DressupClosetDelegate delegate;
};

/// A saved outfit of the book: its picture, a mark when it holds an item that goes with the player's creature, and a
/// delete button and frame in delete mode.
class DressupClosetLayoutCoordItem final : public DressupClosetLayoutItem {
public:
    void Initialize(Element getElement, const DressupClosetDelegate& delegate);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> coordIcon;
    Ref<Q7Button> deleteButton;
    Ref<Node> frameObject;
    Ref<Node> syncIconObject;
    Trellis::ListElement<Dressup::DisplayItem> element;
    DressupClosetDelegate delegate;
};

/// One page of the closet: a recycling grid of items or of saved outfits, with a picture for an empty list.
class DressupClosetLayout final : public Trellis::LayoutGroupScrollRect {
public:
    /// What an empty page of items tells: that the player has none of them, that nothing is worn, or that only the
    /// basic clothes are, which an avatar shows wherever nothing else covers it.
    enum class Empty : std::uint8_t { NoItems, NothingWorn, BasicsWorn };

    void SetDelegate(DressupClosetDelegate delegate);
    /// Chooses what the page tells while its list of items is empty.
    void SetEmpty(Empty empty);
    /// Shows a new list; `isCoordinate` makes it the book of saved outfits.
    void Setup(std::vector<Dressup::DisplayItem> list, bool isCoordinate);
    /// Shows another list of the same kind where the page is.
    void UpdateSource(std::vector<Dressup::DisplayItem> list);
    /// Reads every item's count and worn state again, and shows them.
    void UpdateSelect();

    const std::vector<Dressup::DisplayItem>& Source() const { return source; }
    bool IsCoordinate() const { return isCoordinate; }
    /// The empty-list picture, shown exactly when the list is empty; within it, the words of the page's kind.
    RectTransform& NoItemIcon() const { return *noItemIcon; }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<UiComponent> Create();
    Vec2 GetItemSize() const;
    void ShowEmptyPicture();
    Dressup::DisplayItem* Element(int index);

    Ref<RectTransform> noItemIcon;
    Ref<RectTransform> noItemsPicture;
    Ref<RectTransform> noCoordIcon;
    Ref<RectTransform> noWornIcon;
    Ref<RectTransform> basicsWornIcon;
    Ref<DressupClosetLayoutNormalItem> normalItemTemplate;
    Ref<DressupClosetLayoutCoordItem> coordItemTemplate;
    DressupClosetDelegate delegate;
    bool isCoordinate = false;
    Empty empty = Empty::NoItems;
    std::vector<Dressup::DisplayItem> source;
    /// Every cell the page made, for `UpdateSelect`.
    std::vector<Weak<DressupClosetLayoutItem>> cells;
};

} // namespace Verant::Pomlet
