#pragma once

#include "app/Prelude.h"
#include "engine/ui/input/TouchLayer.h"

namespace Verant::Pomlet {

/// The touch layer of the game's gestures. A press that began on a thing of the world keeps to the layer's camera; one
/// that began on a picture of a screen is measured on that screen's canvas, so a drag there follows the finger in the
/// screen's own units.
class Q7StandardLayer : public StandardLayer {
public:
    PointerProjection ProjectionOf(const PointerEvent& event) const override;
};

} // namespace Verant::Pomlet
