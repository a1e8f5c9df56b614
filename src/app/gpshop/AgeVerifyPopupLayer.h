#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/gpshop/ZevozuzShopData.h"

namespace Verant::Pomlet {

class Q7Button;

/// Asks the player's age tier before a purchase; the handler decides what follows.
class AgeVerifyPopupLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// A tier button reports its tier and closes; the close button closes without a report.
    void Setup(Callback<void(AgeTier)> onVerify);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void Verify(AgeTier tier);

    Ref<Q7Button> age1TierButton;
    Ref<Q7Button> age2TierButton;
    Ref<Q7Button> age3TierButton;
    Ref<Q7Button> closeButton;
    Callback<void(AgeTier)> onVerify;
};

} // namespace Verant::Pomlet
