#include "support/game/ScreenTest.h"

#include "app/settings/AccountReportPopupLayer.h"
#include "engine/ui/controls/Button.h"
#include "enum/report_enum.pb.h"

namespace Verant::Pomlet {

using AccountReportPopupLayerTest = ScreenTest;

TEST_F(AccountReportPopupLayerTest, ReportsTheChosenReasonAndTheTextOnlyForAnotherReason)
{
    const auto popup =
        Open(layers->AddLayerAsync<AccountReportPopupLayer>(LayerType::Middle, SubLayerType::AccountReportPopupLayer));
    std::vector<std::pair<::report_enum::ReasonCode, std::string>> reports;
    popup->Setup(
        {this, [&](::report_enum::ReasonCode reason, std::string text) { reports.emplace_back(reason, text); }});
    Advance(0.5);
    const auto ok = [&] { return Find<Button>("okButton")->IsInteractable(); };

    // Nothing chosen reports no reason.
    EXPECT_TRUE(IsShown("reportInputDisableObject"));
    Tap("okButton");
    // Another reason needs a word first.
    Tap("etcToggle");
    EXPECT_FALSE(IsShown("reportInputDisableObject"));
    EXPECT_FALSE(ok());
    Type("reportInput", "へんなにおい");
    TapText("あてはまる理由をひとつ選んでください。");
    Screenshot("etc");
    EXPECT_TRUE(ok());
    Tap("okButton");
    // Another choice drops the text; the popup stays until its caller closes it.
    Tap("fraudToggle");
    EXPECT_TRUE(ok());
    Tap("okButton");
    Tap("okButton");
    EXPECT_EQ(reports,
              (std::vector<std::pair<::report_enum::ReasonCode, std::string>>{{::report_enum::REPORT_TYPE_NONE, ""},
                                                                              {::report_enum::ETC, "へんなにおい"},
                                                                              {::report_enum::FRAUD, ""},
                                                                              {::report_enum::FRAUD, ""}}));
    EXPECT_TRUE(IsShown("AccountReportPopupLayer"));
    Tap("cancelButton");
    WaitForGone("AccountReportPopupLayer");
}

} // namespace Verant::Pomlet
