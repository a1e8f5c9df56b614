#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// A small popup that grows in over the dimmed screen and shrinks away when it closes.
class ScalePopupLayer : public AbstractSubLayer {
protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
};

} // namespace Verant::Pomlet
