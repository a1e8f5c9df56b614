#include "support/game/GameJourney.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotScene.h"
#include "app/loginbonus/LoginBonusV2Scene.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/loginbonus/classic/LoginBonusLayer.h"
#include "app/loginbonus/v2/LoginBonusRewardItems.h"
#include "app/loginbonus/v2/LoginBonusV2Layer.h"
#include "loginbonus/loginbonus.client.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

class LoginBonusJourney : public GameJourney {
protected:
    LoginBonusJourney() { GreetWithTheSampleLoginBonuses(); }

    /// Waits for the calendar to be built, with its cells.
    void WaitForCalendar(std::string_view firstDay)
    {
        WaitFor<LoginBonusV2Layer>();
        WaitForText(firstDay);
    }

    /// A tap on the calendar's empty paper, away from its toggle.
    void TapCalendar() { Tap("cells"); }

    /// The stamp that marks a received day, of the cell at that index.
    bool ReceivedShown(int index) { return IsShown("cell[" + std::to_string(index) + "]/received"); }

    void SignUpToTheFirstCalendar()
    {
        StartGame();
        Tap("signupButton");
        Tap("agreeButton");
        WaitForCalendar("1日目");
    }

    void LeaveForTheIsland()
    {
        TapCalendar();
        WaitFor<PotScene>();
        WaitForHome();
    }
};

TEST_F(LoginBonusJourney, ANewPlayersFirstDayOpensTheWelcomeCalendarWhoseStampLandsOnTheGiftThatArrived)
{
    const int apples = 0;
    SignUpToTheFirstCalendar();
    // Day 1 is today's, the six others are still to come.
    EXPECT_EQ(TextOf("cell[0]/date"), "1日目");
    EXPECT_EQ(TextOf("cell[0]/count"), "3個");
    EXPECT_EQ(TextOf("cell[5]/count"), "2個入り");
    EXPECT_EQ(TextOf("cell[6]/date"), "7日目");
    EXPECT_FALSE(ReceivedShown(0));
    EXPECT_EQ(TextOf("toggleLabel"), "次から表示しない");
    EXPECT_EQ(TextOf("attention"), "7日目にはとくべつなプレゼント！");
    EXPECT_GE(ServerStock(Apple), apples + 3);
    Advance(0.5);
    Screenshot("welcome-before-stamp");

    // The stamp lands after a second.
    Advance(1.2);
    EXPECT_TRUE(IsShown("stamp"));
    Advance(1);
    Screenshot("welcome-stamped");

    // A tap goes home, where the seasonal calendar, which gave its gift too, opens next.
    TapCalendar();
    WaitForText("はるの島へおでかけしよう！");
    WaitForCalendar("1日目");
    EXPECT_EQ(TextOf("customTitle"), "はるのおでかけボーナス");
    Tap("toggle");
    EXPECT_EQ(WaitFor<LoginBonusV2Scene>()->LocalData().GetValue<std::string>(LocalSaveKey::HideLoginBonusIds),
              ",LOGBO_SPRING");
    Advance(1.5);
    Screenshot("spring-hidden");

    // The year's end calendar is of the older kind, in a scene of its own: a tap on its box lists what it holds.
    TapCalendar();
    const Ref<LoginBonusLimitedAsset> yearEnd = WaitFor<LoginBonusLimitedAsset>();
    WaitForText("3日目");
    EXPECT_EQ(TextOf("attentionLabel"), "箱のマスをタップすると中身が見られます");
    Advance(1.5);
    Screenshot("year-end-stamped");
    TapAt(OnScreen(FindAll("days/cell")[2]->WorldPosition()));
    WaitFor<LoginBonusGroupListLayer>();
    WaitForText("title", "3日目");
    EXPECT_EQ(FindAll("itemTemplate").size(), 3u);
    Advance(0.5);
    Screenshot("year-end-box");
    Tap("closeButton");
    WaitForGone("LoginBonusGroupListLayer");
    Advance(0.5);
    TapAt(OnScreen(yearEnd->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitFor<PotScene>();
    WaitForHome();

    // Both have been seen today: the island stays.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(IsShown("LoginBonusV2Layer"));
}

TEST_F(LoginBonusJourney, TheNextDayMovesTheCalendarOnAndTheHistoryShowsItWithoutAStamp)
{
    SignUpToTheFirstCalendar();
    TapCalendar();
    WaitForText("はるの島へおでかけしよう！");
    WaitForCalendar("1日目");
    Tap("toggle"); // the seasonal one goes on giving, unseen
    TapCalendar();
    WaitFor<LoginBonusLimitedAsset>();
    WaitForText("3日目");
    Tap("hideToggle"); // and so does the year's end one
    Advance(0.5);
    TapAt(OnScreen(WaitFor<LoginBonusLimitedAsset>()->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitFor<PotScene>();
    WaitForHome();

    SetDate(DateTime::FromUnixMilliseconds(sandbox.Now() + Day));
    RestartGame();
    Tap("startButton");
    WaitForCalendar("2日目");
    EXPECT_TRUE(ReceivedShown(0));
    EXPECT_FALSE(ReceivedShown(1));
    Advance(1.5);
    Screenshot("welcome-day-2");
    LeaveForTheIsland();

    // From the settings' list the calendar opens as it stands: today's day is received, nothing lands.
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(1);
    Tap("loginEntry");
    WaitForText("はじめましてボーナス");
    Tap("itemTemplate[0]/showButton");
    WaitForCalendar("2日目");
    EXPECT_TRUE(ReceivedShown(0));
    EXPECT_TRUE(ReceivedShown(1));
    Advance(1.5);
    EXPECT_FALSE(IsShown("stamp"));
    Screenshot("welcome-history");
    LeaveForTheIsland();
}

TEST_F(LoginBonusJourney, ACalendarThatCannotBeShownGoesHomeAndIsNotOfferedAgainThatDay)
{
    // The welcome calendar's bundle holds something other than a calendar.
    sandbox.Edit([](Sandbox::Context& context) {
        auto& calendars = context.EditWorld<::loginbonus::MasterLogboInfoReply>("masters/login-bonuses");
        for (auto& calendar : *calendars.mutable_mst_logbo())
            if (calendar.mst_logbo_id() == "LOGBO_WELCOME")
                calendar.set_logbo_ui("system/photo/externalsharetag");
    });
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    // It gives up, and the seasonal one opens next; after it and the year's end one, the island stays.
    WaitForCalendar("1日目");
    EXPECT_EQ(TextOf("customTitle"), "はるのおでかけボーナス");
    Screenshot("after-give-up");
    TapCalendar();
    WaitFor<LoginBonusLimitedAsset>();
    WaitForText("3日目");
    Advance(0.5);
    TapAt(OnScreen(WaitFor<LoginBonusLimitedAsset>()->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitFor<PotScene>();
    WaitForHome();
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(IsShown("LoginBonusV2Layer"));
}

} // namespace

} // namespace Verant::Pomlet
