#pragma once

#include "app/quest/QuestData.h"

#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Graphic;
class RectTransform;
class ScrollView;
class Text;
} // namespace Engine

namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

class GaugeBar;
class Q7Button;
class Q7Image;
class UserPrefs;

/// What the beginner course hands back to the quest handler.
struct BeginnerQuestActions {
    /// Claims a task's reward; the action runs with true once the last reward popup has closed, or with false when
    /// the claim failed.
    Callback<void(const std::string& questId, const std::string& taskId, Callback<void(bool)>)> getReward;
    Callback<void(const std::string& url)> openHelp;
    Callback<void(const ::common::ItemWithQty&)> onClickReward;
    /// Removes notices, then runs the action.
    Callback<void(std::vector<NoticeType>, Callback<>)> removeKey;
    /// Shows the beginner tab's badge again as the notices now stand.
    Callback<> updateBadge;
};

/// One step's badge in the strip: its number, a gauge of the tasks taken, its bonus and whether it is done.
class QuestBeginnerStepRewardItem : public UiComponent {
public:
    /// `isAnimation`: the course has just reached a new step, whose badge greets it when it is this one.
    void Setup(int stepNumber, int currentStep, const ::quest::BeginnerQuestInfo& step, int clearCount,
               Callback<void(int)> onChange, bool isAnimation = false);
    /// Every task of the step has paid.
    bool StepRewardGet() const { return taskCount > 0 && clearCount >= taskCount; }
    void UpdateGauge(int taken);
    /// The colours of a step reached: its bar along the course and its label.
    void SetFillColors(const Color& bar, const Color& label);

    void Describe(Fields& fields) override;

private:
    /// Fills the bar along the course for a step reached: over a second into the step just reached, at once before.
    void FillBar(bool animate);

    Ref<GaugeBar> gauge;
    /// The course's bar under the badge, and its full length.
    Ref<RectTransform> bar;
    Ref<RectTransform> barShadow;
    Ref<Text> stepLabel;
    Ref<Q7Button> rewardButton;
    Ref<Node> clearObject;
    Ref<Node> getFrame;
    Ref<Q7Image> itemThumbnail;
    Ref<Text> rewardStock;
    Ref<Node> rewardFrame;
    Ref<Node> badge;
    Ref<Animator> todayStepAnimation;
    ScopedSubscription greeting;
    int taskCount = 0;
    int clearCount = 0;
    /// This step and the course's current one, counted from 0 and from 1.
    int number = 0;
    int current = 1;
    ScopedSubscription gaugeLater;
    std::optional<Color> barFillColor;
    std::optional<Color> labelFillColor;
};

/// One task of the shown step: what it asks, its count, its reward, and a button that claims a cleared task.
class QuestListLayoutItemBeginner : public UiComponent {
public:
    struct Shown {
        int step = 0;
        int index = 0;
        int progress = 0;
        ::quest_enum::QuestStatus status = ::quest_enum::PROGRESS;
        int currentStep = 1;
    };

    void UpdateRewardInfo(const BeginnerQuestData& data, const ::master::TaskInfo& task, int rewardType, Shown shown,
                          Callback<> onClaim, const BeginnerQuestActions& actions);
    void SetClaiming(bool claiming);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> rewarImage;
    Ref<Node> gpSprite;
    Ref<Node> vereraSprite;
    Ref<Text> rewardStock;
    Ref<Q7Button> rewardButton;
    Ref<Engine::Graphic> rewardButtonGraphic;
    Ref<Text> descriptionText;
    Ref<GaugeBar> progressBar;
    Ref<Text> progressText;
    Ref<Text> stepLabel;
    Ref<Node> grayOut;
    Ref<Node> completed;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> rewardDetailButton;
    Ref<Node> balloon;
    bool claiming = false;
    ScopedSubscription gaugeLater;
};

/// The beginner course on the quest screen: the strip of steps, the tasks of the chosen step with its special task,
/// the time the course has left and its help. It never calls the server: claims go through the handler, and it keeps
/// the handler's reply as its working state, marking what it has just claimed.
class BeginnerQuestList : public UiComponent {
public:
    void Setup(std::vector<Ref<BeginnerQuestData>> records, int currentStep, Ref<::quest::GetBeginnerQuestReply> reply,
               std::int64_t endTime, UserPrefs& localData, BeginnerQuestActions actions);
    /// Shows the tasks of a step, counted from 0.
    void ChangePanel(int step);
    /// After the claim of a task has been shown.
    void UpdateQuestPanel(int step, int task);
    int GetClearCount(int step) const;
    int ShownStep() const { return shownStep; }

    void Describe(Fields& fields) override;

private:
    /// Lets the shown tasks go, shows those of the step, and lets them come back.
    Task<> PlayChangeBeginnerQuestData(int step);
    Callback<void(int)> StepChange();
    void PlayBalloonAnimation();
    /// Points the balloon's arrow at its step: from the left for the first three steps, from the right after.
    void SetBalloonArrow();
    /// Lights the strip's edges where more steps lie beyond them.
    void ShowScrollLights();
    void Tick();
    /// Whether a step before the current one has tasks not yet rewarded.
    bool CheckNotReceivedStepReward() const;
    void Claim(int step, int task);

    Ref<ScrollView> scrollRect;
    Ref<Node> stepParent;
    Ref<QuestBeginnerStepRewardItem> stepTemplate;
    Ref<Node> leftLight;
    Ref<Node> rightLight;
    Color barFillColor;
    Color labelFillColor;
    Ref<Node> beginnerItemParent;
    Ref<QuestListLayoutItemBeginner> beginnerSpecialItem;
    Ref<Node> allClearObject;
    Ref<Text> endTimeText;
    Ref<Node> balloon;
    /// The balloon's arrows: for a balloon right of its step, and for one left of it.
    Ref<Node> balloonArrowLeft;
    Ref<Node> balloonArrowRight;
    Ref<Q7Button> beginnerQuestHelp;
    Ref<Animator> changeQuestData;

    std::vector<Ref<BeginnerQuestData>> records;
    Ref<::quest::GetBeginnerQuestReply> reply;
    std::vector<Weak<QuestBeginnerStepRewardItem>> badges;
    BeginnerQuestActions actions;
    std::int64_t endTime = 0;
    int currentStepNum = 1;
    int shownStep = 0;
    /// The task whose claim is under way, as step and index; a second tap on it does nothing.
    std::optional<std::pair<int, int>> claiming;
    ScopedSubscription timer;
    ScopedSubscription lightTimer;
};

} // namespace Verant::Pomlet
