#include "support/game/GameJourney.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotScene.h"
#include "app/loginbonus/LoginBonusV2Scene.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/loginbonus/classic/LoginBonusLayer.h"
#include "app/loginbonus/v2/LoginBonusRewardItems.h"
#include "app/loginbonus/v2/LoginBonusV2Layer.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "loginbonus/loginbonus.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "support/RecordingDevice.h"
#include "support/TextInk.h"

#include <algorithm>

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

    /// How many days of the calendar of dates have that part of their cell showing.
    static int DaysShowing(std::string_view part)
    {
        int count = 0;
        for (const Ref<LoginBonusV2AdventRewardItem>& cell : Scenes::FindAll<LoginBonusV2AdventRewardItem>()) {
            const Ref<Node> node = cell->GetNode().FindDescendant(std::string(part));
            count += cell->GetNode().IsActiveInHierarchy() && node && node->IsActiveSelf() ? 1 : 0;
        }
        return count;
    }

    /// A tap on the calendar's empty paper, away from its toggle.
    void TapCalendar() { Tap("cells"); }

    /// The stamp that marks a received day, of the cell at that index.
    bool ReceivedShown(int index) { return IsShown("cell[" + std::to_string(index) + "]/received"); }

    /// Today's stamp, once it has landed, and those of the days received before lie on the days' gifts, clear of the
    /// letters of every day's number and count, which stay readable.
    void ExpectStampsClearOfTheDaysWords()
    {
        std::vector<Ref<Node>> stamps = FindAll("received");
        for (const Ref<Node>& today : FindAll("stamp"))
            stamps.push_back(today);
        ASSERT_FALSE(stamps.empty());
        for (const char* words : {"date", "count"})
            for (const Ref<Node>& label : FindAll(words)) {
                const std::optional<Rect> letters = LetterBounds(*label->Get<Text>());
                if (!letters)
                    continue;
                for (const Ref<Node>& stamp : stamps)
                    EXPECT_FALSE(stamp->Get<RectTransform>()->WorldBounds().Overlaps(*letters))
                        << "a stamp lies on \"" << label->Get<Text>()->GetText() << "\"";
            }
    }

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
    ExpectStampsClearOfTheDaysWords();
    Screenshot("welcome-stamped");

    // A tap goes on to the seasonal calendar, which gave its gift too, before the island stands.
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
    // The everyday calendar's gift is brought by a little creature that walks up, puts it down, and the present flies
    // into the header.
    RunUntil([this] { return IsShown("presentRoot"); }, "the everyday gift to fly into the header");
    Screenshot("everyday-gift-flying-in");
    WaitForHome();
    // The ticker tells of the everyday gift too.
    WaitForText("ログインボーナスが届いています");
    Screenshot("island-with-the-everyday-gift");

    // Every one has been seen today: the island stays.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(IsShown("LoginBonusV2Layer"));
}

// The game closes after the first calendar was shown and before the others were: on the same day the next start
// shows those still unseen, and nothing twice.
TEST_F(LoginBonusJourney, CalendarsNotSeenBeforeTheGameClosedAreShownOnItsNextStartThatDay)
{
    SignUpToTheFirstCalendar();
    RestartGame();
    Tap("startButton");
    WaitForText("はるの島へおでかけしよう！");
    WaitForCalendar("1日目");
    EXPECT_EQ(TextOf("customTitle"), "はるのおでかけボーナス");
    TapCalendar();
    WaitFor<LoginBonusLimitedAsset>();
    WaitForText("3日目");

    RestartGame();
    Tap("startButton");
    WaitForHome();
    WaitForText("ログインボーナスが届いています");
    Advance(1);
    EXPECT_FALSE(IsShown("LoginBonusV2Layer"));

    // Once all of them have been seen, a start on the same day opens the island at once.
    RestartGame();
    Tap("startButton");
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
    ExpectStampsClearOfTheDaysWords();
    Screenshot("welcome-day-2");
    LeaveForTheIsland();
    // The day's 100 dd count in the header at once, as the server counted them when the island opened.
    const auto stored = sandbox.State<stored::Wallet>();
    EXPECT_EQ(WaitFor<PotScene>()->UserModel().Wallet().TotalVerera().Value(), stored.free_dd() + stored.paid_dd());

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

// The day turns while the game is open: the island's next load brings the new day's gifts, and the belongings count
// them as the server does, also those of a calendar that the player asked not to see.
TEST_F(LoginBonusJourney, ADayThatTurnsWhileTheGameIsOpenCountsItsGiftsInTheBelongings)
{
    constexpr const char* SpringsSecondDay = "6000-1-002-FR";
    SignUpToTheFirstCalendar();
    TapCalendar();
    WaitForText("はるの島へおでかけしよう！");
    WaitForCalendar("1日目");
    Tap("toggle");
    TapCalendar();
    WaitFor<LoginBonusLimitedAsset>();
    WaitForText("3日目");
    Tap("hideToggle");
    Advance(0.5);
    TapAt(OnScreen(WaitFor<LoginBonusLimitedAsset>()->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitFor<PotScene>();
    WaitForHome();
    const int before = ServerStock(SpringsSecondDay);

    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(sandbox.Now() + Day));
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForCalendar("2日目");
    EXPECT_EQ(ServerStock(SpringsSecondDay), before + 2);
    LeaveForTheIsland();
    EXPECT_EQ(WaitFor<PotScene>()->UserModel().Own().HavingCount(SpringsSecondDay), before + 2);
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
    // It gives up, and the seasonal one opens in its place; after it and the year's end one, the island stays.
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

TEST_F(LoginBonusJourney, AnAdventCalendarOpensTodaysDoorAndKeepsThePlayerUntilItHasOpened)
{
    // A calendar of dates that began four days ago: today's login opens the fifth door, the four before were missed.
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& calendars = context.EditWorld<::loginbonus::MasterLogboInfoReply>("masters/login-bonuses");
        ::loginbonus::MasterLogboInfo advent;
        advent.set_mst_logbo_id("LOGBO_ADVENT");
        advent.set_sched_type(::loginbonus_enum::Beginner);
        advent.set_start_date(context.Now() - 4 * Day);
        advent.set_end_date(context.Now() + 10 * Day);
        advent.set_is_date_designated(true);
        advent.set_logbo_ui("loginbonus/advent");
        advent.set_logbo_config(R"({"overview_text": "毎日ひとつ、とびらがひらきます"})");
        for (int day = 1; day <= 7; ++day) {
            auto& cell = *advent.add_cell_infos();
            cell.set_cell_no(day);
            cell.set_cell_type(day == 7 ? "S" : "N");
            auto& item = *cell.add_cel_items();
            item.set_cell_item_id(day % 2 == 0 ? "9100-0-002-CU" : Apple);
            item.set_cell_item_count(day % 2 == 0 ? 50 : 2);
        }
        calendars.mutable_mst_logbo()->AddAllocated(new ::loginbonus::MasterLogboInfo(advent));
        std::rotate(calendars.mutable_mst_logbo()->rbegin(), calendars.mutable_mst_logbo()->rbegin() + 1,
                    calendars.mutable_mst_logbo()->rend());
        auto& records = context.EditWorld<::loginbonus::UserLogboInfoListReply>("new-player");
        auto& record = *records.add_user_logbo_info();
        record.set_mst_logbo_id("LOGBO_ADVENT");
        record.set_user_logbo_id("9");
        record.set_sched_type(::loginbonus_enum::Beginner);
        record.set_current_cell_no(1);
    });
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitFor<LoginBonusV2Layer>();
    WaitForText("毎日ひとつ、とびらがひらきます");
    RunUntil([] { return DaysShowing("cover") == 7; }, "the doors"); // today's too, until the stamp lands
    EXPECT_EQ(TextOf("toggleLabel"), "明日以降表示しない");
    EXPECT_EQ(DaysShowing("missed"), 4);
    Advance(0.5);
    // Taken as it stands: the stamp's 1.8 s run from the doors' showing, and a wait for every picture to come would
    // run them down on a busy machine, so that the taps below came after the door had opened.
    UiTest::Screenshot("advent-before");

    // A tap while the door opens keeps the calendar; the stamp lands at 1.8 s and opens it.
    TapCalendar();
    Advance(1.6);
    EXPECT_EQ(DaysShowing("cover"), 6);
    EXPECT_TRUE(IsShown("stamp"));
    TapCalendar();
    Advance(0.3);
    EXPECT_TRUE(IsShown("LoginBonusV2Layer"));
    ExpectStampsClearOfTheDaysWords();
    Screenshot("advent-opened");
    Advance(1.2);
    TapCalendar();
    WaitForText("はじめましてボーナス");
}

TEST_F(LoginBonusJourney, TheBeginnersCalendarMarkedForTheNewerSceneUsesItsOwnBundleThere)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& calendar :
             *context.EditWorld<::loginbonus::MasterLogboInfoReply>("masters/login-bonuses").mutable_mst_logbo())
            if (calendar.mst_logbo_id() == "LOGBO_WELCOME") {
                calendar.set_mst_logbo_id("LBB_BEGINNER");
                calendar.set_logbo_ui("loginbonus/beginner");
            }
        for (auto& record :
             *context.EditWorld<::loginbonus::UserLogboInfoListReply>("new-player").mutable_user_logbo_info())
            if (record.mst_logbo_id() == "LOGBO_WELCOME")
                record.set_mst_logbo_id("LBB_BEGINNER");
    });
    SignUpToTheFirstCalendar();
    EXPECT_EQ(TextOf("cell[0]/count"), "3個");
    EXPECT_TRUE(IsShown("LoginBonusV2Layer"));
}

TEST_F(LoginBonusJourney, ACalendarSpeaksThePlayersLanguageFromItsBundleAndItsServer)
{
    device.info.language = "en";
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForCalendar("Day 1");
    EXPECT_EQ(TextOf("toggleLabel"), "Don't show again");
    EXPECT_EQ(TextOf("attention"), "A special gift waits on day 7!");
    EXPECT_TRUE(ShowsText("Welcome Bonus"));
    Advance(1.5);
    Screenshot("welcome-en");
}

TEST_F(LoginBonusJourney, TheFlowerCalendarOpensTodaysRewardAndLetsItsFlowerBloom)
{
    // One of the calendars drawn for the older scene comes first today.
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& calendars = context.EditWorld<::loginbonus::MasterLogboInfoReply>("masters/login-bonuses");
        ::loginbonus::MasterLogboInfo flowers;
        flowers.set_mst_logbo_id("LBP220701");
        flowers.set_sched_type(::loginbonus_enum::Beginner);
        flowers.set_start_date(context.Now() - Day);
        flowers.set_end_date(context.Now() + 10 * Day);
        flowers.set_logbo_ui("loginbonus/lbp220701");
        for (int day = 1; day <= 7; ++day) {
            auto& cell = *flowers.add_cell_infos();
            cell.set_cell_no(day);
            cell.set_cell_type(day == 7 ? "S" : "N");
            auto& item = *cell.add_cel_items();
            item.set_cell_item_id(day == 7 ? "1001-1-031-F" : Apple);
            item.set_cell_item_count(day == 7 ? 1 : 1000 * day);
        }
        calendars.mutable_mst_logbo()->AddAllocated(new ::loginbonus::MasterLogboInfo(flowers));
        std::rotate(calendars.mutable_mst_logbo()->rbegin(), calendars.mutable_mst_logbo()->rbegin() + 1,
                    calendars.mutable_mst_logbo()->rend());
        auto& record = *context.EditWorld<::loginbonus::UserLogboInfoListReply>("new-player").add_user_logbo_info();
        record.set_mst_logbo_id("LBP220701");
        record.set_user_logbo_id("8");
        record.set_sched_type(::loginbonus_enum::Beginner);
        record.set_current_cell_no(1);
    });
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    const Ref<LoginBonusAsset> calendar = WaitFor<LoginBonusAsset>();
    WaitForText("なつのおはなボーナス");
    EXPECT_TRUE(calendar->IsPlayRewardAnimation());
    // Today's reward waits over its day; the days to come show theirs, with thousands marked.
    WaitForText("×1,000");
    EXPECT_TRUE(ShowsText("×2,000"));
    Advance(0.5);
    Screenshot("flowers-before");
    Advance(2.5);
    EXPECT_FALSE(ShowsText("×1,000"));
    Screenshot("flowers-bloomed");
    TapAt(OnScreen(calendar->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitForText("はじめましてボーナス");
}

} // namespace

} // namespace Verant::Pomlet
