/*
 * Drives the panel of a beginner course: a strip of step badges, the task rows of one step, a
 * balloon beside the current step and the remaining time. Setup stores the records, the reply and
 * the callbacks, builds the badges and calls ChangePanel, which fills the rows. A tap on a badge
 * leads back to ChangePanel, while a tap on a finished task leads to Claim, and a successful claim
 * is written into the held reply before the panel is redrawn. currentStepNum counts from 1,
 * whereas badges, records and the reply's steps are indexed from 0.
 */
#include "app/quest/BeginnerQuestList.h"

#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/notices/NoticeType.h"
#include "app/quest/QuestListLayer.h"
#include "app/quest/QuestPopups.h"
#include "app/quest/QuestRemainingTime.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/After.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include "master/beginner_quest_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestBeginnerStepRewardItem);
REGISTER_COMPONENT(QuestListLayoutItemBeginner);
REGISTER_COMPONENT(BeginnerQuestList);

namespace {

constexpr double TickSeconds = 1;
constexpr float BarFillSeconds = 1;
constexpr double LightSeconds = 0.5;
/// The strip opens scrolled to its end once the course is past this step.
constexpr int StepsInView = 5;
/// The balloon stands right of the first steps and left of the later ones.
constexpr int BalloonRightUntil = 4;
/// Where a step has no neighbour on the balloon's side, how far the balloon's middle stands from its edge.
constexpr float BalloonOffsetAtTheEnd = 6;

} // namespace

// A step's badge

void QuestBeginnerStepRewardItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(gauge, stepLabel, rewardButton, clearObject, getFrame, itemThumbnail, rewardStock, rewardFrame, badge);
    OPTIONAL_FIELDS(todayStepAnimation, bar, barShadow);
}

// stepNumber counts from 0 and currentStep from 1. With currentStep at 3, steps 0 to 2 are
// reached, step 2 is the current one, and step 3 onwards is faded. UpdateQuestPanel calls this
// again on the same badge after a claim, so it must be able to run repeatedly.
void QuestBeginnerStepRewardItem::Setup(int stepNumber, int currentStep, const ::quest::BeginnerQuestInfo& step,
                                        int taken, Callback<void(int)> onChange, bool isAnimation)
{
    // The step just reached greets the player once, a frame after it is laid out, and the bar fills into it.
    const bool justReached = isAnimation && stepNumber + 1 == currentStep;
    if (justReached && todayStepAnimation)
        greeting = After(0, this, [this] { todayStepAnimation->Play("open"); });
    if (stepNumber < currentStep) {
        if (labelFillColor)
            stepLabel->SetColor(*labelFillColor);
        FillBar(justReached);
    }
    taskCount = step.task_list_size();
    number = stepNumber;
    current = currentStep;
    stepLabel->SetText(Localize("STEP{0}", stepNumber + 1));
    rewardButton->SetOnClick(this, [onChange, stepNumber] { onChange(stepNumber); });
    if (!step.all_clear_bonus_rewards().empty()) {
        const auto& bonus = step.all_clear_bonus_rewards(0);
        rewardStock->SetText(std::to_string(bonus.qty()));
        itemThumbnail->SetItemThumbnailAsync(IconSize::S, bonus.item_id());
    }
    // A step not yet reached is shown faded.
    rewardFrame->SetActive(stepNumber < currentStep);
    UpdateGauge(taken);
}

// taken is the number of tasks whose reward has been claimed. Two of four gives a gauge of 0.5,
// and a step without tasks gives 0 instead of a division by zero.
void QuestBeginnerStepRewardItem::UpdateGauge(int taken)
{
    clearCount = taken;
    const float filled = taskCount > 0 ? static_cast<float>(taken) / static_cast<float>(taskCount) : 0;
    gauge->SetValue(filled, true, 0);
    gaugeLater = After(0, this, [this, filled] { gauge->SetValue(filled, true, 0); });
    clearObject->SetActive(StepRewardGet());
    getFrame->SetActive(StepRewardGet());
    // A step passed with rewards left to claim; the current step has none of this mark.
    badge->SetActive(number + 1 < current && !StepRewardGet());
}

void QuestBeginnerStepRewardItem::SetFillColors(const Color& barColor, const Color& labelColor)
{
    barFillColor = barColor;
    labelFillColor = labelColor;
}

void QuestBeginnerStepRewardItem::FillBar(bool animate)
{
    // Both are optional fields, and the shadow supplies the size to fill to, so nothing can be
    // drawn when either is absent.
    if (!bar || !barShadow)
        return;
    if (const Ref<Graphic> fill = bar->GetNode().Get<Graphic>(); fill && barFillColor)
        fill->SetColor(*barFillColor);
    // A claim within a second of the opening runs Setup again while the bar may still be growing.
    // Without this, the old tween would go on changing the width set below.
    Tweens::Kill(bar);
    if (!animate) {
        bar->SetSize(barShadow->Size());
        return;
    }
    bar->SetWidth(0);
    Tweens::ResizeWidth(bar, barShadow->Width(), BarFillSeconds);
}

// A task's row

void QuestListLayoutItemBeginner::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(gpSprite, vereraSprite, rewardStock, rewardButton, rewardButtonGraphic, descriptionText, progressBar,
           progressText, grayOut, completed, helpButton, balloon);
    OPTIONAL_FIELDS(rewarImage, stepLabel, rewardDetailButton);
}

// Rows are reused from step to step, so the claim flag, the balloon, the texts and the tap
// handlers are set afresh on each call; what is left over would belong to the task shown before.
void QuestListLayoutItemBeginner::UpdateRewardInfo(const BeginnerQuestData& data, const ::master::TaskInfo& task,
                                                   int rewardType, Shown shown, Callback<> onClaim,
                                                   const BeginnerQuestActions& actions)
{
    // ChangePanel sets the flag again right after this call if this very task is still being
    // claimed.
    claiming = false;
    balloon->SetActive(false);
    if (stepLabel) {
        // Only the step's special task carries its name.
        stepLabel->GetNode().SetActive(task.is_special());
        stepLabel->SetText(Localize("STEP{0} スペシャルラボワーク", shown.step + 1));
    }
    if (rewarImage && !task.rewards().empty())
        ShowRewardPicture(*rewarImage, *gpSprite, *vereraSprite, task.rewards(0).item_id(), rewardType, false);
    rewardStock->SetText(task.rewards().empty() ? std::string() : std::to_string(task.rewards(0).qty()));
    progressText->SetText(Format("{0} / {1}", shown.progress, task.count()));
    descriptionText->SetText(task.description());
    // Progress 3 of 4 gives 0.75, and 6 of 4 is held at 1. A task that asks for a count of 0 is
    // shown full, which also avoids the division.
    const float filled =
        task.count() > 0 ? std::clamp(static_cast<float>(shown.progress) / static_cast<float>(task.count()), 0.f, 1.f)
                         : 1.f;
    progressBar->SetValue(filled, true, 0);
    gaugeLater = After(0, this, [this, filled] { progressBar->SetValue(filled, true, 0); });
    const bool rewarded = shown.status == ::quest_enum::REWARDED;
    completed->SetActive(rewarded);
    // shown.step counts from 0 and currentStep from 1. With currentStep at 3, step 2 compares 3 <
    // 3 and stays clear, while step 3 compares 3 < 4 and is greyed as not yet reached.
    grayOut->SetActive(rewarded || shown.currentStep < shown.step + 1);
    rewardButtonGraphic->SetColor(shown.status != ::quest_enum::PROGRESS ? QuestListLayoutItem::BUTTON_ENABLED_COLOR
                                                                         : QuestListLayoutItem::BUTTON_DISABLED_COLOR);
    // The handler keeps this copy and goes on answering for it until the row is filled again, so a
    // changed status needs a redraw through ChangePanel.
    const ::quest_enum::QuestStatus status = shown.status;
    rewardButton->SetOnClick(this, [this, status, onClaim] {
        if (status != ::quest_enum::CLEAR) {
            // Switched off first so that a repeated tap activates the balloon afresh instead of
            // finding it already on.
            balloon->SetActive(false);
            balloon->SetActive(true);
            return;
        }
        // Ignores further taps while the claim of this row is under way.
        if (!claiming)
            onClaim();
    });
    const std::string& help = task.help_url();
    helpButton->GetNode().SetActive(!help.empty());
    // help refers to a string inside the master task, but the capture copies it, so the handler
    // does not depend on that task staying alive.
    helpButton->SetOnClick(this, [help, open = actions.openHelp] {
        if (open)
            open(help);
    });
    if (rewardDetailButton) {
        const auto reward = data.RewardItemWithQty;
        rewardDetailButton->SetOnClick(this, [reward, show = actions.onClickReward] {
            if (show && reward)
                show(*reward);
        });
    }
}

void QuestListLayoutItemBeginner::SetClaiming(bool value)
{
    claiming = value;
}

// The panel

void BeginnerQuestList::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollRect, stepParent, stepTemplate, leftLight, rightLight, barFillColor, labelFillColor,
           beginnerItemParent, beginnerSpecialItem, allClearObject, endTimeText, balloon, balloonArrowLeft,
           balloonArrowRight, beginnerQuestHelp);
    OPTIONAL_FIELDS(changeQuestData);
}

void BeginnerQuestList::Setup(std::vector<Ref<BeginnerQuestData>> newRecords, int currentStep,
                              Ref<::quest::GetBeginnerQuestReply> newReply, std::int64_t courseEnd,
                              UserPrefs& localData, BeginnerQuestActions newActions)
{
    // Returns before any member changes, so a panel that is already set up keeps its data and
    // badges.
    if (newRecords.empty() || !newReply)
        return;
    records = std::move(newRecords);
    reply = std::move(newReply);
    actions = std::move(newActions);
    endTime = courseEnd;
    // Raised to at least 1, so that currentStepNum - 1 can serve as an index without going
    // negative.
    currentStepNum = std::max(1, currentStep);

    // The balloon plays only on the first opening after the step changed.
    const int seen = localData.GetInt(LocalSaveKey::BeginnerQuestStep, 0);
    // An unsaved step reads as 0, which the clamped number can never equal, so the very first
    // opening counts as a change.
    const bool changed = seen != currentStepNum;
    if (changed)
        localData.SetInt(LocalSaveKey::BeginnerQuestStep, currentStepNum);

    const Ref<Node> prototype(&stepTemplate->GetNode());
    prototype->SetActive(false);
    // A repeated Setup has to remove the badges of the previous one, or the strip would show both
    // sets. The list holds them weakly, so those already gone are skipped.
    for (const Weak<QuestBeginnerStepRewardItem>& old : badges)
        if (const Ref<QuestBeginnerStepRewardItem> badge = old.Lock())
            badge->GetNode().Destroy();
    badges.clear();
    for (int step = 0; step < reply->quest_list_size(); ++step) {
        const Ref<Node> copy = Instantiate(prototype, stepParent);
        copy->SetActive(true);
        const Ref<QuestBeginnerStepRewardItem> badge = copy->Get<QuestBeginnerStepRewardItem>();
        // Must come before the badge's Setup, which paints the label and the bar with these
        // colours.
        badge->SetFillColors(barFillColor, labelFillColor);
        badge->Setup(step, currentStepNum, reply->quest_list(step), GetClearCount(step), StepChange(), changed);
        badges.emplace_back(badge);
    }
    ChangePanel(currentStepNum - 1);
    // Step 5 still opens at the start of the strip; step 6 opens at its end.
    scrollRect->SetHorizontalNormalizedPosition(currentStepNum > StepsInView ? 1 : 0);
    if (changed)
        PlayBalloonAnimation();
    else
        balloon->SetActive(false);
    timer = Streams::Interval(TickSeconds).Subscribe(this, [this](std::int64_t) { Tick(); });
    // Called once directly, so that the text does not depend on the timer's first tick.
    Tick();
    lightTimer = Streams::Interval(LightSeconds).Subscribe(this, [this](std::int64_t) { ShowScrollLights(); });
    ShowScrollLights();
    beginnerQuestHelp->SetOnClick(this, [this] {
        if (actions.openHelp)
            actions.openHelp(ExternalUrl::GetURL(ExternalUrlPage::BeginnerQuestHelp));
    });
}

// Gives the badges a callback that takes a step index counted from 0. The task it starts is not
// awaited by anyone, hence Forget.
Callback<void(int)> BeginnerQuestList::StepChange()
{
    return {this, [this](int chosen) { PlayChangeBeginnerQuestData(chosen).Forget(); }};
}

// Swaps the rows between the closing and the opening animation, so that the change happens while
// the panel is closed. Without the optional animator the rows change at once.
Task<> BeginnerQuestList::PlayChangeBeginnerQuestData(int step)
{
    if (!changeQuestData) {
        ChangePanel(step);
        co_return;
    }
    changeQuestData->Play("close");
    // Gives the animator a frame to enter the closing state; asked at once, the end test could
    // still answer for the state before it.
    co_await NextFrame(Lifetime());
    // Held weakly so that the wait also ends if the animator is destroyed, which is why
    // changeQuestData is tested again before the opening is played.
    const Weak<Animator> animator = changeQuestData;
    co_await WaitUntil(this, [animator] { return !animator || AnimatorExtension::IsEnd(animator.Lock()); }, Lifetime());
    ChangePanel(step);
    if (changeQuestData)
        changeQuestData->Play("open");
}

void BeginnerQuestList::PlayBalloonAnimation()
{
    // The clamp in Setup keeps this from wrapping around. A current step beyond the last badge
    // finds none, and the balloon is hidden.
    const auto index = static_cast<std::size_t>(currentStepNum - 1);
    const Ref<QuestBeginnerStepRewardItem> badge = index < badges.size() ? badges[index].Lock() : nullptr;
    if (!badge) {
        balloon->SetActive(false);
        return;
    }
    // The balloon stays above every badge in the strip and stands in the gap beside the current one, where it covers
    // the picture of neither step.
    balloon->SetAsLastSibling();
    RectTransform& strip = *stepParent->Get<RectTransform>();
    RectTransform& shape = *balloon->Get<RectTransform>();
    // Measured in the strip's own space, as the neighbour is below, so that their edges can be
    // compared.
    const Rect beside = badge->Rectangle().BoundsIn(strip);
    const bool right = currentStepNum < BalloonRightUntil;
    // Step 2 has index 1 and looks right to index 2; step 5 has index 4 and looks left to index 3.
    // The subtraction would wrap at index 0, so the test below requires a positive index on the
    // left side.
    const std::size_t neighbourIndex = right ? index + 1 : index - 1;
    const Ref<QuestBeginnerStepRewardItem> neighbour =
        (right || index > 0) && neighbourIndex < badges.size() ? badges[neighbourIndex].Lock() : nullptr;
    // Serves when there is no neighbour. For a badge ending at x = 100, the balloon's middle is at
    // 106; with a next badge beginning at 120, it moves to the middle of the gap, 110.
    float middle = right ? beside.Max().x + BalloonOffsetAtTheEnd : beside.Min().x - BalloonOffsetAtTheEnd;
    if (neighbour) {
        const Rect next = neighbour->Rectangle().BoundsIn(strip);
        middle = right ? (beside.Max().x + next.Min().x) / 2 : (next.Max().x + beside.Min().x) / 2;
    }
    shape.SetPivot({0.5f, 0.5f});
    // Turns a point in the strip's space into an offset from the strip's centre, which fits a
    // balloon anchored there. The central pivot set above makes this the place of the balloon's
    // middle and not of an edge.
    shape.SetAnchoredPosition(Vec2(middle, beside.Center().y) - strip.BoundsIn(strip).Center());
    SetBalloonArrow();
    balloon->SetActive(false);
    balloon->SetActive(true);
}

// The arrow points back at the badge: up to step 3 the balloon stands to the right and shows its
// left arrow, and from step 4 on it is the other way round. The limit must stay the one that
// PlayBalloonAnimation uses.
void BeginnerQuestList::SetBalloonArrow()
{
    balloonArrowLeft->SetActive(currentStepNum < BalloonRightUntil);
    balloonArrowRight->SetActive(currentStepNum >= BalloonRightUntil);
}

void BeginnerQuestList::ShowScrollLights()
{
    // A strip that holds all its steps has nothing beyond either edge.
    const bool scrolls = scrollRect->Range().x > 0;
    float position = scrollRect->HorizontalNormalizedPosition();
    // Treats a tiny remainder, or a pull beyond the left edge, as the start, so that the left
    // light does not stay on there.
    if (position < 0.01f)
        position = 0;
    leftLight->SetActive(scrolls && position > 0);
    rightLight->SetActive(scrolls && position < 1);
}

void BeginnerQuestList::Tick()
{
    endTimeText->SetText(QuestRemainingTimeText(endTime, TimeUtility::GetCurrentUnixTimestampMillis(), true));
}

// Counts claimed rewards and not finished tasks: REWARDED, CLEAR and PROGRESS together give 1. An
// index outside the reply, or no reply at all, gives 0.
int BeginnerQuestList::GetClearCount(int step) const
{
    if (!reply || step < 0 || step >= reply->quest_list_size())
        return 0;
    return static_cast<int>(std::ranges::count(reply->quest_list(step).task_list(), ::quest_enum::REWARDED,
                                               &::quest::BeginnerTaskInfo::status));
}

// Pairs the reply's tasks with the master's by their position, so both lists must be in the same
// order. A step outside the reply or the records is ignored, and the step shown before stays.
void BeginnerQuestList::ChangePanel(int step)
{
    if (!reply || step < 0 || step >= reply->quest_list_size() || step >= static_cast<int>(records.size()))
        return;
    shownStep = step;
    const BeginnerQuestData& record = *records[static_cast<std::size_t>(step)];
    // Inactive rows are included because an earlier step with fewer tasks may have hidden some
    // that this one needs.
    const auto rows = beginnerItemParent->GetAllInChildren<QuestListLayoutItemBeginner>(Search::IncludeInactive);
    std::size_t nextRow = 0;
    bool special = false;
    const auto& tasks = reply->quest_list(step).task_list();
    for (int index = 0; index < tasks.size(); ++index) {
        // Without master data there is no text or count to show, so filling stops and the
        // remaining rows are hidden below.
        if (!record.master || index >= record.master->task_list_size())
            break;
        const auto& master = record.master->task_list(index);
        Ref<QuestListLayoutItemBeginner> row;
        // The first special task takes the special row; a further one would be given an ordinary
        // row like any other task.
        if (master.is_special() && !special) {
            row = beginnerSpecialItem;
            special = true;
        } else if (nextRow < rows.size()) {
            row = rows[nextRow++];
        } else {
            Log::Warning("The beginner course has no row left for the task {0}.", master.task_id());
            // Goes on instead of stopping, because a special task later in the list does not need
            // an ordinary row.
            continue;
        }
        row->GetNode().SetActive(true);
        const int rewardType = index < static_cast<int>(record.RewardItemType.size())
                                   ? record.RewardItemType[static_cast<std::size_t>(index)]
                                   : 0;
        const auto& task = tasks[index];
        row->UpdateRewardInfo(record, master, rewardType,
                              {.step = step,
                               .index = index,
                               .progress = task.progress(),
                               .status = task.status(),
                               .currentStep = currentStepNum},
                              {this,
                               [this, step, index, row] {
                                   row->SetClaiming(true);
                                   Claim(step, index);
                               }},
                              actions);
        // Filling the row has cleared its flag. This restores it when the player leaves a step and
        // comes back before the claim is answered; with no claim under way the comparison is
        // false.
        if (claiming == std::pair{step, index})
            row->SetClaiming(true);
    }
    // Rows that this step does not fill would keep another step's task.
    for (; nextRow < rows.size(); ++nextRow)
        rows[nextRow]->GetNode().SetActive(false);
    beginnerSpecialItem->GetNode().SetActive(special);
    // A finished task whose reward is still unclaimed keeps this hidden, and so does a step
    // without tasks.
    allClearObject->SetActive(GetClearCount(step) >= tasks.size() && !tasks.empty());
}

// Lets one claim run at a time for the whole panel, whichever step is shown. The indices come from
// a row that ChangePanel has filled, so they lie within the records and the master's tasks.
void BeginnerQuestList::Claim(int step, int task)
{
    if (claiming || !actions.getReward || !records[static_cast<std::size_t>(step)]->master)
        return;
    // Set before the request goes out, so that an answer arriving at once still clears it
    // afterwards.
    claiming = std::pair{step, task};
    const auto& master = *records[static_cast<std::size_t>(step)]->master;
    // The gauge and the marks move once the claim has gone through; a failed claim leaves them.
    actions.getReward(master.quest_id(), master.task_list(task).task_id(), {this, [this, step, task](bool succeeded) {
                                                                                // Cleared before either redraw, since ChangePanel
                                                                                // would otherwise mark the row as still claiming.
                                                                                // After a failure, that redraw is what makes the row
                                                                                // claimable again.
                                                                                claiming.reset();
                                                                                if (succeeded)
                                                                                    UpdateQuestPanel(step, task);
                                                                                else
                                                                                    ChangePanel(shownStep);
                                                                            }});
}

bool BeginnerQuestList::CheckNotReceivedStepReward() const
{
    // Looks at the steps before the current one: with currentStepNum at 4, these are the indices 0
    // to 2. A badge that no longer exists is passed over.
    for (int step = 0; step < currentStepNum - 1 && step < static_cast<int>(badges.size()); ++step)
        if (const Ref<QuestBeginnerStepRewardItem> badge = badges[static_cast<std::size_t>(step)].Lock();
            badge && !badge->StepRewardGet())
            return true;
    return false;
}

void BeginnerQuestList::UpdateQuestPanel(int step, int task)
{
    if (!reply || step >= reply->quest_list_size() || task >= reply->quest_list(step).task_list_size())
        return;
    // Comes first because the badge's count, the notice checks and the redrawn rows all read the
    // status from this reply.
    reply->mutable_quest_list(step)->mutable_task_list(task)->set_status(::quest_enum::REWARDED);
    if (const Ref<QuestBeginnerStepRewardItem> badge = badges[static_cast<std::size_t>(step)].Lock())
        badge->Setup(step, currentStepNum, reply->quest_list(step), GetClearCount(step), StepChange());
    // The reward notice goes once this step has no reward waiting and no step before the current one has any left.
    const auto& tasks = reply->quest_list(step).task_list();
    const bool noneWaits = std::ranges::none_of(
        tasks, [](const ::quest::BeginnerTaskInfo& each) { return each.status() == ::quest_enum::CLEAR; });
    if (noneWaits && !CheckNotReceivedStepReward()) {
        std::vector<NoticeType> notices{NoticeType::BeginnerQuestClear};
        const bool noneUnderWay = std::ranges::none_of(
            tasks, [](const ::quest::BeginnerTaskInfo& each) { return each.status() == ::quest_enum::PROGRESS; });
        // Together with noneWaits, this means that the claimed step has no task in CLEAR or
        // PROGRESS, and the course must have reached its last step: in a course of seven,
        // currentStepNum has to be 7.
        if (noneUnderWay && currentStepNum == reply->quest_list_size())
            notices.push_back(NoticeType::BeginnerQuestNotClear);
        if (actions.removeKey)
            actions.removeKey(std::move(notices), actions.updateBadge);
    }
    ChangePanel(step);
}

} // namespace Verant::Pomlet
