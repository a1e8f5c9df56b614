/*
 * Asks for an age tier and hands the answer to the callback from Setup. The three tier buttons
 * share Verify, which empties the callback before calling it and then closes; the close button
 * leaves it uncalled.
 */
#include "app/gpshop/AgeVerifyPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AgeVerifyPopupLayer);

void AgeVerifyPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(age1TierButton, age2TierButton, age3TierButton, closeButton);
}

void AgeVerifyPopupLayer::Setup(Callback<void(AgeTier)> verify)
{
    onVerify = std::move(verify);
}

// Without a callback, because none was given or it was already used, a tier button only closes the
// popup.
void AgeVerifyPopupLayer::Verify(AgeTier tier)
{
    // Once: a second tap while it closes does not buy twice.
    if (const Callback<void(AgeTier)> verify = std::exchange(onVerify, {}))
        verify(tier);
    Close();
}

Task<> AgeVerifyPopupLayer::OnOpen()
{
    age1TierButton->SetOnClick(this, [this] { Verify(AgeTier::Under15); });
    age2TierButton->SetOnClick(this, [this] { Verify(AgeTier::From16To19); });
    age3TierButton->SetOnClick(this, [this] { Verify(AgeTier::Over20); });
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
