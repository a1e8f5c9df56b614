#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/core/DateTime.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class CountingTimeText;
class Q7Button;
class Q7Slider;

/// Offers to fill the player's power at once for GP, with the time until it is full by itself. It reports whether
/// the player took the offer as it closes.
class StaminaRecoveryLayer : public BottomSheetLayer {
public:
    void Setup(int hp, int hpMax, int cost, DateTime recoveryTime, Callback<void(bool)> onSelectCallback);
    void UpdateHp(int hp, int hpMax);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> closeButton;
    Ref<CountingTimeText> recoveryCountingTimeText;
    Ref<Q7Slider> staminaSlider;
    Ref<Text> staminaText;
    Ref<Text> messageText;
    Ref<Text> currentValueText;
    Ref<Text> recoveryValueText;
    Ref<Q7Button> recoveryButton;
    Ref<Q7Button> cancelButton;

    Callback<void(bool)> onSelect;
    bool isRecovery = false;
};

} // namespace Verant::Pomlet
