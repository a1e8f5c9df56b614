/*
 * Draws the opening's progress line and the screen that closes the registration. The line turns a
 * tutorial step into an index and hands each of its trackers a status, a place and the animation
 * flag; the tracker then sets its own icons, bar and texts. Nothing is remembered between calls
 * except the place, so each setup works out the whole line again from the step alone. The closing
 * screen is independent of the line and just passes its button's click to the callback it was
 * given.
 */
#include "app/tutorial/TutorialProgress.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialProgressTracker);
REGISTER_COMPONENT(TutorialProgress);
REGISTER_COMPONENT(TutorialComplete);

// One stage

void TutorialProgressTracker::Describe(Fields& fields)
{
    FIELDS(checkIcon, onIcon, percentage, caption, leftEdge, rightEdge, animator, percentageGroup);
    OPTIONAL_FIELDS(progressBar);
}

void TutorialProgressTracker::OnCreate()
{
    leftEdge->SetActive(false);
    rightEdge->SetActive(false);
}

// Trackers are set up repeatedly as the tutorial advances, so a branch also has to undo what an
// earlier status left visible, such as the tick or the percentage.
void TutorialProgressTracker::Setup(ProgressTrackerStatus status, ProgressTrackerPlace given, bool playAnimation)
{
    place = given;
    switch (status) {
    case ProgressTrackerStatus::Finished:
        if (progressBar)
            progressBar->GetNode().SetActive(true);
        // Doing and Waiting both switch the percentage on again, so a stage can leave Finished.
        percentage->GetNode().SetActive(false);
        PlayFinish(playAnimation);
        break;
    case ProgressTrackerStatus::Doing:
        caption->SetColor(Define::PorgressWaitingColor);
        checkIcon->SetActive(false);
        PlayDoing(playAnimation);
        break;
    case ProgressTrackerStatus::Waiting:
        caption->SetColor(Define::PorgressWaitingColor);
        checkIcon->SetActive(false);
        onIcon->GetNode().SetActive(false);
        if (progressBar)
            progressBar->GetNode().SetActive(false);
        percentage->GetNode().SetActive(true);
        leftEdge->SetActive(false);
        rightEdge->SetActive(false);
        break;
    }
}

void TutorialProgressTracker::PlayDoing(bool playAnimation)
{
    if (progressBar)
        progressBar->GetNode().SetActive(true);
    // Without a bar there is nothing to fill: an animated call then falls through to the end and
    // shows the icon and percentage at once, with no clip played.
    if (playAnimation && progressBar) {
        progressBar->SetFillAmount(0);
        // The icon and the percentage are switched on only when the fill completes, after 0.4
        // seconds. A stage that was waiting keeps its icon hidden until then.
        Tweens::Value(this, 0.0f, 1.0f, FillSeconds, [this](float fill) {
            progressBar->SetFillAmount(fill);
        }).OnComplete(this, [this] {
            onIcon->GetNode().SetActive(true);
            percentage->GetNode().SetActive(true);
            animator->Play("TutorialProgressIn");
        });
        return;
    }
    if (!playAnimation) {
        animator->Play("TutorialWait");
        // The still state sets the group's opacity itself, so the percentage is readable whatever
        // an earlier clip left there.
        if (const Ref<CanvasGroup> group = percentageGroup->Get<CanvasGroup>())
            group->SetAlpha(1);
        if (progressBar)
            progressBar->SetFillAmount(1);
    }
    onIcon->GetNode().SetActive(true);
    percentage->GetNode().SetActive(true);
}

void TutorialProgressTracker::PlayFinish(bool playAnimation)
{
    caption->SetColor(Define::PorgressFinishColor);
    checkIcon->SetActive(true);
    onIcon->GetNode().SetActive(true);
    if (progressBar)
        progressBar->SetFillAmount(1);
    if (playAnimation)
        animator->Play("TutorialProgressCheck");
}

void TutorialProgressTracker::SetCaptionColorFinished()
{
    caption->SetColor(Define::PorgressFinishColor);
}

// The line of stages

void TutorialProgress::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(progressTracker, line);
}

// With an anchored y of -20 and a height of 100 the result is 120. The sum holds while the line's
// pivot is on its top edge.
float TutorialProgress::BottomFromTop() const
{
    // The line hangs from the top edge, so its offset down and its height say where it ends.
    return -line->AnchoredPosition().y + line->Height();
}

void TutorialProgress::Setup(TutorialStep step, bool playAnimation)
{
    // Stages count from Introduction. If that were 3 and the step 5, current would be 2: trackers
    // 0 and 1 are finished, 2 is under way and the rest wait. A step before Introduction leaves
    // all waiting; one past the last tracker leaves all finished.
    const int current = static_cast<int>(step) - static_cast<int>(TutorialStep::Introduction);
    const int count = static_cast<int>(progressTracker.size());
    for (int index = 0; index < count; ++index) {
        const ProgressTrackerStatus status = index == current  ? ProgressTrackerStatus::Doing
                                             : index > current ? ProgressTrackerStatus::Waiting
                                                               : ProgressTrackerStatus::Finished;
        const ProgressTrackerPlace place = index == 0           ? ProgressTrackerPlace::Start
                                           : index == count - 1 ? ProgressTrackerPlace::End
                                                                : ProgressTrackerPlace::Middle;
        progressTracker[index]->Setup(status, place, playAnimation);
        // Has to follow the tracker's Setup, which gives a stage under way the waiting colour.
        if (index == current && index == count - 1)
            progressTracker[index]->SetCaptionColorFinished();
    }
}

// The registration's end

void TutorialComplete::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, submitButton);
}

void TutorialComplete::Setup(Callback<> submit)
{
    onSubmit = std::move(submit);
}

Task<> TutorialComplete::OnOpen()
{
    // The background grows past the safe area at both ends, the header only at the top.
    SafeAreaExpansionTop(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    // The callback is looked up at the click, so Setup may also come after opening; with none set,
    // a click does nothing.
    submitButton->OnClick(this, [this] {
        if (onSubmit)
            onSubmit();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet::Tutorial
