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
#include "app/ui/widgets/Q7Button.h"
#include "care/care.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"
#include "myisland/myisland.client.h"
#include "quest/quest.client.h"
#include "quest/quest_survey.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/quest.pb.h"
#include "support/TextInk.h"
#include "support/game/IslandTouch.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";

class QuestJourney : public ParkGameJourney {
protected:
    /// Lets every creature grow smelly, so that a wash cleans something.
    void MakeTheCreaturesSmelly()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
                pomlet.mutable_smell_info()->set_smell(30);
        });
    }

    /// The balloon that announces the season's missions lies clear of every word and button of the tabs and the rows,
    /// which the player can read and tap while it shows.
    void ExpectTheLimitedTimeBalloonClearOfTheQuests()
    {
        const Ref<Node> balloon = Find("limitedQuestBalloon");
        ASSERT_TRUE(balloon && balloon->IsActiveInHierarchy());
        const Rect bounds = balloon->Get<RectTransform>()->WorldBounds();
        const Node& screen = WaitFor<QuestListLayer>()->GetNode();
        for (const Ref<Text>& text : screen.GetAllInChildren<Text>()) {
            if (text->GetNode().IsWithin(*balloon))
                continue;
            if (const std::optional<Rect> letters = LetterBounds(*text))
                EXPECT_FALSE(bounds.Overlaps(*letters)) << "the balloon lies on \"" << text->GetText() << "\"";
        }
        for (const Ref<Q7Button>& button : screen.GetAllInChildren<Q7Button>())
            EXPECT_FALSE(bounds.Overlaps(button->GetNode().Get<RectTransform>()->WorldBounds()))
                << "the balloon lies on the button " << button->GetNode().Name();
    }

    /// Opens the record of the player's own creature with a tap on it, as a player does.
    void OpenTheOwnRecord()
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
        WaitForText("バイオレコード");
    }

    /// Feeds the player's own creature from its record.
    void FeedFromTheRecord()
    {
        OpenTheOwnRecord();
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

    /// The quest row that shows the title, scrolled into view.
    Ref<QuestListLayoutItem> RowOf(std::string_view title)
    {
        const Ref<Node> cell = ScrollToRow("listLayout", [title](const Node& row) {
            return std::ranges::any_of(row.GetAllInChildren<Text>(),
                                       [title](const Ref<Text>& text) { return text->GetText() == title; });
        });
        return cell ? cell->Get<QuestListLayoutItem>() : nullptr;
    }

    /// The row of a quest of the sample world that the quest screen shows, scrolled into view.
    Ref<QuestListLayoutItem> RowOfQuest(std::string_view questId) { return RowOf(QuestTitle(questId)); }

    /// Taps the button of a quest's row on the quest screen, the row scrolled into view.
    void TapTheQuest(std::string_view questId)
    {
        const Ref<QuestListLayoutItem> row = RowOfQuest(questId);
        ASSERT_TRUE(row);
        Tap(*row->GetNode().FindDescendant("completeButton"));
    }

    /// The master's row of a quest of the sample world.
    ::master::QuestMasterItem QuestRow(std::string_view questId)
    {
        ::master::QuestMasterItem found;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& row : Sandbox::QuestRules::QuestMaster(context).items())
                if (row.id() == questId)
                    found = row;
        });
        return found;
    }

    /// A task of the beginner course of the sample world.
    ::master::TaskInfo BeginnerTask(std::string_view taskId)
    {
        ::master::TaskInfo found;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& step : Sandbox::QuestRules::BeginnerMaster(context).quest_list())
                for (const auto& task : step.task_list())
                    if (task.task_id() == taskId)
                        found = task;
        });
        return found;
    }

    /// "done/target" as a quest's gauge shows it, with the target from the master.
    std::string Gauge(std::string_view questId, int done)
    {
        return std::to_string(done) + "/" + std::to_string(QuestRow(questId).task_count());
    }

    /// The gauge of a quest that has reached its target.
    std::string Cleared(std::string_view questId) { return Gauge(questId, QuestRow(questId).task_count()); }

    /// The title of a quest of the sample world, in the language the game shows.
    std::string QuestTitle(std::string_view questId) { return Sandbox::InLanguage(QuestRow(questId).title(), "ja"); }

    /// What moves while the player is away, for the next island load to tell: the daily care quest moves on by one,
    /// and the creatures' potty time comes.
    void MoveOnWhileThePlayerIsAway()
    {
        const std::string player = sandbox.State<stored::Account>().mycode();
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player owner = context.PlayerByMycode(player);
            auto& book = owner.State<stored::QuestBook>();
            for (const auto& row : Sandbox::QuestRules::QuestMaster(context).items())
                if (row.id() == "daily-care") {
                    auto& count = Sandbox::QuestRules::CountOf(context, book, row);
                    count.set_progress(count.reported() + 1);
                }
            for (auto& pomlet : *owner.State<stored::Creatures>().mutable_pomlets())
                pomlet.mutable_toilet_info()->set_next_update_time(0);
        });
    }

    /// Steps until every one of `texts` has shown at some moment, each for as long as its toast or popup stays: the
    /// act's own word and the quest's toast, in either order.
    void SeeEachShown(const std::vector<std::string>& texts, std::string_view what)
    {
        std::set<std::string> seen;
        RunUntil(
            [&] {
                for (const std::string& text : texts)
                    if (ShowsText(text))
                        seen.insert(text);
                return seen.size() == texts.size();
            },
            what);
    }

    /// A quest under way says "not yet" above its button, which a second tap does not start over; once read, the words
    /// go, and the next tap says them again.
    void ExpectASecondTapLeavesTheHopRunning(std::string_view questId)
    {
        const Ref<QuestListLayoutItem> row = RowOfQuest(questId);
        ASSERT_TRUE(row);
        const Ref<Node> notYet(row->GetNode().FindDescendant("disableAnimator"));
        const Ref<Node> button(row->GetNode().FindDescendant("completeButton"));
        Tap(*button);
        Advance(0.4);
        ASSERT_TRUE(notYet->IsActiveInHierarchy());
        EXPECT_TRUE(ShowsText("まだだよ"));
        Screenshot("not-yet");
        EXPECT_FALSE(RectTransform::Of(*notYet)->ScreenBounds().Overlaps(
            RectTransform::Of(*row->GetNode().FindDescendant("completeButtonText"))->ScreenBounds()))
            << "the words lie over the button's";
        const float hopped = notYet->Get<Animator>()->NormalizedTime();
        Tap(*button);
        EXPECT_GE(notYet->Get<Animator>()->NormalizedTime(), hopped);
        Advance(3);
        EXPECT_FALSE(ShowsText("まだだよ")) << "the words stay once read";
        Tap(*button);
        Advance(0.4);
        EXPECT_TRUE(ShowsText("まだだよ")) << "a tap after the words went says them again";
    }

    /// The open limited-time group scrolls with the missions, which start below it.
    void ExpectTheOpenGroupScrollsWithTheMissions()
    {
        const Ref<RectTransform> group = RectTransform::Of(*Find("limitedTimeQuestContainer"));
        const Ref<Node> firstMission = Find("listLayout")->GetAllInChildren<Trellis::LayoutGroup>().front()->CellAt(0);
        ASSERT_TRUE(firstMission);
        const Rect groupBefore = group->ScreenBounds();
        const Rect missionBefore = RectTransform::Of(*firstMission)->ScreenBounds();
        EXPECT_LE(missionBefore.Max().y, groupBefore.Min().y);
        Drag("listLayout", {0, 160});
        Advance(1);
        const float groupMoved = group->ScreenBounds().y - groupBefore.y;
        EXPECT_NE(groupMoved, 0);
        EXPECT_NEAR(groupMoved, RectTransform::Of(*firstMission)->ScreenBounds().y - missionBefore.y, 1);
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

    // The server counted the meal and said so in the reply's headers: the quest's toast fills from 0 to 1.
    WaitFor<QuestToastLayer>();
    WaitForText(QuestTitle("daily-care"));
    EXPECT_TRUE(ShowsText(Gauge("daily-care", 0)));
    Screenshot("care-toast-before");
    WaitForText(Gauge("daily-care", 1));
    Screenshot("care-toast");
    // The beginner task comes after the quests, full at once.
    const ::master::TaskInfo meal = BeginnerTask("beginner-1-feed");
    WaitForText(Sandbox::InLanguage(meal.title(), "ja"));
    WaitForText(std::to_string(meal.count()) + "/" + std::to_string(meal.count()));
    Screenshot("beginner-toast");
    PressBack();
    Advance(1);
    PressBack();
    Advance(3);

    // The cares left, showers of the creature now nearly full and smelly again, clear the daily quest.
    const auto scene = WaitFor<PotScene>();
    const auto care = Make<CareHandler>(scene->AppHandlers());
    const int target = QuestRow("daily-care").task_count();
    for (int shower = 1; shower < target; ++shower) {
        MakeTheCreaturesSmelly();
        ASSERT_TRUE(Await(care->CareShower(MainPomletUid(), CareTarget::Self)));
        Advance(1); // A second shower at once would be taken for the first one's repeat.
    }
    EXPECT_EQ(ServerStatus("daily-care"), ::quest_enum::CLEAR);
    Advance(3);
    Tap("questButton");
    WaitForText(QuestTitle("daily-care"));
    WaitForText(Gauge("daily-care", target));
    Advance(1);
    // The season's limited-time missions are announced once, as the screen opens.
    EXPECT_TRUE(ShowsText("ラボワークあり"));
    Screenshot("daily");
    ExpectTheLimitedTimeBalloonClearOfTheQuests();
    // A row shows its reward's quantity alone beside the reward's picture, the coin of GP or dd or the item; the popup
    // of a reward taken puts "×" before it.
    for (const std::string_view quest : {"daily-care", "daily-water", "daily-dressup"}) {
        const Ref<QuestListLayoutItem> row = RowOfQuest(quest);
        ASSERT_TRUE(row) << quest;
        EXPECT_EQ(row->GetNode().FindDescendant("amountText")->Get<Text>()->GetText(),
                  std::to_string(QuestRow(quest).rewards(0).qty()))
            << quest;
    }

    ExpectASecondTapLeavesTheHopRunning("daily-all-clear");

    const int apples = ServerStock(Apple);
    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    TapTheQuest("daily-care");
    WaitForText("×1");
    Advance(0.5);
    Screenshot("reward");
    // The day's all-clear quest that the claim moved is announced once the reward has been taken, not over it.
    EXPECT_EQ(sandbox.CallCount(::quest::Quest::Progress), checks);
    Tap("okButton");
    WaitForText("うけとりずみ");
    RunUntil([&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; }, "the check after the reward");
    EXPECT_EQ(ServerStock(Apple), apples + 1);
    EXPECT_EQ(ServerStatus("daily-care"), ::quest_enum::REWARDED);
    EXPECT_EQ(sandbox.CallCount(::quest::Quest::Achievement), 1);
    Screenshot("taken");

    // The beginner course: the meal's task is claimed on its row.
    Tap("beginnerTab");
    WaitForText("STEP1 スペシャルラボワーク");
    Advance(1);
    Screenshot("beginner");
    EXPECT_EQ(Find("beginnerItem[0]/rewardStock")->Get<Text>()->GetText(), "2");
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
    // The daily quest's "not yet" went with the daily tab; no mission says it.
    EXPECT_FALSE(ShowsText("まだだよ"));
    Tap("accordionButton");
    Advance(1);
    WaitForText("季節の水やり");
    Screenshot("missions");
    ExpectTheOpenGroupScrollsWithTheMissions();
    Tap("accordionButton");
    Advance(1);
    TapTheQuest("mission-survey");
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

// A quest under way that is tapped says "not yet" in the player's language.
TEST_F(QuestJourney, AQuestUnderWaySaysNotYetInThePlayersLanguage)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    ChangeLanguage("en");
    Tap("questButton");
    WaitForText(Sandbox::InLanguage(QuestRow("daily-care").title(), "en"));
    WaitForRest();
    const Ref<QuestListLayoutItem> row = RowOf(Sandbox::InLanguage(QuestRow("daily-water").title(), "en"));
    ASSERT_TRUE(row);
    Tap(*row->GetNode().FindDescendant("completeButton"));
    Advance(0.4);
    EXPECT_TRUE(ShowsText("Not yet!"));
    EXPECT_FALSE(ShowsText("まだだよ"));
    Screenshot("not-yet-en");
}

// A meal that fills the creature tells the quests once the food list has said so.
TEST_F(QuestJourney, AMealThatFillsTheCreatureTellsItsQuestsAtOnceWhileTheFullBellyIsSaid)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    // One apple more fills any of them.
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.mutable_feed_info()->set_satiation(90);
    });
    Advance(2);
    const int checks = sandbox.CallCount(::quest::Quest::Progress);
    FeedFromTheRecord();
    WaitFor("FoodListMenu/satiationBalloon");
    // The quests that the meal moved are asked for as the reply comes, as after any other care: the balloon that
    // says the creature is full holds nothing back, and the toast comes at the top over it.
    RunUntil([&] { return sandbox.CallCount(::quest::Quest::Progress) > checks; }, "the check after the meal");
    EXPECT_TRUE(IsShown("FoodListMenu/satiationBalloon")) << "the quests waited for the balloon to go";
    WaitForText(QuestTitle("daily-care"));
    Screenshot("told");
}

// A beginner task whose announcement failed to come is asked for again when the island next loads.
TEST_F(QuestJourney, ABeginnerTaskThatFailedToBeToldIsToldWhenTheIslandLoadsAgain)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(2);
    sandbox.Inject(::quest::BeginnerQuest::GetClearedBeginnerQuestList,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    FeedFromTheRecord();
    WaitForText("ただいま混み合っています");
    TapText("OK");
    PressBack();
    Advance(1);
    PressBack();
    Advance(3);
    const std::string meal = Sandbox::InLanguage(BeginnerTask("beginner-1-feed").title(), "ja");
    EXPECT_FALSE(ShowsText(meal));

    const int asked = sandbox.CallCount(::quest::BeginnerQuest::GetClearedBeginnerQuestList);
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    // The island's load itself asks again, and the toast follows once its curtain is gone.
    RunUntil([] { return SceneLoads(); }, "the island's load");
    RunUntil([] { return !SceneLoads(); }, "the island's load to end");
    EXPECT_GT(sandbox.CallCount(::quest::BeginnerQuest::GetClearedBeginnerQuestList), asked);
    WaitForHome();
    WaitForText(meal);
}

// A season with limited-time quests and no other missions says so under the open group, not over it.
TEST_F(QuestJourney, WithoutMissionsTheOpenLimitedGroupKeepsTheEmptyWordBelowIt)
{
    StartAtTheQuestsLevel();
    sandbox.Edit([](Sandbox::Context& context) {
        auto& items = *context.EditWorld<::master::QuestMstReply>("masters/quests").mutable_items();
        const auto plainMission = [](const ::master::QuestMasterItem& row) {
            return row.category() == ::quest_enum::MISSION &&
                   std::ranges::find(row.attr_list(), ::quest_enum::LIMITED_TIME) == row.attr_list().end();
        };
        items.erase(std::remove_if(items.begin(), items.end(), plainMission), items.end());
    });
    StartOnTheIsland();
    Advance(2);
    Tap("questButton");
    Tap("missionTab");
    WaitForText("期間限定ラボワーク");
    Tap("accordionButton");
    Advance(1);
    WaitForText("季節の水やり");
    WaitForText("いまはラボワークがありません");
    Screenshot("no-missions");
    const Rect group = RectTransform::Of(*Find("limitedTimeQuestContainer"))->ScreenBounds();
    const Rect empty = RectTransform::Of(*Find("emptyMessage"))->ScreenBounds();
    EXPECT_LE(empty.Max().y, group.Min().y);
}

// The laboratory may answer with a picture of any size: it shows whole in its frame, keeping its shape, and closing it
// claims the quest as the answer in words does.
TEST_F(QuestJourney, AQuizAnsweredWithAPictureShowsItWholeAndClaimsTheQuest)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(3);
    Tap("questButton");
    WaitForText(QuestTitle("daily-care"));
    Tap("missionTab");
    WaitForText("期間限定ラボワーク");
    // The daily quest's "not yet" went with the daily tab; no mission says it.
    EXPECT_FALSE(ShowsText("まだだよ"));
    Advance(1);
    TapTheQuest("mission-survey-nap");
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

TEST_F(QuestJourney, TheLastRewardOfAStepShowsTheStepClearedAndTheNextOpeningTheNextStep)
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
    const auto fetches = sandbox.Requests(::quest::BeginnerQuest::GetBeginnerQuestList).size();
    RunUntil([&] { return !IsShown("QuestRewardGetLayer"); }, "the reward popups close");
    // The panel refreshes its own rows and asks the server nothing: the step stands cleared where it is.
    RunUntil([&] { return IsShown("allClearObject"); }, "the step's all-clear mark");
    EXPECT_EQ(course->ShownStep(), 0);
    Advance(1);
    EXPECT_EQ(sandbox.Requests(::quest::BeginnerQuest::GetBeginnerQuestList).size(), fetches);
    Screenshot("step-cleared");

    // The next opening fetches the course and shows the step it has moved on to.
    PressBack();
    WaitForGone("QuestListLayer");
    Tap("questButton");
    Tap("beginnerTab");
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

// What moved while the player was away is told once, in the island's answer. An answer lost on its way back is asked
// for again under the same key, and the retry tells the same: the quests and the droppings the creatures left.
TEST_F(QuestJourney, WhatMovedWhileThePlayerWasAwayIsToldAlsoWhenTheIslandsAnswerIsLost)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(4);
    MoveOnWhileThePlayerIsAway();
    const std::int64_t dd = sandbox.State<stored::Wallet>().free_dd();
    sandbox.Inject(::myisland::MyIsland::GetMyIsland,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown).AfterHandling());
    const int loads = sandbox.CallCount(::myisland::MyIsland::GetMyIsland);
    Tap("reloadButton");
    RunUntil([&] { return sandbox.CallCount(::myisland::MyIsland::GetMyIsland) == loads + 2; }, "the retry");
    const std::int64_t left = sandbox.State<stored::Wallet>().free_dd() - dd;
    ASSERT_GT(left, 0);
    SeeEachShown({QuestTitle("daily-care"), std::to_string(left) + "dd、出ました"}, "the news of the time away");
    WaitFor("Verera");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_dd(), dd + left) << "the dd counted in once";
}

// News told once that still waits its turn among the toasts when the player leaves the island is told once the island
// stands again: a scene's load takes away the toasts of the scene it leaves, and the profile card takes them away as it
// takes its picture of the island, and with them, before, news that was never shown.
TEST_F(QuestJourney, NewsStillWaitingItsTurnWhenThePlayerLeavesTheIslandIsToldOnceTheIslandStandsAgain)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(4);
    struct Way {
        std::string_view name;
        std::function<void()> leave;
    };
    const std::vector<Way> ways{
        {"the island loaded anew", [&] { Tap("reloadButton"); }},
        {"the profile card opened and closed", [&] { OpenAndCloseTheProfileCard(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        MoveOnWhileThePlayerIsAway();
        Tap("reloadButton");
        const std::string quest = QuestTitle("daily-care");
        const std::string droppings = "dd、出ました";
        RunUntil([&] { return ShowsText(quest) || ShowsText(droppings); }, "the first news of the time away");
        const std::string waiting = ShowsText(quest) ? droppings : quest;
        ASSERT_FALSE(ShowsText(waiting)) << "the second news came with the first";
        const std::string first = ShowsText(quest) ? quest : droppings;
        // The droppings are found a moment after the island opens; the second news waits behind the first.
        Advance(1);
        ASSERT_FALSE(ShowsText(waiting)) << "the second news came with the first";
        way.leave();
        RunUntil([] { return SceneLoads(); }, "the island's load");
        std::optional<double> until;
        const auto settled = [&] {
            if (!until && !SceneLoads())
                until = Time::Now() + 6;
            return until && Time::Now() >= *until;
        };
        int firstAgain = 0;
        const int told = ToastsTellingUntil(
            waiting,
            [&] {
                firstAgain += !SceneLoads() && ShowsText(first) ? 1 : 0;
                return settled();
            },
            "the island again and its toasts");
        EXPECT_EQ(told, 1) << waiting;
        EXPECT_EQ(firstAgain, 0) << "the news shown before the island was left was told again";
    }
}

TEST_F(QuestJourney, AWalkInTheParkClearsTheDailyParkQuestWhichPaysOnTheQuestScreen)
{
    StartAtTheQuestsLevel();
    EnterThePark();
    EXPECT_EQ(ServerStatus("daily-park"), ::quest_enum::CLEAR);
    // The walk is told in the park, where the reply that counted it came.
    WaitFor<QuestToastLayer>();
    WaitForText(QuestTitle("daily-park"));
    WaitForText(Gauge("daily-park", 1));
    Screenshot("park-toast");
    Advance(3);
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    Advance(3);

    Tap("questButton");
    WaitForText(QuestTitle("daily-park"));
    Advance(1);
    Screenshot("park-quest");
    const int strawberries = ServerStock("8000-1-002-FO");
    TapTheQuest("daily-park");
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
    const Ref<QuestListLayoutItem> allClear = RowOfQuest("daily-all-clear");
    ASSERT_TRUE(allClear);
    const auto shows = [&](const std::function<bool(const std::string&)>& matches) {
        return std::ranges::any_of(allClear->GetNode().GetAllInChildren<Text>(),
                                   [&](const Ref<Text>& text) { return matches(text->GetText()); });
    };
    const std::string oneCleared = Gauge("daily-all-clear", 1);
    RunUntil([&] { return shows([&](const std::string& text) { return text == oneCleared; }); },
             "the day's all-clear counting the paid quest");
    EXPECT_TRUE(shows([](const std::string& text) { return text.size() == 8 && text[2] == ':' && text[5] == ':'; }))
        << "the hours, minutes and seconds left today";
    Drag("scrollViewRect", Vec2(0, 600));
    Advance(1);
    Screenshot("all-clear");
}

// An act that clears a quest shows its own word and then the quest's toast: the reply that says the quests moved has
// them asked once the act's flow has gone on, and neither that check nor the notices it reloads raises the connecting
// indicator, under which a toast would be dropped.
TEST_F(QuestJourney, AWashShowsItsOwnToastAndTheQuestsItClears)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    // The day's cares are one short of the quest's target.
    const std::string player = sandbox.State<stored::Account>().mycode();
    const int target = QuestRow("daily-care").task_count();
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& book = context.PlayerByMycode(player).State<stored::QuestBook>();
        for (const auto& row : Sandbox::QuestRules::QuestMaster(context).items()) {
            if (row.id() != "daily-care")
                continue;
            auto& count = Sandbox::QuestRules::CountOf(context, book, row);
            count.set_progress(target - 1);
            count.set_reported(target - 1);
        }
    });
    Advance(2);
    OpenTheOwnRecord();
    Tap("washButton");
    SeeEachShown({"気になる匂いがとれました", QuestTitle("daily-care"), Cleared("daily-care")},
                 "the wash's toast and the quest's");
    EXPECT_EQ(ServerStatus("daily-care"), ::quest_enum::CLEAR);
}

TEST_F(QuestJourney, APostOnTheBoardShowsItsOwnToastAndTheQuestsItClears)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(1);
    OpenOwnBoardsComposer();
    Type("inputDescription", "きょうもいい天気");
    Tap("BbsCreateCommentLayer/postButton");
    SeeEachShown({"投稿しました", QuestTitle("mission-board-post"), Cleared("mission-board-post")},
                 "the post's toast and the quest's");
    EXPECT_EQ(ServerStatus("mission-board-post"), ::quest_enum::CLEAR);
}

TEST_F(QuestJourney, APurchaseOfFoodShowsItsOwnToastAndTheQuestsItClears)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    Advance(1);
    Tap("shopToggle");
    Tap("foodShopButton");
    WaitFor("FeedShopLayer/listLayout");
    Advance(1);
    Tap("cell[0]/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    SeeEachShown({"りんご×1を購入しました", QuestTitle("mission-buy-food"), Cleared("mission-buy-food")},
                 "the purchase's toast and the quest's");
    EXPECT_EQ(ServerStatus("mission-buy-food"), ::quest_enum::CLEAR);
}

TEST_F(QuestJourney, AHarvestShowsItsOwnWordsAndTheQuestsItClears)
{
    StartAtTheQuestsLevel();
    StartOnTheIsland();
    const std::string player = sandbox.State<stored::Account>().mycode();
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::TutorialRules::RipenHomeTree(context, context.PlayerByMycode(player));
    });
    Tap("reloadButton");
    WaitForHome();
    Advance(1);
    TapAt(TreeCrown());
    WaitForText("収穫成功！");
    // The quest that the harvest cleared is told once the fruit has been taken, not over it.
    Advance(1);
    EXPECT_FALSE(ShowsText(QuestTitle("mission-harvest")));
    Tap("ItemPopupLayer/closeButton");
    SeeEachShown({QuestTitle("mission-harvest"), Cleared("mission-harvest")}, "the quest's toast");
    EXPECT_EQ(ServerStatus("mission-harvest"), ::quest_enum::CLEAR);
}

} // namespace Verant::Pomlet
