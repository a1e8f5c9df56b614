#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The small question that a record asks before it acts for the player: OK or cancel.
class BioRecordPopupLayer : public AbstractSubLayer {
public:
    void Setup(const std::string& text, Callback<> onOkButtonTapped);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> message;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Callback<> onOkButtonTapped;
};

} // namespace Verant::Pomlet
