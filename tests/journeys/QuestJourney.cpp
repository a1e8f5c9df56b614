#include "support/game/ParkGameJourney.h"

#include "app/care/CareHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/home/PotScene.h"
#include "app/park/ParkScene.h"
#include "app/quest/BeginnerQuestList.h"
#include "app/quest/QuestListLayer.h"
#include "app/quest/QuestPopups.h"
#include "app/quest/QuestQuestionnaireLayer.h"
#include "app/quest/QuestToastLayer.h"
#include "care/care.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quest/quest.client.h"
#include "quest/quest_survey.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/quest.pb.h"
#include "support/game/IslandTouch.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";

class QuestJourney : public ParkGameJourney {
protected:
    /// Feeds the player's own creature from its record, as a player does.
    void FeedFromTheRecord()
    {
        Ref<IslandPomlet> own;
        for (const Ref<IslandPomlet>& pomlet : Pomlets())
            if (pomlet->Self() && !own)
                own = pomlet;
        ASSERT_TRUE(own);
        WaitForIslandTaps();
        const auto point = ClearTouchPoint(*own, [&] { Step(); });
        ASSERT_TRUE(point) << "no place near its own where the creature stands in the clear";
        TapAt(*point);
        WaitForText("ポムレットのきろく");
        Tap("feedButton");
        WaitForText("あげる");
        Advance(0.5);
        const int feeds = sandbox.CallCount(::care::Care::Feed);
        Tap("foodItem[0]/feedButton");
        RunUntil([&] { return sandbox.CallCount(::care::Care::Feed) == feeds + 1; }, "the feed");
    }

    ::quest_enum::QuestStatus ServerStatus(const std::string& questId)
    {
        const auto book = sandbox.State<stored::QuestBook>();
        const auto found = std::ranges::find(book.quests(), questId, &stored::QuestCount::quest_id);
        return found == book.quests().end() ? ::quest_enum::PROGRESS : found->status();
    }

    /// The quest row that shows the title.
    Ref<QuestListLayoutItem> RowOf(std::string_view title)
    {
        for (const Ref<Node>& button : FindAll("completeButton")) {
            const Ref<QuestListLayoutItem> row = button->GetInParents<QuestListLayoutItem>();
            if (row && std::ranges::any_of(row->GetNode().GetAllInChildren<Text>(),
                                           [title](const Ref<Text>& text) { return text->GetText() == title; }))
                return row;
        }
        ADD_FAILURE() << "No quest row shows " << title;
        return nullptr;
    }

    /// New players start at the level from which the quests count; the sample world's start below it.
    void StartAtTheQuestsLevel()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(3);
        });
    }
};

} // namespace

TEST_F(QuestJourney, FeedingMovesTheQuestsWithToastsAndTheirRewardsArePaidFromTheQuestScreen)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(2);
    FeedFromTheRecord();

    // The server counted the meal and said so in the reply's headers: the quest's toast fills from 0 to 1 of 3.
    WaitFor<QuestToastLayer>();
    WaitForText("ポムレットのおせわ");
    EXPECT_TRUE(ShowsText("0/3"));
    Screenshot("care-toast-before");
    WaitForText("1/3");
    Screenshot("care-toast");
    // The beginner task comes after the quests, full at once.
    WaitForText("ごはんをあげよう");
    WaitForText("1/1");
    Screenshot("beginner-toast");
    PressBack();
    Advance(1);
    PressBack();
    Advance(3);

    // Two more cares, two showers for the creature now nearly full, clear the daily quest.
    const auto scene = WaitFor<PotScene>();
    const auto care = Make<CareHandler>(scene->AppHandlers());
    for (int shower = 0; shower < 2; ++shower) {
        ASSERT_TRUE(Await(care->CareShower(MainPomletUid(), CareTarget::Self)));
        Advance(1); // A second shower at once would be taken for the first one's repeat.
    }
    EXPECT_EQ(ServerStatus("daily-care"), ::quest_enum::CLEAR);
    Advance(3);
    Tap("questButton");
    WaitForText("ポムレットのおせわ");
    WaitForText("3/3");
    Advance(1);
    // The season's limited-time missions are announced once, as the screen opens.
    EXPECT_TRUE(ShowsText("ラボワークあり"));
    // A currency's coin says which it is only beside its name.
    EXPECT_TRUE(ShowsText("GP×50"));
    Screenshot("daily");

    const int apples = ServerStock(Apple);
    Tap("completeButton");
    WaitForText("×1");
    Advance(0.5);
    Screenshot("reward");
    Tap("okButton");
    WaitForText("うけとりずみ");
    EXPECT_EQ(ServerStock(Apple), apples + 1);
    EXPECT_EQ(ServerStatus("daily-care"), ::quest_enum::REWARDED);
    EXPECT_EQ(sandbox.CallCount(::quest::Quest::Achievement), 1);
    Screenshot("taken");

    // The beginner course: the meal's task is claimed on its row.
    Tap("beginnerTab");
    WaitForText("STEP1 スペシャルラボワーク");
    Advance(1);
    Screenshot("beginner");
    const int strawberries = ServerStock("8000-1-002-FO");
    Tap("beginnerItem[0]/rewardButton");
    WaitForText("×2");
    Tap("okButton");
    Advance(1);
    EXPECT_EQ(ServerStock("8000-1-002-FO"), strawberries + 2);
    Screenshot("beginner-taken");

    // The missions: the limited-time group opens above them, and the quiz takes only its right answer.
    Tap("missionTab");
    WaitForText("期間限定ラボワーク");
    Tap("accordionButton");
    Advance(1);
    WaitForText("季節の水やり");
    Screenshot("missions");
    Tap("accordionButton");
    Advance(1);
    Drag("scrollViewRect", Vec2(0, 900));
    Advance(1);
    Tap(*FindBeside("completeButton", "ポムレットクイズ"));
    WaitForText("ポムレットがいちばん好きなくだものは？");
    Advance(0.5);
    Screenshot("quiz");
    TapText("バナナ");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::quest::QuestSurvey::RespondToSurvey), 0);
    TapText("りんご");
    WaitForText("せいかい！ポムレットはりんごが大好き。");
    Advance(0.5);
    Screenshot("quiz-answer");
    Tap("okButton");
    WaitForText("×1");
    Tap("okButton");
    Advance(1);
    EXPECT_EQ(ServerStatus("mission-survey"), ::quest_enum::REWARDED);

    PressBack();
    Advance(1);
    EXPECT_FALSE(IsShown("QuestListLayer"));
}

// The laboratory may answer with a picture of any size: it shows whole in its frame, keeping its shape, and closing it
// claims the quest as the answer in words does.
TEST_F(QuestJourney, AQuizAnsweredWithAPictureShowsItWholeAndClaimsTheQuest)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(3);
    Tap("questButton");
    WaitForText("ポムレットのおせわ");
    Tap("missionTab");
    WaitForText("期間限定ラボワーク");
    Advance(1);
    for (int drag = 0; drag < 2; ++drag) {
        Drag("scrollViewRect", Vec2(0, 900));
        Advance(1);
    }
    Tap(*FindBeside("completeButton", "おひるねクイズ"));
    WaitForText("ポムレットがおひるねするのがすきな場所は？");
    Advance(0.5);
    TapText("ひなたの草の上");
    WaitForText("せいかい！ひなたでりんごのゆめを見ています。");
    const auto picture = WaitFor<QuestCorrectPopupLayer>()->GetNode().FindDescendant("correctImage")->Get<RawImage>();
    RunUntil([&] { return static_cast<bool>(picture->GetTexture()); }, "the answer's picture");
    Advance(0.5);
    Screenshot("quiz-picture");
    // 720 by 480 pixels, in a frame lower than that.
    const Rect frame = picture->GetNode().ParentPointer()->Get<RectTransform>()->ScreenBounds();
    const Rect shown = picture->Rectangle().ScreenBounds();
    EXPECT_EQ(shown.Intersection(frame), shown) << "the picture stands out of its frame";
    EXPECT_FALSE(picture->GetNode().ParentPointer()->FindDescendant("placeholder")->IsActiveInHierarchy());

    const int rewards = ServerStock("8000-1-003-FO");
    Tap("okButton");
    WaitForText("×2");
    Tap("okButton");
    Advance(1);
    EXPECT_EQ(ServerStatus("mission-survey-nap"), ::quest_enum::REWARDED);
    EXPECT_EQ(ServerStock("8000-1-003-FO"), rewards + 2);
}

TEST_F(QuestJourney, TheLastRewardOfAStepMovesTheCourseOnToTheNextStepAtOnce)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    // The first step's two tasks are paid; its special one waits for its reward.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& book = player.State<stored::QuestBook>();
        for (const auto& [task, status, progress] : {std::tuple{"beginner-1-feed", ::quest_enum::REWARDED, 1},
                                                     {"beginner-1-dressup", ::quest_enum::REWARDED, 1},
                                                     {"beginner-1-care", ::quest_enum::CLEAR, 3}}) {
            auto& count = *book.add_tasks();
            count.set_quest_id("beginner-1");
            count.set_task_id(task);
            count.set_status(status);
            count.set_progress(progress);
            count.set_announced(true);
        }
    });
    Tap("questButton");
    Tap("beginnerTab");
    WaitForText("STEP1 スペシャルラボワーク");
    const auto course = WaitFor<BeginnerQuestList>();
    // The first opening on a step points the balloon at it; the step's tasks wait for no earlier step.
    WaitFor("beginnerQuestList/balloon");
    EXPECT_EQ(course->ShownStep(), 0);
    EXPECT_FALSE(IsShown("stepTemplate/badge")) << "the current step is no step passed with rewards left";

    Tap("beginnerSpecialItem/rewardButton");
    // The task's reward, then the step's bonus.
    WaitFor<QuestRewardGetLayer>();
    Advance(0.5);
    Tap("okButton");
    WaitForText("ちいさなリボン");
    Advance(0.5);
    Tap("okButton");
    RunUntil([&] { return !IsShown("QuestRewardGetLayer"); }, "the reward popups close");
    // The panel does not wait for the next opening to say where the course is now.
    RunUntil([&] { return WaitFor<BeginnerQuestList>()->ShownStep() == 1; }, "the panel on the second step");
    WaitFor("beginnerQuestList/balloon");
    EXPECT_FALSE(IsShown("allClearObject"));
    Advance(1);
    Screenshot("next-step");
}

// The balloon that points at the current step stands in the gap beside it, covering the picture of no step.
TEST_F(QuestJourney, TheBalloonBesideTheCurrentStepCoversNoStepsPicture)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Tap("questButton");
    Tap("beginnerTab");
    WaitFor("beginnerQuestList/balloon");
    Advance(1);
    Screenshot("balloon");
    const Rect balloon = BoundsOf("beginnerQuestList/balloon");
    const std::vector<Ref<Node>> pictures = FindAll("stepTemplate/itemThumbnail");
    ASSERT_GE(pictures.size(), 2U);
    for (const Ref<Node>& picture : pictures)
        EXPECT_FALSE(balloon.Overlaps(picture->Get<RectTransform>()->ScreenBounds()))
            << "the balloon covers a step's picture";
    const Rect current = pictures[0]->Get<RectTransform>()->ScreenBounds();
    const Rect next = pictures[1]->Get<RectTransform>()->ScreenBounds();
    EXPECT_GT(balloon.Center().x, current.Max().x) << "the balloon stands right of the first step";
    EXPECT_LT(balloon.Center().x, next.Min().x) << "the balloon stands before the next step";
}

TEST_F(QuestJourney, AWalkInTheParkClearsTheDailyParkQuestWhichPaysOnTheQuestScreen)
{
    StartAtTheQuestsLevel();
    EnterThePark();
    EXPECT_EQ(ServerStatus("daily-park"), ::quest_enum::CLEAR);
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    // The walk is told on the way home: the park's quest fills as the island opens.
    WaitFor<QuestToastLayer>();
    WaitForText("公園にいこう");
    WaitForText("1/1");
    Screenshot("park-toast");
    Advance(3);

    Tap("questButton");
    WaitForText("公園にいこう");
    Advance(1);
    Screenshot("park-quest");
    EXPECT_FALSE(IsShown("openLevelNotice")) << "the quests count at this level";
    const int strawberries = ServerStock("8000-1-002-FO");
    const Ref<QuestListLayoutItem> park = RowOf("公園にいこう");
    ASSERT_TRUE(park);
    Tap(*park->GetNode().FindDescendant("completeButton"));
    WaitFor("okButton");
    Advance(0.5);
    Screenshot("park-reward");
    Tap("okButton");
    WaitForText("うけとりずみ");
    EXPECT_EQ(ServerStock("8000-1-002-FO"), strawberries + 1);
    EXPECT_EQ(ServerStatus("daily-park"), ::quest_enum::REWARDED);

    // The paid quest counts for the day's all-clear, whose row counts down to the turn of the day. The paid row shows
    // so at once, and the all-clear counts it once the list fetched again after the reward has come, in the machine's
    // time.
    const Ref<QuestListLayoutItem> allClear = RowOf("デイリーをぜんぶクリア");
    ASSERT_TRUE(allClear);
    const auto shows = [&](const std::function<bool(const std::string&)>& matches) {
        return std::ranges::any_of(allClear->GetNode().GetAllInChildren<Text>(),
                                   [&](const Ref<Text>& text) { return matches(text->GetText()); });
    };
    RunUntil([&] { return shows([](const std::string& text) { return text == "1/4"; }); },
             "the day's all-clear counting the paid quest");
    EXPECT_TRUE(shows([](const std::string& text) { return text.size() == 8 && text[2] == ':' && text[5] == ':'; }))
        << "the hours, minutes and seconds left today";
    Drag("scrollViewRect", Vec2(0, 600));
    Advance(1);
    Screenshot("all-clear");
}

} // namespace Verant::Pomlet
