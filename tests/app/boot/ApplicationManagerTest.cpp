/*
 * Drives the whole game against a sandbox server and checks how it reacts to the device: back
 * presses, focus lost and regained, the saved frame rate and the notices left pending. Tests emit
 * the Application events by hand and move time on with Advance, so the length of an absence is
 * exactly the time advanced between the false and the true focus event. What follows is read from
 * the screen, from the sandbox's record of calls or from the device's pending notifications.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/Configuration.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/notices/IUserNotificationSettingModel.h"
#include "common/common.pb.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/LocalNotifications.h"
#include "engine/scene/Scenes.h"

namespace Verant::Pomlet {

namespace {

class ApplicationManagerTest : public GameJourney {
protected:
    void SignUp() { StartOnTheIsland(); }
    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    // Counts since the sandbox began, so a test that has signed up takes the number first and
    // compares against it.
    int MaintenanceProbes() const { return static_cast<int>(sandbox.Calls("/maintenance").size()); }

    /// The notices that the device holds for later, on one channel.
    static std::vector<LocalNotification> Pending(std::string_view channel)
    {
        std::vector<LocalNotification> found;
        std::ranges::copy_if(LocalNotifications::Get().Pending(), std::back_inserter(found),
                             [&](const LocalNotification& notice) { return notice.group == channel; });
        return found;
    }
};

} // namespace

TEST_F(ApplicationManagerTest, ABurstOfBackPressesCountsOnce)
{
    StartGame();
    WaitFor("signupButton");
    // Three presses 0.12 s apart, all before the dialog is waited for.
    for (int press = 0; press < 3; ++press) {
        Application::OnBack().Emit();
        Advance(0.12);
    }
    WaitForText("アプリを終了しますか？");
    // Half a second more gives a second dialog time to appear before the buttons are counted.
    Advance(0.5);
    EXPECT_EQ(FindAll("yesButton").size(), 1U);

    TapText("いいえ");
    WaitForGone("yesButton");
    // Once the dialog has been declined, a new press must open it again: the burst is swallowed,
    // not later presses.
    Application::OnBack().Emit();
    WaitForText("アプリを終了しますか？");
}

// An absence of 10 s asks the server nothing, one of 20 s asks exactly once, so the limit lies
// between the two.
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
    // Ended before OK is tapped, so the title is reached with the server open again.
    sandbox.EndMaintenance();
    TapText("OK");
    WaitForText("startText", "はじめる");
}

// Coming back after a while, the click that brings the window back, or a key pressed at once, is the player's: the
// check for maintenance that follows holds back touches and keys only once they have been taken.
TEST_F(ApplicationManagerTest, TheClickOrKeyThatBringsTheWindowBackIsTakenBeforeTheMaintenanceCheck)
{
    SignUp();
    const auto awhileAway = [&] {
        Application::OnFocus().Emit(false);
        Advance(20);
    };
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor("GiftboxList/closeButton");
    Advance(1);
    const int probes = MaintenanceProbes();
    awhileAway();
    // No time is advanced between the focus event and the tap, so both reach the game before the
    // check can start.
    Application::OnFocus().Emit(true);
    TapAt(BoundsOf("GiftboxList/closeButton").Center());
    WaitForGone("GiftboxList");
    RunUntil([&] { return MaintenanceProbes() == probes + 1; }, "the check once the click was taken");
    WaitForRest();

    awhileAway();
    Application::OnFocus().Emit(true);
    UiTest::PressBack();
    WaitForText("タイトルに戻りますか？");
}

// The same 20 s absence that brings a check after sign-up brings none here, even with maintenance
// under way.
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
        // The block closes the preferences before the restart, and the new run reads the saved
        // flag.
        const auto password = Configuration::Parse(sandbox.ClientConfiguration()).Password();
        UserPrefs(password).SetValue(LocalSaveKey::LowRefreshRate, true);
    }
    RestartGame();
    WaitFor("signupButton");
    EXPECT_EQ(Time::TargetFrameRate(), 30);
}

TEST_F(ApplicationManagerTest, LeavingShortOfFullDizPowerPromisesANoticeOfItThatComingBackTakesAway)
{
    SignUp();
    auto& model = dynamic_cast<UserModel&>(Scenes::FindAll<ApplicationManager>().front()->Operator()->UserModel());
    model.Operator().UpdateNotificationSetting(PushType::HomPowerFull, true);

    // A new player's Diz Power is full: there is nothing to wait for.
    Application::OnFocus().Emit(false);
    Advance(1);
    EXPECT_TRUE(Pending("game_channelCare").empty());
    Application::OnFocus().Emit(true);
    // Coming back clears only the care channel; the generic one holds its two reminders while the
    // game is in front.
    RunUntil([] { return Pending("game_channelGeneric").size() == 2; }, "the two reminders to come back");

    // Three points short: the next one in 20 s, the last in 140 s.
    const std::int64_t full = TimeUtility::GetCurrentUnixTimestampMillis() + 140'000;
    ::common::HpInfo hp;
    hp.set_hp(7);
    hp.set_max_hp(10);
    hp.set_recovery_time(20'000);
    hp.set_max_recovery_time(140'000);
    model.AccountInternal().UpdateHp(hp, false);
    Application::OnFocus().Emit(false);
    Advance(1);
    const std::vector<LocalNotification> care = Pending("game_channelCare");
    // Stops the test here on a wrong count, because care[0] is read next.
    ASSERT_EQ(care.size(), 1U);
    EXPECT_EQ(care[0].body, "Diz Powerが全回復しました");
    EXPECT_EQ(care[0].deliveryTime, TimeUtility::ServerTimeToUtcDateTime(full).ToLocal());

    Application::OnFocus().Emit(true);
    Advance(1);
    EXPECT_TRUE(Pending("game_channelCare").empty());
    EXPECT_EQ(Pending("game_channelGeneric").size(), 2U) << "the reminders are replaced, not added";
}

} // namespace Verant::Pomlet
