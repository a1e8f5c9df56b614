#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// A layer that floats over the island while the card's picture is composed: it fades in and out, reaches into the
/// safe area, and leaves the back key to the capture screen.
class QRCaptureControlLayer : public AbstractSubLayer {
protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
    Task<> OnOpen() override;
};

} // namespace Verant::Pomlet
