#pragma once

#include "app/qr/deco/QRDecoData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// The card's own units: 660 by 1090, from its bottom-left corner, y upwards.
namespace ProfileCardViewUtils {
inline constexpr int ProfileImageWidth = 660;
inline constexpr int ProfileImageHeight = 1090;
inline constexpr float ProfileImageCenterX = 330;
inline constexpr float ProfileImageCenterY = 545;
} // namespace ProfileCardViewUtils

/// One placed decoration, in card units.
struct QRDecoLayoutItemData {
    /// The frame sits behind every stamp.
    static constexpr int FrameOrder = -10000;

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::string id;
    DecoCategory decoCategory = DecoCategory::FRAME;
    bool isCollab = false;
    int order = 0;
    /// Over a part of the frame that no stamp may cover; worked out again from the frame, never kept.
    bool isBlocked = false;

    /// A frame at the card's centre.
    static QRDecoLayoutItemData Frame(const QRDecoData& frame);
    bool operator==(const QRDecoLayoutItemData&) const = default;
};

/// The card's decorations as the device keeps them: the frame, and the stamps from back to front.
struct QRDecoLayoutSaveData {
    QRDecoLayoutItemData frame;
    std::vector<QRDecoLayoutItemData> itemList;

    /// The stamps sorted by their order, the back one first.
    QRDecoLayoutSaveData(QRDecoLayoutItemData frame, std::vector<QRDecoLayoutItemData> items);

    /// Compact JSON, keys in a fixed order, each number in its shortest form that reads back the same.
    std::string ConvertToJson() const;
    /// Nothing for a text that is no layout: not JSON, a number that is not finite, or a category outside the known.
    static std::optional<QRDecoLayoutSaveData> Parse(std::string_view json);
    bool operator==(const QRDecoLayoutSaveData&) const = default;
};

} // namespace Verant::Pomlet
