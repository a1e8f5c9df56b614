/*
 * Shows the current and the refilled power with a running countdown, and asks whether to pay for
 * the refill. The buttons only note the choice and call Close; the report itself comes from
 * OnClose.
 */
#include "app/ui/popup/StaminaRecoveryLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/CountingTimeText.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(StaminaRecoveryLayer);

void StaminaRecoveryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, recoveryCountingTimeText, staminaSlider, staminaText, messageText, currentValueText,
           recoveryValueText, recoveryButton, cancelButton);
}

void StaminaRecoveryLayer::Setup(int hp, int hpMax, int cost, DateTime recoveryTime,
                                 Callback<void(bool)> onSelectCallback)
{
    onSelect = std::move(onSelectCallback);
    recoveryCountingTimeText->StopCount();
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // Whole seconds left, cut towards zero: 90,500 ms gives 90, and a time already 2,000 ms past
    // gives -2.
    const auto seconds = static_cast<int>((recoveryTime.UnixMilliseconds() - now) / 1000);
    recoveryCountingTimeText->SetValue(seconds, true);
    recoveryCountingTimeText->StartCount();
    UpdateHp(hp, hpMax);
    messageText->SetText(Localize("{0}GPを消費して\nHom Powerを全回復しますか？", cost));
}

void StaminaRecoveryLayer::UpdateHp(int hp, int hpMax)
{
    staminaSlider->SetRange(0, static_cast<float>(hpMax));
    staminaSlider->SetValue(static_cast<float>(hp));
    staminaText->SetText(Format("{0}/{1}", hp, hpMax));
    currentValueText->SetText(std::to_string(hp));
    // A refill adds a whole maximum to what is left: 30 of 100 shows 130, which is above the
    // slider's range.
    recoveryValueText->SetText(std::to_string(hp + hpMax));
}

Task<> StaminaRecoveryLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    recoveryButton->OnClick(this, [this] {
        isRecovery = true;
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> StaminaRecoveryLayer::OnClose(CloseMode mode)
{
    // The report goes out before the base class's closing is awaited, unlike a report made after
    // it, so isRecovery has to be set before Close is called.
    std::exchange(onSelect, {})(isRecovery);
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
