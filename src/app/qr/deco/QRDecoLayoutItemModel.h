#pragma once

#include "app/qr/deco/QRDecoLayoutData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// Where a new stamp goes: a run of additions steps down a slanting grid of five rows, so that no stamp hides the one
/// before; moving or removing a stamp starts the run again.
class QRDecoLayoutPositionInitializer {
public:
    static constexpr Vec2 DefaultPosition{330, 750};
    static constexpr Vec2 RowOffset{38, -52};
    static constexpr Vec2 ColumnOffset{-52, -38};
    static constexpr int MaxShift = 19;
    static constexpr int MaxRows = 5;

    void CountUpGeneratingCounter() { ++generatingCount; }
    void ResetGeneratingCounter() { generatingCount = 0; }
    /// The place of the latest addition of the run.
    Vec2 CalculatePosition() const;

private:
    int generatingCount = 0;
};

/// One placed stamp. The editor and the stamp's view share it, and tell stamps apart by it.
using QRDecoLayoutItem = std::shared_ptr<QRDecoLayoutItemData>;

/// The card's decorations while they are edited: one frame, the stamps with their stacking, and the stamp selected.
class QRDecoLayoutItemModel {
public:
    const QRDecoLayoutFrameData* Frame() const { return frame ? &*frame : nullptr; }
    const std::vector<QRDecoLayoutItem>& GetItemList() const { return items; }
    /// The stamps; the frame does not count.
    int ItemCount() const { return static_cast<int>(items.size()); }
    const QRDecoLayoutItem& SelectedItem() const { return selectedItem; }
    bool ExistsSelectedItem() const { return static_cast<bool>(selectedItem); }

    /// Puts this frame in place of the last and checks every stamp against it.
    void SetFrameItem(const QRDecoData& frameData, QRDecoBlockArea blockArea);
    /// A stamp of the given size, in front of the others, at the next place of the run.
    QRDecoLayoutItem AddDecoItem(const QRDecoData& decoration, float width, float height);
    /// A kept stamp as it was kept, but at the size its picture has now.
    QRDecoLayoutItem AddDecoItemForLoad(const QRDecoLayoutItemData& stored, float width, float height);

    /// Selects a stamp and brings it to the front; the others close the gap it leaves.
    void SetSelectItem(const QRDecoLayoutItem& item);
    void ClearSelectItem() { selectedItem = nullptr; }
    /// Moves the selected stamp within the card.
    Vec2 UpdatePosition(Vec2 delta);
    /// Removes the selected stamp; those in front of it move back by one.
    void RemoveSelectedItem();
    /// The stamp in front, if any.
    QRDecoLayoutItem GetForemostItem() const;

    /// Checks a stamp against the frame: never blocked while there is none.
    bool UpdateBlocked(QRDecoLayoutItemData& item) const;
    void UpdateBlockedAll();
    bool AnyBlocked() const;

    /// The layout as the device keeps it. A card without a frame keeps an empty one, which reads back as the default.
    QRDecoLayoutSaveData ToSaveData() const;
    std::string ConvertToJson() const { return ToSaveData().ConvertToJson(); }

private:
    std::vector<QRDecoLayoutItem> items;
    std::optional<QRDecoLayoutFrameData> frame;
    QRDecoLayoutItem selectedItem;
    QRDecoLayoutPositionInitializer positionInitializer;
};

} // namespace Verant::Pomlet
