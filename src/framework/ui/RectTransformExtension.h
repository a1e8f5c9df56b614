#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/RectTransform.h"
#include "framework/Prelude.h"

/// One-call presets for the anchors of rectangles that code builds. No stretch changes the anchored position.
namespace Trellis::RectTransformExtension {

/// The point of a rectangle that an alignment names: (0, 1) for the top left.
Vec2 AnchorValue(TextAlign alignment);
/// Puts the anchors and the pivot at the alignment's point, with no offset. The size delta is left alone.
void SetAlignment(RectTransform& rectangle, TextAlign alignment);

void SetStretch(RectTransform& rectangle, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size);
/// Fills the parent.
void Stretch(RectTransform& rectangle);
void TopStretch(RectTransform& rectangle, float height);
void TopStretch(RectTransform& rectangle, Vec2 pivot, float height);
void MiddleStretch(RectTransform& rectangle, float height);
void BottomStretch(RectTransform& rectangle, float height);
void LeftStretch(RectTransform& rectangle, float width);
void CenterStretch(RectTransform& rectangle, float width);
void RightStretch(RectTransform& rectangle, float width);

} // namespace Trellis::RectTransformExtension
