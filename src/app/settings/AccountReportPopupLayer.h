#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace report_enum {
enum ReasonCode : int;
}
namespace Engine {
class ToggleGroup;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7InputField;
class Q7Toggle;

/// Why another player's words or account are reported: one reason of a fixed list, and a few words for "other". It
/// sends nothing itself: its caller confirms, reports and closes it.
///
///     popup->Setup({this, [this](report_enum::ReasonCode reason, std::string text) { Confirm(reason, text); }});
class AccountReportPopupLayer : public AbstractSubLayer {
public:
    /// One reason and the toggle that stands for it; `reasonCode` is a value of the report reasons.
    struct AccountReportToggle {
        int reasonCode = 0;
        Ref<Q7Toggle> toggle;
        void Describe(Fields& fields);
    };

    /// `onReport` hears the chosen reason, none when no toggle is on, and the free text for "other" only.
    void Setup(Callback<void(::report_enum::ReasonCode, std::string)> onReport);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }

private:
    ::report_enum::ReasonCode ChosenReason() const;
    const AccountReportToggle* EtcToggle() const;
    bool HasEnoughText() const;
    void RefreshOkButton();
    void OnEtcChanged(bool on);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<ToggleGroup> toggleGroup;
    std::vector<AccountReportToggle> reportToggles;
    Ref<Q7InputField> reportInput;
    Ref<Node> reportInputDisableObject;
    /// The shortest free text for "other", in UTF-16 units as the field counts.
    int lowerLimit = 1;
};

} // namespace Verant::Pomlet
