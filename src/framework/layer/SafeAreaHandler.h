#pragma once

#include "engine/core/Math.h"
#include "framework/Prelude.h"
#include "framework/layer/SafeAreaSize.h"

namespace Engine {
class RectTransform;
}

namespace Trellis {

/// Keeps rectangles inside the part of the screen that nothing covers, and lets others reach back out of it.
class SafeAreaHandler {
public:
    /// The canvas's reference size, and the screen and its safe area in pixels.
    SafeAreaHandler(Vec2 canvasSize, Vec2 screenSize, const Rect& safeArea);

    const SafeAreaSize& GetSafeAreaSize() const { return insets; }
    /// Clamps its anchors into the safe area, unless the device reported an empty one.
    void Reduction(RectTransform& rectangle) const;
    /// Moves its edges outwards by the insets, each time it is called.
    void Expansion(RectTransform& rectangle, ExpansionDirection direction) const;

private:
    Vec2 anchorMin;
    Vec2 anchorMax;
    SafeAreaSize insets;
};

} // namespace Trellis
