#include "support/game/ScreenTest.h"

#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "enum/report_enum.pb.h"

namespace Verant::Pomlet {

using AccountReportPopupLayerTest = ScreenTest;

TEST_F(AccountReportPopupLayerTest, ReportsTheChosenReasonOrNoneAndTheTextOnlyForAnotherReason)
{
    const auto popup =
        Open(layers->AddLayerAsync<AccountReportPopupLayer>(LayerType::Middle, SubLayerType::AccountReportPopupLayer));
    std::vector<std::pair<::report_enum::ReasonCode, std::string>> reports;
    popup->Setup(
        {this, [&](::report_enum::ReasonCode reason, const std::string& text) { reports.emplace_back(reason, text); }});
    Advance(0.5);
    const auto ready = [&] { return Find<Q7Button>("okButton")->IsInteractable(); };
    using Reports = std::vector<std::pair<::report_enum::ReasonCode, std::string>>;

    // With nothing chosen the report goes without a reason.
    EXPECT_TRUE(IsShown("reportInputDisableObject"));
    EXPECT_TRUE(ready());
    Screenshot("no-reason");
    Tap("okButton");
    EXPECT_EQ(reports, (Reports{{::report_enum::REPORT_TYPE_NONE, ""}}));
    // Another reason needs a word first, and the button is ready with the first one typed, while the field still has
    // the focus.
    Tap("etcToggle");
    EXPECT_FALSE(IsShown("reportInputDisableObject"));
    EXPECT_FALSE(ready());
    Tap("okButton");
    EXPECT_EQ(reports.size(), 1u);
    Type("reportInput", "へんなにおい");
    EXPECT_TRUE(Find<Q7InputField>("reportInput")->IsFocused());
    EXPECT_TRUE(ready());
    Screenshot("etc");
    Tap("okButton");
    // Another choice drops the text; the popup stays until its caller closes it.
    Tap("fraudToggle");
    EXPECT_TRUE(ready());
    Tap("okButton");
    Tap("okButton");
    EXPECT_EQ(reports, (Reports{{::report_enum::REPORT_TYPE_NONE, ""},
                                {::report_enum::ETC, "へんなにおい"},
                                {::report_enum::FRAUD, ""},
                                {::report_enum::FRAUD, ""}}));
    // Emptying the words under "other" makes the button wait again.
    Tap("etcToggle");
    Type("reportInput", "");
    EXPECT_FALSE(ready());
    EXPECT_TRUE(IsShown("AccountReportPopupLayer"));
    Tap("cancelButton");
    WaitForGone("AccountReportPopupLayer");
}

} // namespace Verant::Pomlet
