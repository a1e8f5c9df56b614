#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// What the profile card is for, shown on the first visit of the card on this device.
class QRDescriptionPopupLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
