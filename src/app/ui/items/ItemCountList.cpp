/*
 * Shows items with their counts in a scrolling list whose cells are bound to rows by index. The
 * list owns the rows; a cell keeps its index and a lookup into the list, so both drawing and
 * tapping go through the current rows. Setup must come before UpdateSource is called by itself,
 * because it binds the cells that ForceUpdate lays out.
 */
#include "app/ui/items/ItemCountList.h"

#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemCountListItem);
REGISTER_COMPONENT(ItemCountList);

namespace {

constexpr float SlideBackSeconds = 0.3F;

} // namespace

// A row.

void ItemCountListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(bgButton, itemName, rewardItem);
}

void ItemCountListItem::Initialize(std::function<const ItemCountRow*(int)> element,
                                   Callback<void(const ItemCountRow&)> tap)
{
    getElement = std::move(element);
    onTap = std::move(tap);
    // The row is looked up again at the tap, by the index last shown, so a tap after UpdateSource
    // reports the row that stands there now, or nothing when the list has become too short.
    bgButton->SetOnClick(this, [this] {
        const ItemCountRow* row = getElement ? getElement(currentIndex) : nullptr;
        if (row && onTap)
            onTap(*row);
    });
}

bool ItemCountListItem::UpdateData(int index)
{
    currentIndex = index;
    const ItemCountRow* row = getElement ? getElement(index) : nullptr;
    if (!row)
        return true;
    // An item that the master does not know yet is named by its id, on the blank tile.
    const std::string& name = row->itemMst ? row->itemMst->name() : row->itemId;
    // With no master row, an id of "fruit_7" and a qty of 2 the text is "fruit_7 x2"; an empty
    // name gives "? x2".
    itemName->SetText(Format("{0} x{1}", name.empty() ? std::string("?") : name, row->qty));
    rewardItem->Setup(row->itemMst.Get(), IconSize::S);
    rewardItem->SetAmount(row->iconAmount);
    return true;
}

// The list.

void ItemCountList::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void ItemCountList::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    cellTemplate->GetNode().SetActive(false);
}

void ItemCountList::Setup(ItemCountRows rows, Callback<void(const ItemCountRow&)> tap)
{
    onTap = std::move(tap);
    List().Bind(cellTemplate, this, [this](ItemCountListItem& cell, int index) {
        cell.Initialize(
            [this](int at) {
                // The pointer leads into source and holds only until UpdateSource replaces the
                // rows, so cells ask anew each time.
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            onTap);
        cell.UpdateData(index);
    });
    UpdateSource(std::move(rows));
}

void ItemCountList::UpdateSource(ItemCountRows rows)
{
    source = std::move(rows);
    List().ForceUpdate(static_cast<int>(source.size()));
    // The list is as tall as its rows, up to the height that its screen's template gives it, beyond which it
    // scrolls: the popup's buttons stand right under the last of a few rows.
    if (mostHeight < 0)
        mostHeight = Rectangle().Height();
    // mostHeight is measured once, before the first shrink: at 600, rows of 200 give 200, and
    // later rows of 900 give 600 instead of staying at 200.
    Rectangle().SetHeight(std::min(mostHeight, List().Rectangle().Height()));
}

void ItemCountList::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    if (!effective)
        SlideBackToTop(*this);
}

void SlideBackToTop(Trellis::LayoutGroupScrollRect& list)
{
    ScrollView& view = list.ScrollRect();
    const float x = view.Offset().x;
    // The step keeps a reference to the view, which has to outlive the slide; x stays as it was.
    Tweens::Value(
        &list, view.Offset().y, 0.0F, SlideBackSeconds, [&view, x](float y) { view.SetOffset({x, y}); },
        Ease::OutQuart);
}

} // namespace Verant::Pomlet
