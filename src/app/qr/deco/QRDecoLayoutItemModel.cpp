/*
 * Keeps the decorations of a card while it is edited: the frame, a list of shared stamps and the
 * selected one. The list stays in order of arrival; the stacking lives in each stamp's `order`,
 * which adding, selecting and removing adjust so that a run from 0 to count - 1 keeps no gaps.
 * Blocked flags follow from the frame and are checked here when a frame or stamp arrives, but
 * after a move the caller must ask through `UpdateBlocked`.
 */
#include "app/qr/deco/QRDecoLayoutItemModel.h"

#include <algorithm>

namespace Verant::Pomlet {

Vec2 QRDecoLayoutPositionInitializer::CalculatePosition() const
{
    const int shift = generatingCount - 1;
    // Shift 0 is the first addition. From the 21st (shift 20) on, the grid is used up and stamps
    // take the default place until a reset.
    if (shift < 1 || shift > MaxShift)
        return DefaultPosition;
    // Rows fill before columns: the 8th addition has shift 7, so column 1 and row 2, at x = 330 +
    // 2 * 38 - 52 = 354 and y = 750 - 2 * 52 - 38 = 608.
    const int column = shift / MaxRows;
    return DefaultPosition + RowOffset * static_cast<float>(shift % MaxRows) +
           ColumnOffset * static_cast<float>(column);
}

void QRDecoLayoutItemModel::SetFrameItem(const QRDecoData& frameData, QRDecoBlockArea blockArea)
{
    frame.emplace(frameData, std::move(blockArea));
    UpdateBlockedAll();
}

QRDecoLayoutItem QRDecoLayoutItemModel::AddDecoItem(const QRDecoData& decoration, float width, float height)
{
    positionInitializer.CountUpGeneratingCounter();
    // The order is the count before the push: beside stamps at 0, 1 and 2 the new one gets 3.
    const auto item = std::make_shared<QRDecoLayoutItemData>(
        QRDecoLayoutItemData::Stamp(decoration, ItemCount(), positionInitializer.CalculatePosition(), width, height));
    UpdateBlocked(*item);
    items.push_back(item);
    return item;
}

QRDecoLayoutItem QRDecoLayoutItemModel::AddDecoItemForLoad(const QRDecoLayoutItemData& stored, float width,
                                                           float height)
{
    auto item = std::make_shared<QRDecoLayoutItemData>(stored);
    item->width = width;
    item->height = height;
    item->isBlocked = false;
    UpdateBlocked(*item);
    items.push_back(item);
    return item;
}

void QRDecoLayoutItemModel::SetSelectItem(const QRDecoLayoutItem& item)
{
    selectedItem = item;
    if (!item)
        return;
    // With orders 0, 1, 2, 3 and the stamp at 1 chosen, 2 and 3 become 1 and 2, and the chosen one
    // then takes 3. The stamp must be in the list, or two would share the front order.
    for (const QRDecoLayoutItem& other : items) {
        if (other->order > item->order)
            --other->order;
    }
    item->order = ItemCount() - 1;
}

Vec2 QRDecoLayoutItemModel::UpdatePosition(Vec2 delta)
{
    positionInitializer.ResetGeneratingCounter();
    return selectedItem ? selectedItem->UpdatePosition(delta) : Vec2{};
}

void QRDecoLayoutItemModel::RemoveSelectedItem()
{
    if (!selectedItem)
        return;
    const int removedOrder = selectedItem->order;
    std::erase(items, selectedItem);
    for (const QRDecoLayoutItem& other : items) {
        if (other->order > removedOrder)
            --other->order;
    }
    selectedItem = nullptr;
    positionInitializer.ResetGeneratingCounter();
}

QRDecoLayoutItem QRDecoLayoutItemModel::GetForemostItem() const
{
    // An empty list looks for order -1 and so gives null.
    const auto found =
        std::ranges::find(items, ItemCount() - 1, [](const QRDecoLayoutItem& item) { return item->order; });
    return found != items.end() ? *found : nullptr;
}

bool QRDecoLayoutItemModel::UpdateBlocked(QRDecoLayoutItemData& item) const
{
    item.isBlocked = frame && !frame->CanPlace(item);
    return item.isBlocked;
}

void QRDecoLayoutItemModel::UpdateBlockedAll()
{
    if (!frame)
        return;
    for (const QRDecoLayoutItem& item : items)
        UpdateBlocked(*item);
}

bool QRDecoLayoutItemModel::AnyBlocked() const
{
    return std::ranges::any_of(items, [](const QRDecoLayoutItem& item) { return item->isBlocked; });
}

QRDecoLayoutSaveData QRDecoLayoutItemModel::ToSaveData() const
{
    std::vector<QRDecoLayoutItemData> stamps;
    stamps.reserve(items.size());
    for (const QRDecoLayoutItem& item : items)
        stamps.push_back(*item);
    return {frame ? frame->item : QRDecoLayoutItemData::Frame({}), std::move(stamps)};
}

} // namespace Verant::Pomlet
