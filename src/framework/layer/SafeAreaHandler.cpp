/*
 * Turns the device's safe area into fractions of the screen, which bound a rectangle's anchors,
 * and into insets in canvas units, which push its edges back out. Both are worked out once in the
 * constructor, so a change of screen or safe area needs a new handler. Clamping a rectangle twice
 * changes nothing more.
 */
#include "framework/layer/SafeAreaHandler.h"

#include "engine/ui/RectTransform.h"

namespace Trellis {

namespace {

constexpr float EmptyTolerance = 0.00001f;

float GetSafeScale(float scale)
{
    return scale == 0 ? 1 : scale;
}

} // namespace

SafeAreaHandler::SafeAreaHandler(Vec2 canvasSize, Vec2 screenSize, const Rect& safeArea)
    : anchorMin(safeArea.Min() / screenSize), anchorMax(safeArea.Max() / screenSize)
{
    // The larger ratio serves both axes: a canvas of 1000x2000 on a screen of 500x1250 gives 2 and
    // 1.6, so 30 pixels become 60 units.
    const float unitsPerPixel = std::max(canvasSize.x / screenSize.x, canvasSize.y / screenSize.y);
    const Vec2 lower = safeArea.Min() * unitsPerPixel;
    const Vec2 upper = (screenSize - safeArea.Max()) * unitsPerPixel;
    insets = {.top = upper.y, .bottom = lower.y, .rigth = upper.x, .left = lower.x};
}

void SafeAreaHandler::Reduction(RectTransform& rectangle) const
{
    // An empty area makes both corners zero, and clamping to that would collapse the rectangle's
    // anchors into one corner.
    if (glm::length(anchorMin) < EmptyTolerance && glm::length(anchorMax) < EmptyTolerance)
        return;
    rectangle.SetAnchors(glm::clamp(rectangle.AnchorMin(), anchorMin, anchorMax),
                         glm::clamp(rectangle.AnchorMax(), anchorMin, anchorMax));
}

void SafeAreaHandler::Expansion(RectTransform& rectangle, ExpansionDirection direction) const
{
    using enum ExpansionDirection;
    const auto reach = [direction](ExpansionDirection edge, float inset) {
        return direction == All || direction == edge ? inset : 0;
    };
    // Offsets are scaled along with the rectangle, so at scale 0.5 an inset of 60 has to move the
    // edge by 120.
    const Vec3 ownScale = rectangle.GetNode().LocalScale();
    const Vec2 scale(GetSafeScale(ownScale.x), GetSafeScale(ownScale.y));

    // Setting an offset fixes the size, so a rectangle with nowhere to go is left to its layout.
    if (const Vec2 upper(reach(Right, insets.rigth), reach(Top, insets.top)); upper != Vec2(0))
        rectangle.SetOffsetMax(rectangle.OffsetMax() + upper / scale);
    if (const Vec2 lower(reach(Left, insets.left), reach(Bottom, insets.bottom)); lower != Vec2(0))
        rectangle.SetOffsetMin(rectangle.OffsetMin() - lower / scale);
}

} // namespace Trellis
