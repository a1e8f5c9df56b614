/*
 * Detects when a rectangle has moved or been resized since it was last polled, and writes its
 * native place, in whole numbers, as a JSON record.
 */
#include "framework/text/NativeLayout.h"

#include "framework/text/NativeTextRecords.h"
#include "framework/text/NativeTextService.h"

namespace Trellis {

namespace {

constexpr float LeastDistance = 1e-5f;

} // namespace

bool NativeLayout::Poll(RectTransform& rectangle)
{
    const Vec3 position = rectangle.WorldCorners().front();
    const Vec2 size = rectangle.Size();
    // After a move, this poll and the next return true and the third false. Smaller differences
    // leave the old values alone, so a slow drift adds up until it is reported.
    if (glm::distance(position, oldPosition) < LeastDistance && glm::distance(size, oldSize) < LeastDistance)
        return std::exchange(tolerance, false);
    tolerance = true;
    oldPosition = position;
    oldSize = size;
    return true;
}

std::string NativeLayout::GetLayoutJson(int type, int id, int parentId, RectTransform& rectangle, bool fit)
{
    const Rect area = NativeTextService::GetNativeRect(rectangle);
    // The values go by position, with the id before the type, unlike the parameters above.
    return AndroidLayoutParam{id,
                              parentId,
                              type,
                              fit,
                              RoundToInt(area.x),
                              RoundToInt(area.y),
                              RoundToInt(area.width),
                              RoundToInt(area.height)}
        .ToJson();
}

} // namespace Trellis
