#include "support/game/ScreenTest.h"

#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "enum/report_enum.pb.h"

namespace Verant::Pomlet {

using AccountReportPopupLayerTest = ScreenTest;

TEST_F(AccountReportPopupLayerTest, ReportsTheChosenReasonAndTheTextOnlyForAnotherReason)
{
    const auto popup =
        Open(layers->AddLayerAsync<AccountReportPopupLayer>(LayerType::Middle, SubLayerType::AccountReportPopupLayer));
    std::vector<std::pair<::report_enum::ReasonCode, std::string>> reports;
    popup->Setup(
        {this, [&](::report_enum::ReasonCode reason, const std::string& text) { reports.emplace_back(reason, text); }});
    Advance(0.5);
    const auto ready = [&] { return !Find<Q7Button>("okButton")->LooksDisabled(); };

    // Nothing chosen: the button is grey, and a tap on it says what is missing instead of sending a report that the
    // server refuses.
    EXPECT_TRUE(IsShown("reportInputDisableObject"));
    EXPECT_FALSE(ready());
    Tap("okButton");
    WaitForText("reasonHint", "通報する理由を選んでください");
    Screenshot("no-reason");
    // Another reason needs a word first, and the button lights with the first one typed, while the field still has
    // the focus.
    Tap("etcToggle");
    EXPECT_FALSE(IsShown("reportInputDisableObject"));
    EXPECT_FALSE(ready());
    Tap("okButton");
    WaitForText("reasonHint", "理由を書いてください");
    Type("reportInput", "へんなにおい");
    EXPECT_TRUE(Find<Q7InputField>("reportInput")->IsFocused());
    EXPECT_TRUE(ready());
    EXPECT_FALSE(IsShown("reasonHint"));
    Screenshot("etc");
    Tap("okButton");
    // Another choice drops the text; the popup stays until its caller closes it.
    Tap("fraudToggle");
    EXPECT_TRUE(ready());
    Tap("okButton");
    Tap("okButton");
    EXPECT_EQ(reports,
              (std::vector<std::pair<::report_enum::ReasonCode, std::string>>{
                  {::report_enum::ETC, "へんなにおい"}, {::report_enum::FRAUD, ""}, {::report_enum::FRAUD, ""}}));
    // Emptying the words under "other" greys the button again.
    Tap("etcToggle");
    Type("reportInput", "");
    EXPECT_FALSE(ready());
    EXPECT_TRUE(IsShown("AccountReportPopupLayer"));
    Tap("cancelButton");
    WaitForGone("AccountReportPopupLayer");
}

} // namespace Verant::Pomlet
