/*
 * Shows three step badges side by side and measures how far the bar under each is filled while
 * time is advanced by hand. SetUpCourse gives the three the same step data and differs only in
 * their numbers, so one call yields a passed, a current and a coming step together.
 */
#include "support/UiTest.h"

#include "app/quest/BeginnerQuestList.h"
#include "engine/ui/RectTransform.h"

#include "quest/quest.pb.h"

#include <google/protobuf/text_format.h>

namespace Verant::Pomlet {

namespace {

class BeginnerStepBadgeTest : public UiTest {
protected:
    BeginnerStepBadgeTest()
    {
        Show(R"(<Row anchor="center" gap="12">
                  <QuestBeginnerStepRewardItem id="first" template="UI/Pomlet/Quest/BeginnerQuestStepBadge"/>
                  <QuestBeginnerStepRewardItem id="second" template="UI/Pomlet/Quest/BeginnerQuestStepBadge"/>
                  <QuestBeginnerStepRewardItem id="third" template="UI/Pomlet/Quest/BeginnerQuestStepBadge"/>
                </Row>)");
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            R"(task_list { status: REWARDED } task_list { status: PROGRESS } task_list { status: PROGRESS })", &step));
    }

    /// How much of the course's bar under the badge is filled.
    float Filled(std::string_view badge)
    {
        // The fill is the bar's width over its shadow's width, so a bar half as wide as its shadow
        // reads 0.5.
        const Ref<Node> shown = Find(badge);
        return shown->FindDescendant("bar")->Get<RectTransform>()->Width() /
               shown->FindDescendant("barShadow")->Get<RectTransform>()->Width();
    }

    void SetUpCourse(int currentStep, bool justReached)
    {
        // Badges are numbered from 0 while the current step counts from 1: with currentStep 2 the
        // badge "second", number 1, is the one just reached.
        int number = 0;
        for (const char* badge : {"first", "second", "third"})
            Find<QuestBeginnerStepRewardItem>(badge)->Setup(number++, currentStep, step, 1, {}, justReached);
    }

    ::quest::BeginnerQuestInfo step;
};

} // namespace

TEST_F(BeginnerStepBadgeTest, TheBarFillsOverASecondIntoAStepJustReachedAndStandsFullBeforeIt)
{
    // At 0.1 seconds the second bar has started but is under half; at 1.1 seconds it is full. The
    // first is full from the start and the third stays empty.
    SetUpCourse(2, true);
    Advance(0.1);
    EXPECT_FLOAT_EQ(Filled("first"), 1);
    EXPECT_GT(Filled("second"), 0);
    EXPECT_LT(Filled("second"), 0.5f);
    EXPECT_FLOAT_EQ(Filled("third"), 0);
    Advance(1);
    EXPECT_FLOAT_EQ(Filled("second"), 1);
    EXPECT_FLOAT_EQ(Filled("third"), 0);
    Screenshot("beginner-step-bar");

    // The next opening of the same step shows it full at once.
    SetUpCourse(2, false);
    EXPECT_FLOAT_EQ(Filled("second"), 1);
}

} // namespace Verant::Pomlet
