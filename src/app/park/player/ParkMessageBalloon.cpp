/*
 * Runs the speech balloon and the typing balloon of a park avatar from their animators. Showing a
 * balloon activates its node, sets its layer and order, subscribes to the animator and starts the
 * opening state; entering "End" then hides it. A message also keeps the time it appeared, so that
 * after its owner was out of sight it can rejoin its loop at the right point.
 */
#include "app/park/player/ParkMessageBalloon.h"

#include "engine/ui/RectTransform.h"

#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {
namespace {

// State names that the animators of both balloons must carry. A renamed "End" would leave a
// balloon active after its animation.
constexpr std::string_view InState = "balloon_in";
constexpr std::string_view LoopState = "balloon_loop";
constexpr std::string_view OutState = "balloon_out";
constexpr std::string_view EndState = "End";

} // namespace

REGISTER_COMPONENT(ParkMessageBalloon);
REGISTER_COMPONENT(ParkMessageWritingBalloon);

void ParkMessageBalloon::Describe(Fields& fields)
{
    FIELDS(text, panel, animator, canvas, loopSeconds);
    OPTIONAL_FIELDS(sortingLayerName);
}

void ParkMessageBalloon::Show(std::string message, bool playSe, Callback<> finish)
{
    onFinish = std::move(finish);
    GetNode().SetActive(true);
    canvas->SetSortingLayer(sortingLayerName);
    StepInFront();
    ReserveOnFinishOnAnimEnd(true);
    text->SetText(std::move(message));
    if (playSe && soundHandler)
        soundHandler->PlaySystemSe(SeType::ParkBalloon);
    // Under a hidden parent nothing plays and nothing is subscribed, but the words and the clock
    // are set, so RestoreBalloon can pick the message up later.
    if (animator->GetNode().IsActiveInHierarchy())
        animator->Play(InState, 0);
}

void ParkMessageBalloon::StepInFront()
{
    // Balloons of one sorting order stand by their figures' depth, which left a new line under an older balloon of a
    // figure a little nearer.
    const Node* top = &GetNode();
    // The search starts at the topmost node, so it reaches balloons of other figures too: they
    // drop to 32765 and this one takes 32766.
    while (const Node* above = top->ParentPointer())
        top = above;
    for (const Ref<ParkMessageBalloon>& other : top->GetAllInChildren<ParkMessageBalloon>())
        if (other.Get() != this)
            other->canvas->SetSortingOrder(EarlierSortingOrder);
    canvas->SetSortingOrder(SortingOrder);
}

void ParkMessageBalloon::SetTailAt(float share)
{
    panel->SetPivot({share, panel->Pivot().y});
}

void ParkMessageBalloon::Hide()
{
    disposable = {};
    GetNode().SetActive(false);
}

bool ParkMessageBalloon::IsActive() const
{
    return GetNode().IsActiveSelf();
}

std::string_view ParkMessageBalloon::ShownText() const
{
    return text->GetText();
}

void ParkMessageBalloon::ReserveOnFinishOnAnimEnd(bool saveTime)
{
    if (saveTime)
        appearTime = Time::Now();
    if (!animator->GetNode().IsActiveInHierarchy())
        return;
    disposable = animator->stateEntered.Connect(this, [this](const AnimatorState& state) {
        if (!state.Is(EndState))
            return;
        // Hidden before the finish runs, so a callback that shows a new message isn't undone by
        // this hide.
        Hide();
        onFinish();
    });
}

void ParkMessageBalloon::RestoreBalloon()
{
    ReserveOnFinishOnAnimEnd(false);
    const double elapsed = Time::Now() - appearTime;
    // A balloon whose time is up goes without running its finish, since Hide drops the
    // subscription.
    if (loopSeconds <= elapsed) {
        Hide();
        return;
    }
    // A balloon kept out of sight meanwhile comes back with its words.
    if (!IsActive()) {
        GetNode().SetActive(true);
        ReserveOnFinishOnAnimEnd(false);
    }
    // The loop resumes at its share of the time gone: with a loop of 4 seconds, 1 second after
    // showing gives 0.25.
    if (animator->GetNode().IsActiveInHierarchy())
        animator->Play(LoopState, static_cast<float>(elapsed / loopSeconds));
}

void ParkMessageWritingBalloon::Describe(Fields& fields)
{
    FIELDS(animator, canvas);
    OPTIONAL_FIELDS(sortingLayerName);
}

void ParkMessageWritingBalloon::Show()
{
    GetNode().SetActive(true);
    canvas->SetSortingLayer(sortingLayerName);
    // Dots that say someone types never cover what was said.
    canvas->SetSortingOrder(ParkMessageBalloon::EarlierSortingOrder);
    disposable = animator->stateEntered.Connect(this, [this](const AnimatorState& state) {
        if (state.Is(EndState))
            GetNode().SetActive(false);
    });
    animator->Play(InState, 0);
}

void ParkMessageWritingBalloon::Hide(bool force)
{
    if (!IsActive())
        return;
    // Without force the node stays active, and IsActive stays true, until the animator enters
    // "End".
    animator->Play(OutState, 0);
    if (force)
        GetNode().SetActive(false);
}

bool ParkMessageWritingBalloon::IsActive() const
{
    return GetNode().IsActiveSelf();
}

} // namespace Verant::Pomlet::Park
