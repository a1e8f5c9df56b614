/*
 * Lays out a scrolling list with cells for the elements near its window, and reuses the cells that
 * leave it. localPositionCache holds a rectangle for each element, shown or not: positions are
 * chained from one to the next, the content's length follows from the last, and LateUpdate
 * compares them with the window to park, fill and place cells. When sizes change, SetLocalPosition
 * has to run before StretchContentSize, which reads its result. BindCopies or Initialize must
 * supply the window first; until then layout and the frame pass do nothing.
 */
#include "framework/list/LayoutGroup.h"

#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/ui/RectTransformExtension.h"

#include <cmath>
#include <ranges>

namespace Trellis {

void LayoutGroup::Describe(Fields& fields)
{
    FIELDS(autoResize, cellAnchor, padding, spacing, measureRows, fromBottom, hangFromTop);
}

// Sets the list up to show copies of a prototype, given as a node or as a component on it. The
// list must sit inside a ScrollView, which supplies the direction and the window. It starts with
// no elements, so nothing shows until ForceUpdate or InsertElements raises the count.
void LayoutGroup::BindCopies(const Ref<Object>& prototype, Binder show)
{
    const auto component = prototype.As<Component>();
    cellPrototype = RectTransform::Of(component ? component->GetNode() : *prototype.As<Node>());
    cellPrototype->SetActive(false);
    showCell = std::move(show);
    createItem = {};
    DestroyCells();

    const auto view = GetNode().GetInParents<ScrollView>();
    const float width = cellPrototype->PreferredWidth();
    Configure(view->IsVertical() ? Scroll::Vertical : Scroll::Horizontal, view->Rectangle(), 0,
              {width, cellPrototype->PreferredHeight(width)});
}

// Cells from an earlier setup stay in use and are not bound again here; InitializeToClear is for a
// factory that makes a different kind of cell.
void LayoutGroup::Initialize(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size, Factory factory)
{
    createItem = std::move(factory);
    cellPrototype = nullptr;
    Configure(direction, window, count, size);
}

void LayoutGroup::InitializeToClear(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size,
                                    Factory factory)
{
    // This comes first because Initialize may already measure rows, which would reuse the old
    // probe, and clearing afterwards would destroy the new one.
    DestroyCells();
    Initialize(direction, window, count, size, std::move(factory));
}

void LayoutGroup::Configure(Scroll direction, const Ref<RectTransform>& window, int count, Vec2 size)
{
    scroll = direction;
    parentRect = window;
    elementCount = std::max(count, 0);
    elementSize = size;
    // Forgetting the flags makes Arrange measure all rows again, even where the count is
    // unchanged.
    measured.clear();
    Arrange();
}

// Takes over a new element count and binds the shown cells again; cells for elements that have
// come into view are left to LateUpdate. Rows already measured keep their size while the width
// stays the same, so changed contents need Remeasure as well.
void LayoutGroup::ForceUpdate(int count)
{
    if (IsDestroyed())
        return;
    elementCount = std::max(count, 0);
    Arrange();
    // Walks a copy, since ToPool takes entries out of activeItems. With cells 4 to 8 shown and a
    // new count of 6, cells 8, 7 and 6 are parked, then 5 and 4 are bound again.
    for (const auto cells = activeItems; const auto& [index, cell] : cells | std::views::reverse) {
        if (index >= elementCount) {
            ToPool(index);
        } else {
            UpdateData(*cell, index);
            PlaceCell(*cell, index);
        }
    }
}

Ref<Node> LayoutGroup::CellAt(int index) const
{
    const auto found = activeItems.find(index);
    return found == activeItems.end() ? nullptr : Ref<Node>(found->second->GetNode());
}

int LayoutGroup::MinShownIndex() const
{
    return activeItems.empty() ? -1 : activeItems.begin()->first;
}

// Scroll offset that brings the element's leading edge to the window's. Going down, a cell at y =
// -250 gives 250; growing up, a cell whose top is at 300 in content 1000 high gives 700. An index
// without an element counts as an empty rectangle at the origin.
Vec2 LayoutGroup::OffsetShowing(int index) const
{
    const Rect cell = GetLocalPosition(index);
    if (IsHorizontal())
        return {cell.x, 0};
    return {0, GrowsUp() ? Rectangle().Height() - cell.Max().y : -cell.y};
}

void LayoutGroup::SetBottomInset(float inset)
{
    if (inset == bottomInset)
        return;
    const Ref<ScrollView> view = GetNode().GetInParents<ScrollView>();
    const Vec2 before = view ? view->Offset() : Vec2();
    // Read before the layout changes, since the new length moves the end of the range. Half a unit
    // of slack absorbs rounding: with a range of 1000, an offset of 999.6 still counts as the end.
    const bool atEnd = view && before.y >= view->Range().y - 0.5f;
    bottomInset = inset;
    if (!parentRect)
        return;
    SetLocalPosition();
    StretchContentSize();
    if (view)
        view->SetOffset(atEnd ? view->Range() : before);
}

// Unlike SetBottomInset this leaves the scroll offset alone. Before there is a window the value is
// just stored, and Arrange applies it later.
void LayoutGroup::SetTopInset(float inset)
{
    if (inset == topInset)
        return;
    topInset = inset;
    if (!parentRect)
        return;
    SetLocalPosition();
    StretchContentSize();
}

// Makes room for new elements without binding the shown cells again. The index is clamped, so one
// past the end appends.
void LayoutGroup::InsertElements(int index, int count)
{
    if (count <= 0 || IsDestroyed())
        return;
    index = std::clamp(index, 0, elementCount);
    // What the player reads stays where it is on the screen, unless the list was at its end, where it stays.
    const Ref<ScrollView> view = IsHorizontal() ? nullptr : GetNode().GetInParents<ScrollView>();
    const Vec2 before = view ? view->Offset() : Vec2();
    const bool atEnd = view && before.y >= view->Range().y - 0.5f;
    const int read = MinShownIndex();
    const float readAt = read >= 0 ? OffsetShowing(read).y : 0;
    elementCount += count;
    // The cache may be shorter than the element count while no window has been set, hence the
    // limit on the position. New entries start with the default size and get their place from
    // SetLocalPosition below.
    localPositionCache.insert(localPositionCache.begin() +
                                  std::min<std::ptrdiff_t>(index, std::ssize(localPositionCache)),
                              static_cast<std::size_t>(count), {0, 0, elementSize.x, elementSize.y});
    if (measureRows)
        measured.insert(measured.begin() + std::min<std::ptrdiff_t>(index, std::ssize(measured)),
                        static_cast<std::size_t>(count), false);
    // The cells stay with their elements, which have moved on.
    std::map<int, Ref<RectTransform>> moved;
    // Built as a new map, because keys cannot be changed in place. Inserting 2 at index 3 turns
    // cells 2, 3, 4 into 2, 5, 6, and LateUpdate fills the gap as far as it is in range.
    for (auto& [shown, cell] : activeItems)
        moved.emplace(shown >= index ? shown + count : shown, std::move(cell));
    activeItems = std::move(moved);
    if (!parentRect)
        return;
    if (measureRows)
        MeasureRows();
    SetLocalPosition(index);
    StretchContentSize();
    if (atEnd) {
        view->SetOffset(view->Range());
    } else if (view && read >= 0) {
        // The offset moves by as much as the row being read did. With rows 100 high and no
        // spacing, 2 rows inserted above row 4 make it row 6, its offset goes from 400 to 600, and
        // the view scrolls on by 200. This needs the new content height, which OffsetShowing uses
        // when the list grows up.
        const int readNow = read >= index ? read + count : read;
        view->SetOffset({before.x, before.y + OffsetShowing(readNow).y - readAt});
    }
}

// Measures a run of rows again after their contents changed, moves everything behind them and
// binds those that are shown. It does nothing in a list that does not measure its rows.
void LayoutGroup::Remeasure(int first, int count)
{
    if (!measureRows || IsDestroyed())
        return;
    // The end is taken before the start is clamped, so that a run starting too early is cut and
    // not shifted: first -2 with count 5 covers rows 0 to 2.
    const int end = std::min(first + std::max(count, 0), std::min(elementCount, static_cast<int>(measured.size())));
    first = std::max(first, 0);
    for (int index = first; index < end; ++index)
        measured[static_cast<std::size_t>(index)] = false;
    if (!parentRect || first >= end)
        return;
    MeasureRows();
    SetLocalPosition(first);
    StretchContentSize();
    for (const auto& [index, cell] : activeItems) {
        if (index >= first && index < end)
            cell->SetActive(UpdateData(*cell, index));
    }
}

// Gives all elements their real size in advance, from `known` where it has an entry and from the
// probe otherwise. Arrange throws these sizes away again unless the list resizes or measures its
// cells.
void LayoutGroup::MeasureAll(const std::map<int, Vec2>& known)
{
    if (!parentRect || IsDestroyed())
        return;
    const int count = std::min(elementCount, static_cast<int>(localPositionCache.size()));
    for (int index = 0; index < count; ++index) {
        const auto given = known.find(index);
        const Vec2 size = given != known.end() ? given->second : Measure(index);
        Rect& cached = localPositionCache[static_cast<std::size_t>(index)];
        cached.width = size.x;
        cached.height = size.y;
        if (measureRows && index < std::ssize(measured))
            measured[static_cast<std::size_t>(index)] = true;
    }
    // A list that measures its rows keeps its probe for the rows to come; another has no more use for it.
    if (const Ref<RectTransform> measuring = measureRows ? nullptr : std::exchange(probe, nullptr))
        measuring->GetNode().Destroy();
    SetLocalPosition();
    StretchContentSize();
}

Rect LayoutGroup::GetLocalPosition(int index) const
{
    return index >= 0 && index < std::ssize(localPositionCache) ? localPositionCache[static_cast<std::size_t>(index)]
                                                                : Rect();
}

void LayoutGroup::Arrange()
{
    if (!parentRect)
        return;
    arrangedWindowSize = parentRect->Size();
    RefreshLimitRect();
    FitWindow();
    // Cells of fixed size start over from elementSize, which the resize below gives to new entries
    // alone. Otherwise the sizes learned so far are worth keeping.
    if (!autoResize && !measureRows)
        localPositionCache.clear();
    localPositionCache.resize(static_cast<std::size_t>(elementCount), {0, 0, elementSize.x, elementSize.y});
    if (measureRows)
        MeasureRows();
    SetLocalPosition();
    StretchContentSize();
}

// Measures the rows that have no valid size yet. A row's length depends on its extent across the
// scroll axis, so a change of that extent invalidates all of them.
void LayoutGroup::MeasureRows()
{
    const float width = IsHorizontal() ? elementSize.y : elementSize.x;
    if (width != measuredWidth)
        measured.clear();
    measuredWidth = width;
    measured.resize(localPositionCache.size(), false);
    for (std::size_t index = 0; index < measured.size(); ++index) {
        if (measured[index])
            continue;
        const Vec2 size = Measure(static_cast<int>(index));
        localPositionCache[index].width = size.x;
        localPositionCache[index].height = size.y;
        measured[index] = true;
    }
}

// Binds one hidden cell, kept apart from the shown and parked ones, to the element and asks for
// its preferred size along the scroll axis; the other side comes from elementSize. If no cell can
// be made, the default size stands in.
Vec2 LayoutGroup::Measure(int index)
{
    if (!probe)
        probe = MakeCell();
    if (!probe)
        return elementSize;
    probe->SetActive(false);
    if (cellPrototype)
        showCell(probe->GetNode(), index);
    if (const Ref<IListItem> item = probe->Get<IListItem>())
        item->UpdateDataToMeasure(index);
    if (IsHorizontal())
        return {probe->PreferredWidth(), elementSize.y};
    return {elementSize.x, probe->PreferredHeight(elementSize.x)};
}

// Chains positions from `first` to the end. Each builds on the entry before it, so those in front
// of `first` must already be right and sizes must be set beforehand.
void LayoutGroup::SetLocalPosition(int first)
{
    for (auto index = static_cast<std::size_t>(first); index < localPositionCache.size(); ++index) {
        const Vec2 position = index == 0 ? StartPosition() : NextPosition(localPositionCache[index - 1]);
        localPositionCache[index].x = position.x;
        localPositionCache[index].y = position.y;
    }
}

// Going down, y is negative: a top padding of 10 and an inset of 40 start the first row at -50.
// Growing up, it is positive and counted from the content's bottom.
Vec2 LayoutGroup::StartPosition() const
{
    return GrowsUp() ? Vec2(padding.left, padding.bottom + bottomInset + hangingInset)
                     : Vec2(padding.left, -padding.top - topInset);
}

void LayoutGroup::StretchContentSize()
{
    if (GrowsUp()) {
        StretchUpward();
        return;
    }
    const Rect last = GetLocalPosition(elementCount - 1);
    // Without rows the room above them is still content.
    const float rowsEnd = elementCount > 0 ? std::abs(last.y) + last.height : topInset;
    // A last row at y = -300 with height 50, bottom padding 10 and inset 20 makes the content 380
    // long.
    const float length =
        IsHorizontal() ? std::abs(last.x) + last.width + padding.right : rowsEnd + padding.bottom + bottomInset;
    if (IsHorizontal())
        RectTransformExtension::SetStretch(Rectangle(), {0, 0}, {0, 1}, {0, 1}, {length, 0});
    else
        RectTransformExtension::TopStretch(Rectangle(), {0, 1}, length);
    // Content exactly as long as the window does not count as scrolling. The signal is sent on
    // each call, changed or not.
    effectiveScroll = (IsHorizontal() ? WindowSize().x : WindowSize().y) < length;
    onChangeEffectiveScroll.Emit(effectiveScroll);
}

void LayoutGroup::StretchUpward()
{
    const float window = WindowSize().y;
    const auto rowsTop = [this] {
        return elementCount > 0 ? GetLocalPosition(elementCount - 1).Max().y : StartPosition().y;
    };
    float length = rowsTop() + padding.top;
    if (hangFromTop) {
        // The present inset is taken out first, so that repeated calls settle. In a window of 600,
        // rows needing 400 get an inset of 200 and a length of 600; the next call again finds 400
        // and 200, and moves nothing.
        const float unhung = length - hangingInset;
        const float hanging = std::max(window - unhung, 0.0f);
        if (hanging != hangingInset) {
            hangingInset = hanging;
            SetLocalPosition();
            length = rowsTop() + padding.top;
        }
    }
    // Never shorter than the window, so that rows too few to fill it rest on its bottom rather than spring to its top.
    length = std::max(length, window);
    RectTransformExtension::SetStretch(Rectangle(), {0, 0}, {1, 0}, {0, 0}, {0, length});
    effectiveScroll = window < length;
    onChangeEffectiveScroll.Emit(effectiveScroll);
}

Vec2 LayoutGroup::WindowSize() const
{
    return windowInPass ? *windowInPass : parentRect->Size();
}

bool LayoutGroup::WithinRange(int index) const
{
    // The window is widened by one cell towards the end, so that a cell is ready before it is seen.
    const Rect cell = GetLocalPosition(index);
    if (GrowsUp()) // Touching the window counts.
        return ignoreWithinCheck || (cell.y <= limitRect.Max().y && cell.Max().y >= limitRect.y);
    const int axis = IsHorizontal() ? 0 : 1;
    // A cell's y is its upper edge when the list goes down, though Rect adds the height upwards.
    // For a window from -900 to -300, a cell at -930 with height 50 gives Max -880 and passes,
    // although it begins 30 below the window.
    return ignoreWithinCheck ||
           (cell.Max()[axis] >= limitRect.Min()[axis] && cell.Min()[axis] - cell.Size()[axis] <= limitRect.Max()[axis]);
}

// Lets go of the cells without destroying their nodes, unlike DestroyCells.
void LayoutGroup::OnDestroy()
{
    createItem = {};
    showCell = {};
    activeItems.clear();
    poolItems.clear();
    probe = nullptr;
}

// The frame's pass: follow a resized window, take up changed cell sizes, park what left the range,
// fill what entered it, then place the cells. Parking precedes filling so that freed cells can be
// reused at once, and placing comes last because filling may still move rows.
void LayoutGroup::LateUpdate()
{
    if (!parentRect)
        return;
    if (parentRect->Size() != arrangedWindowSize)
        Arrange();
    // The window keeps its size while the cells change in this pass; reading it again after filling them would lay
    // everything out before the layout's own pass does it again.
    windowInPass = arrangedWindowSize;
    const ScopeGuard passEnds([this] { windowInPass.reset(); });
    RefreshLimitRect();
    if (autoResize)
        FollowCellSizes();
    ParkCellsOutOfRange();

    // Filling spreads out from the first shown cell, or from a bisected start when none is shown.
    // TryCreate also succeeds for cells already there, so the forward walk passes over them and
    // closes gaps between them.
    const int seed = activeItems.empty() ? FirstWithinRange() : activeItems.begin()->first;
    for (int index = seed; TryCreate(index);)
        ++index;
    for (int index = seed - 1; TryCreate(index);)
        --index;
    if (!justFilled.empty())
        FollowFilledCells();
    for (const auto& [index, cell] : activeItems)
        PlaceCell(*cell, index);
}

void LayoutGroup::RefreshLimitRect()
{
    // Measured without the transforms, so that a list in a popup that grows from nothing is right from the start.
    const Vec2 size = parentRect->Size();
    const bool isContent = Rectangle().Parent() == parentRect.Get();
    // The window in the content's own coordinates. Content moved up by 300 under a window 600 high
    // gives a range from -900 to -300 going down; growing up, the corner is the window's lower
    // edge instead.
    const Vec2 corner = -Rectangle().AnchoredPosition();
    if (!isContent)
        limitRect = parentRect->BoundsIn(Rectangle());
    else
        limitRect =
            GrowsUp() ? Rect{corner.x, corner.y, size.x, size.y} : Rect{corner.x, corner.y - size.y, size.x, size.y};
}

// Takes sizes that the layout gave the shown cells back into the cache. The map is in index order,
// so the first difference found is the lowest, and one chain from there corrects the rest.
void LayoutGroup::FollowCellSizes()
{
    std::optional<int> firstChanged;
    for (const auto& [index, cell] : activeItems) {
        if (!cell || index >= elementCount || GetLocalPosition(index).Size() == cell->Size())
            continue;
        Rect& cached = localPositionCache[static_cast<std::size_t>(index)];
        cached.width = cell->Width();
        cached.height = cell->Height();
        firstChanged = firstChanged.value_or(index);
    }
    if (!firstChanged)
        return;
    SetLocalPosition(*firstChanged);
    StretchContentSize();
}

void LayoutGroup::FollowFilledCells()
{
    // The cells filled in this frame take the height they ask for at once, so that the rows around them make room in
    // the frame in which they appear, in the same pass of the layout; the next frame's look at the placed sizes then
    // finds nothing to move. A cell that yields to its window may yet be placed shorter, which that look takes up.
    std::optional<int> firstChanged;
    for (const int index : std::exchange(justFilled, {})) {
        const auto shown = activeItems.find(index);
        if (!autoResize || IsHorizontal() || shown == activeItems.end() || !shown->second || index >= elementCount ||
            !shown->second->GetNode().IsActiveSelf())
            continue;
        RectTransform& cell = *shown->second;
        PlaceCell(cell, index);
        // Asked after PlaceCell has set the width, on which the preferred height may depend.
        const float height = cell.PreferredHeight(cell.PreferredWidth());
        Rect& cached = localPositionCache[static_cast<std::size_t>(index)];
        if (cached.height == height)
            continue;
        cached.height = height;
        // The minimum is needed here, because cells are filled forwards and then backwards, for
        // example 3, 4, 5, 2.
        firstChanged = std::min(index, firstChanged.value_or(index));
    }
    if (!firstChanged)
        return;
    SetLocalPosition(*firstChanged);
    StretchContentSize();
}

void LayoutGroup::ParkCellsOutOfRange()
{
    for (auto next = activeItems.begin(); next != activeItems.end();) {
        // The iterator steps on before ToPool extracts the entry it pointed to; the other map
        // iterators stay valid.
        const auto& [index, cell] = *next++;
        if (!cell || index >= elementCount || !WithinRange(index))
            ToPool(index);
    }
}

int LayoutGroup::FirstWithinRange() const
{
    // Elements lie in order along the axis, so those that have scrolled past can be skipped by bisection.
    const auto hasPassed = [this](const Rect& cell) {
        // With the range check off nothing counts as passed, so filling starts at element 0 and
        // goes through the whole list.
        if (ignoreWithinCheck)
            return false;
        if (GrowsUp())
            return cell.Max().y < limitRect.y;
        return IsHorizontal() ? cell.Max().x < limitRect.x : cell.y - cell.height > limitRect.Max().y;
    };
    return static_cast<int>(std::ranges::partition_point(localPositionCache, hasPassed) - localPositionCache.begin());
}

// Tells whether the walk in LateUpdate may go on: false at either end of the list, outside the
// range or when no cell can be had.
bool LayoutGroup::TryCreate(int index)
{
    if (index < 0 || index >= elementCount)
        return false;
    if (activeItems.contains(index))
        return true;
    const Ref<RectTransform> cell = WithinRange(index) ? TakeCell() : nullptr;
    if (!cell)
        return false;
    activeItems.emplace(index, cell);
    // Active first, so that a new cell has been created by the time it is bound.
    cell->SetActive(true);
    // A cell whose binding asks to be hidden still stays in activeItems, so it is not taken and
    // bound again every frame.
    cell->SetActive(UpdateData(*cell, index));
    justFilled.push_back(index);
    return true;
}

// Reuses the cell parked longest and drops entries that have become null; a new one is made once
// the pool runs out.
Ref<RectTransform> LayoutGroup::TakeCell()
{
    while (!poolItems.empty()) {
        const Ref<RectTransform> parked = poolItems.front();
        poolItems.pop_front();
        if (parked)
            return parked;
    }
    return MakeCell();
}

Ref<RectTransform> LayoutGroup::MakeCell()
{
    const Ref<UiComponent> made = createItem();
    Ref<RectTransform> cell = made            ? Ref<RectTransform>(made->Rectangle())
                              : cellPrototype ? Instantiate(cellPrototype, GetNode())
                                              : nullptr;
    if (!cell)
        return nullptr;
    cell->GetNode().SetParent(GetNode());
    // The alignment must match the origin of the cached positions, which lies at the bottom left
    // when the list grows up.
    RectTransformExtension::SetAlignment(*cell, GrowsUp() ? TextAlign::BottomLeft : cellAnchor);
    return cell;
}

// Runs the binder for copies of a prototype and then the cell's own IListItem, if it has one. A
// cell without that interface is always to be visible.
bool LayoutGroup::UpdateData(RectTransform& cell, int index)
{
    if (cellPrototype)
        showCell(cell.GetNode(), index);
    const Ref<IListItem> item = cell.Get<IListItem>();
    return !item || item->UpdateData(index);
}

// Measured rows take both sides from the cache. Otherwise a resizing list leaves the height, and
// when horizontal also the width, to the cell itself, and FollowCellSizes reads the outcome in a
// later pass.
void LayoutGroup::PlaceCell(RectTransform& cell, int index) const
{
    const Rect place = GetLocalPosition(index);
    cell.SetAnchoredPosition(place.Min());
    if (measureRows) {
        cell.SetWidth(place.width);
        cell.SetHeight(place.height);
        return;
    }
    cell.SetWidth(autoResize && IsHorizontal() ? cell.FixedSize(AxisX) : elementSize.x);
    if (!autoResize)
        cell.SetHeight(elementSize.y);
}

void LayoutGroup::ToPool(int index)
{
    const auto parked = activeItems.extract(index);
    if (!parked)
        return;
    parked.mapped()->SetActive(false);
    poolItems.push_back(parked.mapped());
}

// Parks the shown cells first, so that one loop over the pool destroys them all. The probe is in
// neither collection and has to go separately.
void LayoutGroup::DestroyCells()
{
    while (!activeItems.empty())
        ToPool(activeItems.begin()->first);
    for (const auto& cell : std::exchange(poolItems, {}))
        cell->GetNode().Destroy();
    if (const Ref<RectTransform> measuring = std::exchange(probe, nullptr))
        measuring->GetNode().Destroy();
}

} // namespace Trellis
