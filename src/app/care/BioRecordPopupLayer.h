#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The small question that a record asks before it acts for the player: OK or cancel.
class BioRecordPopupLayer : public ScalePopupLayer {
public:
    void Setup(const std::string& text, Callback<> onOkButtonTapped);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> message;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Callback<> onOkButtonTapped;
};

} // namespace Verant::Pomlet
