#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The last question before a request or an answer goes: the fee in GP and in verera. Its buttons report once; the
/// back key closes it without a report.
class TradeGpPopupLayer final : public ScalePopupLayer {
public:
    void Setup(const std::string& okText, const std::string& cancelText, const std::string& confirmationText,
               Callback<void(bool)> onSelect, std::int64_t gpCommission, std::int64_t originalGpCommission,
               std::int64_t vereraCommission, std::int64_t originalVereraCommission);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void Select(bool ok);

    Ref<Q7Button> okButton;
    Ref<Text> okText;
    Ref<Q7Button> cancelButton;
    Ref<Text> cancelText;
    Ref<Q7Button> closeButton;
    Ref<Text> confirmationText;
    Ref<Text> totalGpCommission;
    Ref<Node> noGpCommissionLine;
    Ref<Text> totalVereraCommission;
    Ref<Node> noVereraCommissionLine;
    Callback<void(bool)> onSelect;
    bool answered = false;
};

/// Tells that a trade went through, and asks whether to look at the gifts now or to thank the partner first.
class TradeCompConfirmPopupLayer final : public ScalePopupLayer {
public:
    /// Yes and no report through `onSelect`; the close button, the back key and the curtain through `onClose`.
    void Setup(Callback<void(bool)> onSelect, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void Select(bool yes);

    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Ref<Q7Button> closeButton;
    Callback<void(bool)> onSelect;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
