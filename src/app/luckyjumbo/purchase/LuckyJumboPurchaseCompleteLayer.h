#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <cstdint>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// Tells that the tickets are bought, and when the winning numbers come.
class LuckyJumboPurchaseCompleteLayer final : public AbstractSubLayer {
public:
    /// `exchangeStartDate` in the server's milliseconds.
    void Setup(int ticketCount, std::int64_t exchangeStartDate);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> mainText;
    Ref<Text> dateText;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
