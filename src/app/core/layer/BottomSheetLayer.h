#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// A screen that rises from the bottom over the dimmed game and sinks back when it closes: the base of the screens
/// that build on the bottom sheet frame. A tap on the dimmed game or the back key closes it.
class BottomSheetLayer : public AbstractSubLayer {
protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
};

} // namespace Verant::Pomlet
