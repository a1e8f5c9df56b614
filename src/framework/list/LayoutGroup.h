#pragma once

#include "engine/core/Signal.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

namespace Trellis {

/// A recycling list, as the content of a scroll view: only the cells in or next to the window exist, and those that
/// leave it are parked and used again. The elements stay with the screen; the list knows only how many there are.
///
///     <Scroll grow="1">
///       <LayoutGroupGrid id="list" spacing="12" spacing2="12" padding="16">
///         <FoodItem id="cell" width="160" height="200"/>
///       </LayoutGroupGrid>
///     </Scroll>
///
///     list->Bind(cell, this, [this](FoodItem& item, int index) { item.Show(foods[index]); });
///     list->ForceUpdate(static_cast<int>(foods.size()));
///
/// A column can measure each row with a probe cell bound to its element (`measureRows`), so that rows take the height
/// their contents need, and can grow from the bottom (`fromBottom`: element 0 at the bottom, each next one above),
/// as a chat log does with its newest line.
class LayoutGroup : public UiComponent {
public:
    enum class Scroll { Horizontal, Vertical };
    /// Makes a cell, under any parent; it must implement `IListItem`.
    using Factory = Callback<Ref<UiComponent>()>;

    /// Fills the list with copies of `prototype`, which it hides, and has `show(cell, index)` bind them.
    /// The scroll view above gives the axis and the window, and a grid is centred in it. The list starts empty.
    template<typename Cell, typename Show>
    void Bind(const Ref<Cell>& prototype, Owner owner, Show show)
    {
        BindCopies(prototype, {owner, [show](Node& cell, int index) {
                                   if constexpr (std::is_same_v<Cell, Node>)
                                       show(cell, index);
                                   else
                                       show(*cell.Get<Cell>(), index);
                               }});
    }

    /// The general form. Cells that exist already are kept.
    void Initialize(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size, Factory factory);
    /// The same, after destroying all cells.
    void InitializeToClear(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size, Factory factory);
    /// Call it whenever the data changes: it binds the visible cells again. New cells appear at the end of the frame.
    void ForceUpdate(int count);

    int ElementCount() const { return elementCount; }
    /// The cell that shows an element; empty while that is out of sight.
    Ref<Node> CellAt(int index) const;
    /// The smallest index that has a cell; -1 while none has.
    int MinShownIndex() const;
    /// The cells that exist, in the order of their elements, as the row component they carry.
    template<typename Cell>
    std::vector<Ref<Cell>> ShownCells() const
    {
        std::vector<Ref<Cell>> cells;
        for (const auto& [index, cell] : activeItems)
            if (Ref<Cell> row = cell->GetNode().template Get<Cell>())
                cells.push_back(std::move(row));
        return cells;
    }
    /// Where an element is in the content: (x, y) is its corner at the list's start, the top left, or the bottom left
    /// in a list that grows from the bottom. Zero for an unknown index.
    Rect GetLocalPosition(int index) const;
    /// The offset of the scroll view (Engine::ScrollView::Offset) at which an element's top edge, or its left edge
    /// sideways, is at the window's. Clamp it to the view's range before using it.
    Vec2 OffsetShowing(int index) const;

    /// Room kept under the rows beyond the padding, which changes at run time, as the keyboard comes and goes. A list
    /// scrolled to its end stays at its end; one scrolled elsewhere keeps its rows where they are on the screen.
    void SetBottomInset(float inset);
    float BottomInset() const { return bottomInset; }
    /// Room kept above the rows beyond the padding, for a part of the content that scrolls with them and changes its
    /// height, as a group that opens above a list. The rows move; the view keeps its offset.
    void SetTopInset(float inset);
    /// Makes room for `count` new elements before `index`; the others keep their cells and their measured sizes.
    /// What a chat log does as lines arrive at its start. A column scrolled to its end stays at its end; one scrolled
    /// elsewhere keeps the rows that are read where they are on the screen.
    void InsertElements(int index, int count);
    /// Measures `count` elements from `first` on again, after their contents changed, and binds their cells again.
    /// Rows keep their measured sizes through `ForceUpdate`; `Initialize` and `Bind` measure every row anew.
    void Remeasure(int first, int count = 1);
    /// Works out the size of every element now: those in `known` take the size given there, the others are measured
    /// on one cell filled without its pictures, which goes afterwards. What a column that follows its cells' sizes
    /// (`autoResize`) needs before it can tell where an element lies that it has not shown.
    void MeasureAll(const std::map<int, Vec2>& known);
    /// Whether the content is longer than the window.
    bool EffectiveScroll() const { return effectiveScroll; }

    void Describe(Fields& fields) override;

    /// While it is set, every element gets a cell.
    bool ignoreWithinCheck = false;
    /// Fires with `EffectiveScroll` whenever the content's length has been worked out.
    Signal<bool> onChangeEffectiveScroll;

protected:
    /// Where the element after `previous` goes.
    virtual Vec2 NextPosition(const Rect& previous) const = 0;
    /// Where element 0 goes.
    Vec2 StartPosition() const;
    /// The window has a new size, or the list a new prototype.
    virtual void FitWindow() {}
    virtual void StretchContentSize();
    virtual bool WithinRange(int index) const;
    void OnDestroy() override;

    bool IsHorizontal() const { return scroll == Scroll::Horizontal; }
    /// Whether element 0 is at the bottom. Only a column grows from the bottom.
    bool GrowsUp() const { return fromBottom && !IsHorizontal(); }
    /// Works out the places of all elements from `first` on.
    void SetLocalPosition(int first = 0);

    Insets padding;
    float spacing = 0;
    Scroll scroll = Scroll::Vertical;
    Vec2 elementSize{};
    /// The window in the content's space.
    Rect limitRect;
    Ref<RectTransform> cellPrototype;

    void LateUpdate() override;

private:
    using Binder = Callback<void(Node&, int)>;

    void BindCopies(const Ref<Object>& prototype, Binder show);
    void Configure(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size);
    void DestroyCells();
    void MeasureRows();
    Vec2 Measure(int index);
    void StretchUpward();
    Ref<RectTransform> MakeCell();
    void RefreshLimitRect();
    void Arrange();
    void FollowCellSizes();
    void FollowFilledCells();
    Vec2 WindowSize() const;
    void ParkCellsOutOfRange();
    int FirstWithinRange() const;
    bool TryCreate(int index);
    Ref<RectTransform> TakeCell();
    bool UpdateData(RectTransform& cell, int index);
    void PlaceCell(RectTransform& cell, int index) const;
    void ToPool(int index);

    bool autoResize = false;
    TextAlign cellAnchor = TextAlign::TopLeft;
    bool measureRows = false;
    bool fromBottom = false;
    /// In a list from the bottom whose rows are shorter than the window: whether they hang from its top, rather than
    /// rest on its bottom.
    bool hangFromTop = false;

    int elementCount = 0;
    Factory createItem;
    Binder showCell;
    Weak<RectTransform> parentRect;
    Vec2 arrangedWindowSize{};
    std::vector<Rect> localPositionCache;
    /// Whether an element's size in the cache was measured, in a list that measures its rows.
    std::vector<bool> measured;
    /// The width the rows were measured at.
    float measuredWidth = -1;
    Ref<RectTransform> probe;
    float bottomInset = 0;
    float topInset = 0;
    /// What is added under the rows of a list from the bottom so that they hang from the window's top.
    float hangingInset = 0;
    std::map<int, Ref<RectTransform>> activeItems;
    /// The elements whose cells were filled in this frame.
    std::vector<int> justFilled;
    /// The window's size while the list places its cells in a frame.
    std::optional<Vec2> windowInPass;
    std::deque<Ref<RectTransform>> poolItems;
    bool effectiveScroll = false;
};

} // namespace Trellis
