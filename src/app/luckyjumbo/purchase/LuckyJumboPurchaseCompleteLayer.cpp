/*
 * Fills the popup shown after a successful purchase: the ticket count goes into one text, and the
 * announcement time, turned from server time into local time, into the other.
 * LuckyJumboPurchaseController calls Setup once AddLayerAsync has given it the layer, and the OK
 * button closes it.
 */
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseCompleteLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPurchaseCompleteLayer);

void LuckyJumboPurchaseCompleteLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(mainText, dateText, okButton);
}

Task<> LuckyJumboPurchaseCompleteLayer::OnOpen()
{
    // Set before the base's OnOpen is awaited, so the handler is in place whatever that task waits
    // for.
    okButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void LuckyJumboPurchaseCompleteLayer::Setup(int ticketCount, std::int64_t exchangeStartDate)
{
    mainText->SetText(Localize("くじ{0}枚を購入しました<br>景品交換をお忘れなく！", FormatGrouped(ticketCount)));
    dateText->SetText(
        Localize("【当選発表日時】<br>{0}", TimeUtility::ToPomletDateTimeStringOneDigitIfPossible(
                                                TimeUtility::ServerTimeToUtcDateTime(exchangeStartDate).ToLocal())));
}

} // namespace Verant::Pomlet
