#include "support/game/GameJourney.h"

#include "app/core/Configuration.h"
#include "app/core/UserPrefs.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"

namespace Verant::Pomlet {

namespace {

class ApplicationManagerTest : public GameJourney {
protected:
    void SignUp()
    {
        StartGame();
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    int MaintenanceProbes() const { return static_cast<int>(sandbox.Calls("/maintenance").size()); }
};

} // namespace

TEST_F(ApplicationManagerTest, ABurstOfBackPressesCountsOnce)
{
    StartGame();
    WaitFor("signupButton");
    for (int press = 0; press < 3; ++press) {
        Application::OnBack().Emit();
        Advance(0.12);
    }
    WaitForText("アプリを終了しますか？");
    Advance(0.5);
    EXPECT_EQ(FindAll("yesButton").size(), 1U);

    TapText("いいえ");
    WaitForGone("yesButton");
    Application::OnBack().Emit();
    WaitForText("アプリを終了しますか？");
}

TEST_F(ApplicationManagerTest, ComingBackAfterAWhileDuringMaintenanceGoesToTheTitle)
{
    SignUp();
    const int probes = MaintenanceProbes();
    Application::OnFocus().Emit(false);
    Advance(10);
    Application::OnFocus().Emit(true);
    Advance(1);
    EXPECT_EQ(MaintenanceProbes(), probes);

    sandbox.BeginMaintenance();
    Application::OnFocus().Emit(false);
    Advance(20);
    Application::OnFocus().Emit(true);
    WaitForText("現在メンテナンス中です。\nタイトル画面へ戻ります。");
    Screenshot("maintenance");
    EXPECT_EQ(MaintenanceProbes(), probes + 1);
    sandbox.EndMaintenance();
    TapText("OK");
    WaitForText("startText", "はじめる");
}

TEST_F(ApplicationManagerTest, FocusBeforeSignInChangesNothing)
{
    StartGame();
    WaitFor("signupButton");
    sandbox.BeginMaintenance();
    Application::OnFocus().Emit(false);
    Advance(20);
    Application::OnFocus().Emit(true);
    Advance(1);
    EXPECT_EQ(MaintenanceProbes(), 0);
    EXPECT_FALSE(ShowsText("メンテナンス中"));
}

TEST_F(ApplicationManagerTest, TheGameRunsAtSixtyFramesUnlessThePlayerAskedForThirty)
{
    StartGame();
    WaitFor("signupButton");
    EXPECT_EQ(Time::TargetFrameRate(), 60);

    {
        const auto password = Configuration::Parse(sandbox.ClientConfiguration()).Password();
        UserPrefs(password).SetValue(LocalSaveKey::LowRefreshRate, true);
    }
    RestartGame();
    WaitFor("signupButton");
    EXPECT_EQ(Time::TargetFrameRate(), 30);
}

} // namespace Verant::Pomlet
