#include "app/settings/AccountReportPopupLayer.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "enum/report_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AccountReportPopupLayer);

void AccountReportPopupLayer::AccountReportToggle::Describe(Fields& fields)
{
    FIELDS(reasonCode, toggle);
}

void AccountReportPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, toggleGroup, reportToggles, reportInput, reportInputDisableObject);
    OPTIONAL_FIELDS(lowerLimit);
}

void AccountReportPopupLayer::Setup(Callback<void(::report_enum::ReasonCode, std::string)> onReport)
{
    closeButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this, report = std::move(onReport)] {
        // With no reason chosen the report goes without one. The popup stays open: the caller closes it once the
        // report is sent.
        const ::report_enum::ReasonCode reason = ChosenReason();
        report(reason, reason == ::report_enum::ETC ? reportInput->GetText() : std::string());
    });
    // The button follows every keystroke as well as the end of editing: on a desktop the field keeps its focus until
    // a click elsewhere, and the click on the button itself would land on a button not yet ready.
    reportInput->onValueChanged.Connect(this, [this](const std::string&) { RefreshOkButton(); });
    reportInput->onEndEdit.Clear();
    reportInput->onEndEdit.Connect(this, [this](const std::string&) { RefreshOkButton(); });
    SetSwitchedOn(*okButton, true);
    if (const AccountReportToggle* etc = EtcToggle()) {
        etc->toggle->onValueChanged.Clear();
        etc->toggle->onValueChanged.Connect(this, [this](bool on) { OnEtcChanged(on); });
        OnEtcChanged(etc->toggle->IsOn());
    }
}

::report_enum::ReasonCode AccountReportPopupLayer::ChosenReason() const
{
    for (const Ref<Toggle>& toggle : toggleGroup->Toggles()) {
        if (!toggle->IsOn())
            continue;
        for (const AccountReportToggle& entry : reportToggles) {
            if (entry.toggle.Get() == toggle.Get())
                return static_cast<::report_enum::ReasonCode>(entry.reasonCode);
        }
    }
    return ::report_enum::REPORT_TYPE_NONE;
}

const AccountReportPopupLayer::AccountReportToggle* AccountReportPopupLayer::EtcToggle() const
{
    for (const AccountReportToggle& entry : reportToggles) {
        if (entry.reasonCode == ::report_enum::ETC && entry.toggle)
            return &entry;
    }
    return nullptr;
}

bool AccountReportPopupLayer::HasEnoughText() const
{
    return Utf16Length(reportInput->GetText()) >= lowerLimit;
}

void AccountReportPopupLayer::RefreshOkButton()
{
    // Only "other" asks for words: with it on, the report waits for the first one.
    const AccountReportToggle* etc = EtcToggle();
    SetSwitchedOn(*okButton, !etc || !etc->toggle->IsOn() || HasEnoughText());
}

void AccountReportPopupLayer::OnEtcChanged(bool on)
{
    reportInput->SetInteractable(on);
    reportInputDisableObject->SetActive(!on);
    RefreshOkButton();
}

} // namespace Verant::Pomlet
