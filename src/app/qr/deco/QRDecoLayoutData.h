#pragma once

#include "app/qr/deco/QRDecoData.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// The card's own units: 660 by 1090, from its bottom-left corner, y upwards. On the screen the card is centred across
/// a rectangle that fills it, its centre 22 units above that rectangle's.
namespace ProfileCardViewUtils {
inline constexpr int ProfileImageWidth = 660;
inline constexpr int ProfileImageHeight = 1090;
inline constexpr float ProfileImageCenterX = 330;
inline constexpr float ProfileImageCenterY = 545;
inline constexpr Vec2 ProfileImageCenter{ProfileImageCenterX, ProfileImageCenterY};
inline constexpr int ProfileImageCenterOffsetY = 22;

/// Keeps a point on the card, each axis on its own.
Vec2 GetModifiedPositionInCard(Vec2 position);
/// A point of the screen, in pixels, on the card; `filled` is the size of the rectangle that fills the screen.
Vec2 ConvertPositionOnProfileCard(Vec2 screen, Vec2 screenSize, Vec2 filled);
/// A movement on the screen as a movement on the card.
Vec2 ConvertDeltaOnProfileCard(Vec2 delta, Vec2 screenSize, Vec2 filled);
/// A point of the card on the screen: the other way round.
Vec2 ConvertScreenPosition(Vec2 card, Vec2 screenSize, Vec2 filled);
} // namespace ProfileCardViewUtils

/// A rectangle on the card by its centre and size.
struct QRDecoRect {
    Vec2 position{};
    float width = 0;
    float height = 0;

    Rect GetRect() const { return {position.x - width / 2, position.y - height / 2, width, height}; }
    /// Whether the insides meet; rectangles that only share an edge do not.
    bool Overlaps(const QRDecoRect& other) const { return GetRect().Overlaps(other.GetRect()); }
};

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
    /// A stamp at a place, with its stacking order.
    static QRDecoLayoutItemData Stamp(const QRDecoData& stamp, int order, Vec2 position, float width, float height);

    bool IsFrame() const { return decoCategory == DecoCategory::FRAME; }
    QRDecoData GetDecoData() const { return {.Id = id, .Category = decoCategory, .IsCollab = isCollab}; }
    Vec2 Position() const { return {x, y}; }
    QRDecoRect Area() const { return {.position = Position(), .width = width, .height = height}; }
    /// Moves it, but never off the card; gives where it is now.
    Vec2 UpdatePosition(Vec2 delta);
    bool operator==(const QRDecoLayoutItemData&) const = default;
};

/// The parts of a frame that no stamp may cover: its notices, its logo and its QR code.
class QRDecoBlockArea {
public:
    QRDecoBlockArea() = default;
    explicit QRDecoBlockArea(std::vector<QRDecoRect> rects) : blockRects(std::move(rects)) {}

    bool Exists() const { return !blockRects.empty(); }
    /// Whether the item lies clear of every blocked rectangle.
    bool CanPlace(const QRDecoLayoutItemData& item) const;
    const std::vector<QRDecoRect>& Rects() const { return blockRects; }

private:
    std::vector<QRDecoRect> blockRects;
};

/// The frame on the card, behind every stamp, with the parts that stamps must leave free.
struct QRDecoLayoutFrameData {
    QRDecoLayoutItemData item;
    QRDecoBlockArea blockArea;

    QRDecoLayoutFrameData(const QRDecoData& frame, QRDecoBlockArea area)
        : item(QRDecoLayoutItemData::Frame(frame)), blockArea(std::move(area))
    {}
    bool HasBlockArea() const { return blockArea.Exists(); }
    bool CanPlace(const QRDecoLayoutItemData& stamp) const { return !HasBlockArea() || blockArea.CanPlace(stamp); }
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
