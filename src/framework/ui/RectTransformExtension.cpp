/*
 * Sets anchors, pivot and size delta so that a rectangle keeps to a point, an edge, a middle line
 * or the whole of its parent. The named stretches all end in SetStretch and differ only in the
 * values they pass. Anchors run from (0, 0) at the bottom left to (1, 1) at the top right.
 */
#include "framework/ui/RectTransformExtension.h"

namespace Trellis::RectTransformExtension {

Vec2 AnchorValue(TextAlign alignment)
{
    const Vec2 fromTopLeft = AnchorOf(alignment);
    // The engine's point counts y from the top: its (0, 0) for the top left becomes (0, 1).
    return {fromTopLeft.x, 1 - fromTopLeft.y};
}

void SetAlignment(RectTransform& rectangle, TextAlign alignment)
{
    const Vec2 point = AnchorValue(alignment);
    rectangle.SetAnchors(point, point);
    rectangle.SetPivot(point);
    rectangle.SetAnchoredPosition({0, 0});
}

void SetStretch(RectTransform& rectangle, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size)
{
    rectangle.SetPivot(pivot);
    rectangle.SetAnchors(anchorMin, anchorMax);
    // The size delta adds to the span between the anchors: in a parent 400 wide, a top stretch of
    // height 80 is 400 by 80.
    rectangle.SetSizeDelta(size);
}

void Stretch(RectTransform& rectangle)
{
    SetStretch(rectangle, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

void TopStretch(RectTransform& rectangle, float height)
{
    TopStretch(rectangle, {0.5f, 1}, height);
}

void TopStretch(RectTransform& rectangle, Vec2 pivot, float height)
{
    // With no offset, a pivot y of 1 hangs the rectangle below the parent's top edge, and 0.5
    // centres it on that edge.
    SetStretch(rectangle, {0, 1}, {1, 1}, pivot, {0, height});
}

void MiddleStretch(RectTransform& rectangle, float height)
{
    SetStretch(rectangle, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, height});
}

void BottomStretch(RectTransform& rectangle, float height)
{
    SetStretch(rectangle, {0, 0}, {1, 0}, {0.5f, 0}, {0, height});
}

void LeftStretch(RectTransform& rectangle, float width)
{
    SetStretch(rectangle, {0, 0}, {0, 1}, {0, 0.5f}, {width, 0});
}

void CenterStretch(RectTransform& rectangle, float width)
{
    SetStretch(rectangle, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {width, 0});
}

void RightStretch(RectTransform& rectangle, float width)
{
    SetStretch(rectangle, {1, 0}, {1, 1}, {1, 0.5f}, {width, 0});
}

} // namespace Trellis::RectTransformExtension
