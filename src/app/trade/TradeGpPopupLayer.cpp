/*
 * Drives two popups that put a question and report the answer through callbacks. In both, OnOpen
 * wires the buttons to Select, which reports the choice and then closes the popup. The fee popup
 * reports its close button as a refusal and blocks repeats with a flag. The completion popup keeps
 * a separate close action, which OnClose runs unless a choice was made first.
 */
#include "app/trade/TradeGpPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TradeGpPopupLayer);
REGISTER_COMPONENT(TradeCompConfirmPopupLayer);

namespace {

/// A fee line of the question: the fee, empty when nothing is charged even at the list price.
void ShowFee(Text& amount, Node& noFeeLine, std::int64_t fee, std::int64_t listFee)
{
    // The list price decides on the no-fee line, the actual fee only on the text. List price 0 and
    // fee 0 show the line and no number; list price 100 and fee 0 hide the line and show "0", so
    // that a waived fee can be told from one that never applied.
    noFeeLine.SetActive(listFee < 1);
    amount.SetText(listFee < 1 && fee < 1 ? std::string() : std::to_string(fee));
}

} // namespace

void TradeGpPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, okText, cancelButton, cancelText, closeButton, confirmationText, totalGpCommission,
           noGpCommissionLine, totalVereraCommission, noVereraCommissionLine);
}

Task<> TradeGpPopupLayer::OnOpen()
{
    okButton->SetOnClick(this, [this] { Select(true); });
    cancelButton->SetOnClick(this, [this] { Select(false); });
    closeButton->SetOnClick(this, [this] { Select(false); });
    co_await ScalePopupLayer::OnOpen();
}

void TradeGpPopupLayer::Setup(const std::string& ok, const std::string& cancel, const std::string& confirmation,
                              Callback<void(bool)> select, std::int64_t gpCommission, std::int64_t originalGpCommission,
                              std::int64_t vereraCommission, std::int64_t originalVereraCommission)
{
    okText->SetText(ok);
    cancelText->SetText(cancel);
    onSelect = std::move(select);
    confirmationText->SetText(confirmation);
    ShowFee(*totalGpCommission, *noGpCommissionLine, gpCommission, originalGpCommission);
    ShowFee(*totalVereraCommission, *noVereraCommissionLine, vereraCommission, originalVereraCommission);
}

void TradeGpPopupLayer::Select(bool ok)
{
    // The first tap sets the flag and later ones return here, so quick taps on several buttons
    // give one report.
    if (std::exchange(answered, true))
        return;
    if (onSelect)
        onSelect(ok);
    Close();
}

void TradeCompConfirmPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(yesButton, noButton, closeButton);
}

Task<> TradeCompConfirmPopupLayer::OnOpen()
{
    yesButton->SetOnClick(this, [this] { Select(true); });
    noButton->SetOnClick(this, [this] { Select(false); });
    // Goes to Close and not to Select, so that onClose is still set when OnClose runs.
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

void TradeCompConfirmPopupLayer::Setup(Callback<void(bool)> select, Callback<> close)
{
    onSelect = std::move(select);
    onClose = std::move(close);
}

void TradeCompConfirmPopupLayer::Select(bool yes)
{
    // A choice is no closing: the close action must not run after it.
    onClose = {};
    // The callback is moved out before it is called, so a second tap finds it empty and reports
    // nothing.
    if (const auto select = std::exchange(onSelect, {}))
        select(yes);
    Close();
}

Task<> TradeCompConfirmPopupLayer::OnClose(CloseMode mode)
{
    // Emptied as it is taken, so the action runs once at most, and before the base class's closing
    // is awaited.
    if (const auto close = std::exchange(onClose, {}))
        close();
    co_await ScalePopupLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
