/*
 * Builds a scrolling list of draw items in up to three category sections, and gives cells just to
 * the rows near the view. The list's Setup stores the callbacks and clears old sections; a filling
 * call then filters the entries by category, makes a section for each category found and ends in
 * Layout, which orders and centres them. From then on a per-frame pass tells the sections which
 * stretch of them is visible, and they move cells between their shown list and a pool. Taps and
 * worn-mark queries travel the other way, from a cell through the stored callbacks to the owner.
 */
#include "app/shop/theme/ShopItemListLayout.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/FlowLayout.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopGachaItemCell);
REGISTER_COMPONENT(ShopItem);
REGISTER_COMPONENT(ShopItemListLayout);

namespace {

// The section titles are the same words in every language.
constexpr const char* IslandTitle = "Island Item";
constexpr const char* FashionTitle = "Diz Fashion";
constexpr const char* PomletTitle = "Pomlet Accessory";

/// The grid's room above its cells: the title's, or a little without one.
constexpr float TitledTopPadding = 48;
constexpr float UntitledTopPadding = 24;

// The title row is an optional field of the section, so a null node is simply passed over.
void ShowIf(const Ref<Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

} // namespace

void ShopGachaItemCell::Describe(Fields& fields)
{
    ItemCell::Describe(fields);
    FIELDS(getFrame, selectFrame, stockLabel);
}

// Runs again whenever a pooled cell takes another entry, so both owned parts are switched on or
// off here rather than left as the last entry had them. The label keeps its old text at a stock
// below 1, which is harmless while it is hidden.
void ShopGachaItemCell::Setup(int displayId, const std::string& itemId, int itemType,
                              ::item_enum::ItemCategory itemCategory, ::item_enum::ItemRarity rarity,
                              ::item_enum::ItemAttribute attribute, int stock)
{
    id = displayId;
    category = itemCategory;
    ItemCell::Setup(itemId, itemType, itemCategory, rarity, attribute, {}, {.setNativeSize = true});
    const bool owned = stock >= 1;
    stockLabel->SetActive(owned);
    getFrame->SetActive(owned);
    if (owned)
        stockLabel->SetText("×" + std::to_string(stock));
    // The mark depends on the display id and item id just set, so it is asked for again; a cell
    // without the callback has nothing to ask.
    if (isEquipped)
        UpdateSelect();
}

void ShopGachaItemCell::SetDelegate(ShopItemSelect select, ShopItemEquipped equipped)
{
    onSelect = std::move(select);
    isEquipped = std::move(equipped);
}

void ShopGachaItemCell::SetTryMode(bool value)
{
    isTryMode = value;
    UpdateSelect();
}

void ShopGachaItemCell::UpdateSelect()
{
    // The mode is tested first, so the owner is not asked about worn items outside try-on mode. A
    // missing callback counts as not worn.
    selectFrame->SetActive(isTryMode && isEquipped && isEquipped(id, CurrentItemId()));
}

bool ShopGachaItemCell::IsDisplayedGet() const
{
    // Reads the frame itself, so the answer is that of the last Setup.
    return getFrame->IsActiveSelf();
}

void ShopGachaItemCell::OnSelect()
{
    if (onSelect)
        onSelect(id, CurrentItemId());
}

void ShopItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(contentRoot, cellTemplate);
    // A template may lack these three: without a label the section counts as untitled, and without
    // a grid node the section's own node serves as the grid.
    OPTIONAL_FIELDS(titleParent, titleLabel, grid);
}

// Each entry must hold at least one element, because binding and counting read its front; the
// list's AddItem drops empty ones beforehand. No cells are made here, they come with the next
// ShowRows.
void ShopItem::Setup(const DisplayParamList& items, ShopItemSelect select, ShopItemEquipped equipped,
                     const std::string& title)
{
    for (const Ref<ShopGachaItemCell>& cell : currentItems)
        cell->GetNode().Destroy();
    // Pooled cells are hidden but still exist as nodes, so they have to be destroyed along with
    // the shown ones.
    for (const Ref<ShopGachaItemCell>& cell : pool)
        cell->GetNode().Destroy();
    currentItems.clear();
    shownIndices.clear();
    pool.clear();
    // 0 to -1 is the empty range. It differs from any range that holds entries, so the next
    // ShowRows with rows in view does not return early.
    firstShown = 0;
    lastShown = -1;
    cellTemplate->SetActive(false);
    entries = items;
    onSelect = std::move(select);
    isEquipped = std::move(equipped);

    const bool titled = !title.empty() && titleLabel;
    ShowIf(titleParent, titled);
    if (titled)
        titleLabel->SetText(title);
    const Ref<Node> gridNode = grid ? grid : Ref<Node>(GetNode());
    RectTransform& gridRect = *RectTransform::Of(*gridNode);
    Insets gridPadding = gridRect.Padding();
    gridPadding.top = titled ? TitledTopPadding : UntitledTopPadding;
    // Set before Measure, which reads the padding back from the grid for placing the cells.
    gridRect.SetPadding(gridPadding);
    // The grid is as tall as every row, whether the row has cells yet or not.
    const Measures measures = Measure();
    // Rounds up so that a partly filled last row counts: ten entries in three columns give (10 +
    // 2) / 3 = 4 rows.
    const int rows = (static_cast<int>(entries.size()) + measures.columns - 1) / measures.columns;
    // Gaps stand between rows only, one fewer than the rows. Four rows of 100 with gaps of 10, 24
    // above and 16 below come to 24 + 16 + 400 + 30 = 470.
    const float height = gridPadding.top + gridPadding.bottom + static_cast<float>(rows) * measures.cell.y +
                         static_cast<float>(std::max(rows - 1, 0)) * measures.gap.y;
    gridRect.SetHeight(height);
}

// Works out the grid's geometry afresh from the nodes at each call, so height, cell places and
// visible rows follow from the same rules.
ShopItem::Measures ShopItem::Measure() const
{
    const Ref<Node> gridNode = grid ? grid : Ref<Node>(GetNode());
    RectTransform& gridRect = *RectTransform::Of(*gridNode);
    const Ref<FlowLayout> layout = gridNode->Get<FlowLayout>();
    Measures measures;
    measures.cell = layout ? layout->GetArrangement().cell : Vec2(0);
    // Without a flow layout, or with one that gives no usable cell size, the template cell's own
    // size is taken.
    if (measures.cell.x <= 0 || measures.cell.y <= 0)
        measures.cell = cellTemplate->Rectangle().Size();
    measures.gap = layout ? layout->Gap() : Vec2(0);
    measures.padding = gridRect.Padding();
    const float room = gridRect.Width() - measures.padding.left - measures.padding.right;
    // The last column needs no gap after it, hence the gap added to the room. With 600 of room,
    // cells of 110 and gaps of 12, 612 / 122 gives 5 columns. At least one column is kept, which
    // also keeps the divisions by this number valid.
    measures.columns = std::max(1, static_cast<int>((room + measures.gap.x) / (measures.cell.x + measures.gap.x)));
    return measures;
}

// Places a cell by its entry's index and fills it from the entry's first element. The delegates go
// in before Setup, since Setup already asks for the worn mark.
void ShopItem::Bind(ShopGachaItemCell& cell, int index, const Measures& measures)
{
    const DisplayParam& shown = entries[index].front();
    const int row = index / measures.columns;
    const int column = index % measures.columns;
    RectTransform& rect = cell.Rectangle();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // Measured from the grid's top left with y upwards, so rows go negative. Index 7 in three
    // columns is row 2, column 1; with cells of 100, gaps of 10 and padding of 20 left and 24
    // above it stands at (130, -244).
    rect.SetAnchoredPosition({measures.padding.left + static_cast<float>(column) * (measures.cell.x + measures.gap.x),
                              -(measures.padding.top + static_cast<float>(row) * (measures.cell.y + measures.gap.y))});
    cell.SetDelegate(onSelect, isEquipped);
    cell.Setup(shown.displayId, shown.itemId, shown.type, shown.category, shown.rarity, shown.attribute,
               shown.userStock);
    // A cell from the pool may carry the mode of its earlier use, because the section's SetTryMode
    // reaches just the cells shown at that moment.
    cell.SetTryMode(isTryMode);
}

// Called every frame by the list, so it returns early while the range of entries stays the same. A
// section wholly above the view gets a first index past its last, and one far enough below it gets
// 0 to -1; both are empty ranges that send the cells to the pool.
void ShopItem::ShowRows(float top, float bottom)
{
    if (entries.empty())
        return;
    const Measures measures = Measure();
    const float rowHeight = measures.cell.y + measures.gap.y;
    const int rows = (static_cast<int>(entries.size()) + measures.columns - 1) / measures.columns;
    // A row more on each side, so that a quick scroll never shows a gap.
    const int firstRow = std::clamp(static_cast<int>((top - measures.padding.top) / rowHeight) - 1, 0, rows);
    const int lastRow = std::clamp(static_cast<int>((bottom - measures.padding.top) / rowHeight) + 1, -1, rows - 1);
    // Ten entries in three columns, rows 110 apart and 24 of padding: a view from 300 to 500
    // covers rows 1 to 3 with the spare ones, so first is 3 and last is 9, cut from 11 by the
    // entry count.
    const int first = firstRow * measures.columns;
    const int last = std::min((lastRow + 1) * measures.columns, static_cast<int>(entries.size())) - 1;
    if (first == firstShown && last == lastShown)
        return;
    firstShown = first;
    lastShown = last;

    std::vector<Ref<ShopGachaItemCell>> kept;
    std::vector<int> keptIndices;
    // Cells that leave the range are pooled before new ones are wanted, so that the rows scrolling
    // in can reuse those scrolling out.
    for (std::size_t at = 0; at < currentItems.size(); ++at) {
        if (shownIndices[at] >= first && shownIndices[at] <= last) {
            kept.push_back(currentItems[at]);
            keptIndices.push_back(shownIndices[at]);
        } else {
            currentItems[at]->SetActive(false);
            pool.push_back(currentItems[at]);
        }
    }
    for (int index = first; index <= last; ++index) {
        // An entry that stays in view keeps its cell as it is and is not bound a second time.
        if (std::ranges::find(keptIndices, index) != keptIndices.end())
            continue;
        Ref<ShopGachaItemCell> cell;
        if (pool.empty()) {
            cell = Instantiate(cellTemplate, contentRoot);
        } else {
            cell = pool.back();
            pool.pop_back();
        }
        // Bound while still hidden, so that a reused cell does not appear with its former item or
        // place.
        Bind(*cell, index, measures);
        cell->SetActive(true);
        kept.push_back(cell);
        keptIndices.push_back(index);
    }
    // The two lists run in parallel: the cell at a position shows the entry whose index stands at
    // the same position. They are not sorted by index once the list has scrolled upwards.
    currentItems = std::move(kept);
    shownIndices = std::move(keptIndices);
}

void ShopItem::SetTryMode(bool value)
{
    // Remembered as well as passed on, for the cells that Bind fills later.
    isTryMode = value;
    for (const Ref<ShopGachaItemCell>& cell : currentItems)
        cell->SetTryMode(value);
}

void ShopItem::UpdateSelect()
{
    for (const Ref<ShopGachaItemCell>& cell : currentItems)
        cell->UpdateSelect();
}

// Counts entries and not cells, since rows out of view have none.
CollectStatus ShopItem::GetCollectStatus() const
{
    // What the owned frames show: an entry the player holds one or more of.
    CollectStatus status{.total = static_cast<int>(entries.size())};
    for (const std::vector<DisplayParam>& entry : entries)
        status.owned += entry.front().userStock >= 1 ? 1 : 0;
    return status;
}

float ShopItem::CalcTotalWidth(float padding) const
{
    const Ref<Node> gridNode = grid ? grid : Ref<Node>(GetNode());
    RectTransform& gridRect = *RectTransform::Of(*gridNode);
    const Measures measures = Measure();
    return ShopItemListLayout::CalcTotalWidth(gridRect.Width(), measures.cell.x, measures.gap.x,
                                              gridRect.Padding().left, gridRect.Padding().right, padding);
}

// Takes cells off the room one by one until the next no longer fits, then adds up their row. A
// width of 600 with 20 at each side, cells of 110 and spacing of 10 leaves 560, which holds 4
// cells: 4 * 120 - 10 + 40 = 510.
float ShopItemListLayout::CalcTotalWidth(float width, float cellWidth, float spacing, float left, float right,
                                         float padding)
{
    float room = width - right - left - padding;
    int columns = 0;
    while (room > 0) {
        room -= cellWidth;
        if (room <= 0)
            break;
        ++columns;
        room -= spacing;
    }
    return (cellWidth + spacing) * static_cast<float>(columns) - spacing + right + left;
}

void ShopItemListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollRect, sectionTemplate);
}

void ShopItemListLayout::OnCreate()
{
    UiComponent::OnCreate();
    // Looking at the view each frame catches scrolling, new sections and changed layout alike,
    // with no separate signal for any of them.
    Streams::EveryFrame().Subscribe(this, [this](Unit) { ShowVisibleRows(); });
}

void ShopItemListLayout::ShowVisibleRows()
{
    RectTransform& view = scrollRect->Rectangle();
    const Rect window = view.LocalRect();
    for (const Ref<ShopItem>& section : {potItem, fashionItem, pomletItem}) {
        if (!section)
            continue;
        // The view's top and bottom as distances down from the section's top.
        const Rect bounds = section->Rectangle().BoundsIn(view);
        const float sectionTop = bounds.y + bounds.height;
        // With y upwards, a point's depth in the section is the section's top less the point's y.
        // A section top at 700 and a view from -400 to 400 give the stretch from 300 to 1100.
        section->ShowRows(sectionTop - (window.y + window.height), sectionTop - window.y);
    }
}

void ShopItemListLayout::OnDestroy()
{
    Clear();
    UiComponent::OnDestroy();
}

// Has to come before the filling calls: a section receives the callbacks when it is built, and the
// filling calls replace the section references without destroying what they held.
void ShopItemListLayout::Setup(int offset, ShopItemSelect select, ShopItemEquipped equipped)
{
    bottomPaddingOffset = offset;
    onSelect = std::move(select);
    isEquipped = std::move(equipped);
    Clear();
}

void ShopItemListLayout::Clear()
{
    for (Ref<ShopItem>* section : {&fashionItem, &potItem, &pomletItem}) {
        if (*section)
            (*section)->GetNode().Destroy();
        *section = nullptr;
    }
}

// An entry belongs to the category of its first element, whatever its other elements are. With no
// match it returns null before touching the scroll position; otherwise the list goes back to its
// top. A new section starts outside try-on mode, so SetTryMode must follow the filling.
Ref<ShopItem> ShopItemListLayout::AddItem(const DisplayParamList& items, ::item_enum::ItemCategory category,
                                          const std::string& title)
{
    DisplayParamList entries;
    for (const std::vector<DisplayParam>& entry : items) {
        if (!entry.empty() && entry.front().category == category)
            entries.push_back(entry);
    }
    if (entries.empty())
        return nullptr;
    const Ref<RectTransform> content = scrollRect->Content();
    scrollRect->ScrollToTop();
    sectionTemplate->SetActive(false);
    const Ref<ShopItem> section = Instantiate(sectionTemplate, Ref<Node>(content->GetNode()));
    section->SetActive(true);
    section->Setup(entries, onSelect, isEquipped, title);
    return section;
}

void ShopItemListLayout::SetFashion(const DisplayParamList& items, const std::string& title)
{
    fashionItem = AddItem(items, ::item_enum::fashion, title);
    Layout();
}

void ShopItemListLayout::SetPot(const DisplayParamList& items, const std::string& title)
{
    potItem = AddItem(items, ::item_enum::island, title);
    Layout();
}

void ShopItemListLayout::SetPomlet(const DisplayParamList& items, const std::string& title)
{
    pomletItem = AddItem(items, ::item_enum::pomlet_fashion, title);
    Layout();
}

void ShopItemListLayout::SetPotAndFashion(const DisplayParamList& items)
{
    fashionItem = AddItem(items, ::item_enum::fashion, FashionTitle);
    potItem = AddItem(items, ::item_enum::island, IslandTitle);
    Layout();
}

void ShopItemListLayout::SetPotAndPomlet(const DisplayParamList& items)
{
    pomletItem = AddItem(items, ::item_enum::pomlet_fashion, PomletTitle);
    potItem = AddItem(items, ::item_enum::island, IslandTitle);
    Layout();
}

void ShopItemListLayout::SetFashionAndPomlet(const DisplayParamList& items)
{
    fashionItem = AddItem(items, ::item_enum::fashion, FashionTitle);
    pomletItem = AddItem(items, ::item_enum::pomlet_fashion, PomletTitle);
    Layout();
}

void ShopItemListLayout::SetAll(const DisplayParamList& items)
{
    pomletItem = AddItem(items, ::item_enum::pomlet_fashion, PomletTitle);
    potItem = AddItem(items, ::item_enum::island, IslandTitle);
    fashionItem = AddItem(items, ::item_enum::fashion, FashionTitle);
    Layout();
}

void ShopItemListLayout::Layout()
{
    const Ref<RectTransform> content = scrollRect->Content();
    // Taken once, at the first layout, because the lines below overwrite the content's padding and
    // a later reading would include the centring.
    if (!contentPadding)
        contentPadding = content->Padding();
    int index = 0;
    for (const Ref<ShopItem>& section : {potItem, fashionItem, pomletItem}) {
        // Absent sections use up no index, so those that exist stand one after another.
        if (section)
            section->GetNode().SetSiblingIndex(index++);
    }
    // Works on a copy, so the owner's room at the bottom is added once however often the list is
    // laid out.
    Insets padding = *contentPadding;
    padding.bottom += static_cast<float>(bottomPaddingOffset);
    // The columns of cells stand in the middle of the list, with equal room at both sides: measured at the list's own
    // padding, or the room that an earlier centring added would narrow the columns at each filling.
    content->SetPadding(*contentPadding);
    // Brings the widths up to date with the restored padding before the template is measured.
    content->UpdateLayout();
    const float width = sectionTemplate->Rectangle().Width();
    const float used = sectionTemplate->CalcTotalWidth(contentPadding->left + contentPadding->right);
    // Half of the unused width goes to each side: a width of 700 with 510 used gives 95. It never
    // drops below 0, so the padding is not made smaller than the template's.
    const float inset = std::max((width - used) / 2, 0.0f);
    padding.left += inset;
    padding.right += inset;
    content->SetPadding(padding);
}

void ShopItemListLayout::SetTryMode(bool value)
{
    for (const Ref<ShopItem>& section : {potItem, fashionItem, pomletItem}) {
        if (section)
            section->SetTryMode(value);
    }
}

void ShopItemListLayout::UpdateSelect()
{
    for (const Ref<ShopItem>& section : {potItem, fashionItem, pomletItem}) {
        if (section)
            section->UpdateSelect();
    }
}

CollectStatus ShopItemListLayout::GetCollectStatus() const
{
    CollectStatus status;
    for (const Ref<ShopItem>& section : {potItem, fashionItem, pomletItem}) {
        if (section) {
            const CollectStatus part = section->GetCollectStatus();
            status.total += part.total;
            status.owned += part.owned;
        }
    }
    return status;
}

namespace {

/// Where a section's top left stands in the content, measured from the content's top left, y upwards.
Vec2 PositionIn(const Ref<ShopItem>& section, RectTransform& content)
{
    if (!section)
        return {0, 0};
    const Rect bounds = section->Rectangle().BoundsIn(content);
    const Rect area = content.LocalRect();
    // Compares top edges, so a section lower down gets a negative y: its top at -300 in a content
    // whose top is 0 gives -300, the form SectionScrollPosition takes.
    return {bounds.x - area.x, bounds.y + bounds.height - (area.y + area.height)};
}

} // namespace

float ShopItemListLayout::SectionScrollPosition(float sectionY, float contentHeight, float viewportHeight)
{
    const float room = contentHeight - viewportHeight;
    // A list no taller than its view has nowhere to go.
    if (room <= 0)
        return 1;
    // For a section at -300 in a content of 1600 and a view of 800, -300 / 800 + 1 = 0.625. One at
    // -1000 would give -0.25 and is held at 0, the bottom, as it cannot reach the view's top.
    return std::clamp(sectionY / room + 1, 0.0f, 1.0f);
}

Vec2 ShopItemListLayout::FashionPosition() const
{
    return PositionIn(fashionItem, *scrollRect->Content());
}

Vec2 ShopItemListLayout::PotPosition() const
{
    return PositionIn(potItem, *scrollRect->Content());
}

Vec2 ShopItemListLayout::PomletPosition() const
{
    return PositionIn(pomletItem, *scrollRect->Content());
}

} // namespace Verant::Pomlet
