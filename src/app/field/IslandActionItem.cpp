/*
 * Runs a toy's side of a creature's play: its one-time callbacks and the times when it is busy.
 * Two flags decide whether it is free, one for the creature's use and one for the toy's own
 * motion, and they are set and cleared separately. Clip events reach the toy through
 * IslandActionItemAnimationEvent, which passes on the one event name it knows.
 */
#include "app/field/IslandActionItem.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandActionItem);
REGISTER_COMPONENT(IslandActionItemAnimationEvent);

void IslandActionItem::Describe(Fields& fields)
{
    FIELDS(actionType, moveTargetTransform, itemAnimator, actionTargetTransform, actionTime);
}

void IslandActionItem::PlayAnimationEventAction()
{
    // Moved out first: the action may set the next one.
    if (auto action = std::exchange(animationEventAction, {}))
        action();
}

void IslandActionItem::PlayCancelAction()
{
    if (auto action = std::exchange(cancelAction, {}))
        action();
}

void IslandActionItem::ResetPomlet()
{
    // Both callbacks are dropped without being run. They go before the flag changes, so an
    // observer of the flag can set new ones that last. The toy's own motion is not stopped, so it
    // may still be busy afterwards.
    animationEventAction = {};
    cancelAction = {};
    SetIsPomletPlaying(false);
}

void IslandActionItem::UseActionItemForAnimation(std::string_view animationName, Callback<> onFinish)
{
    // A toy without the clip has nothing to play: it is done at once, or the creature on it would wait for ever.
    if (!itemAnimator || !itemAnimator->HasState(animationName)) {
        Log::Warning("The toy {0} has no clip \"{1}\".", GetNode().Name(), animationName);
        if (onFinish)
            onFinish();
        return;
    }
    isItemPlaying = true;
    AnimatorExtension::Play(itemAnimator, animationName, 0, {}, {this, [this, onFinish = std::move(onFinish)] {
                                                                     // Cleared before `onFinish`, which therefore finds
                                                                     // the toy's own motion over and may start the next
                                                                     // one.
                                                                     isItemPlaying = false;
                                                                     if (onFinish)
                                                                         onFinish();
                                                                 }});
}

void IslandActionItem::UseActionItemForSeconds(int seconds)
{
    StayBusy(seconds).Forget();
}

Task<> IslandActionItem::StayBusy(int seconds)
{
    // Set before the first wait, and shared with the clip's playing: one flag, not a count, so
    // uses should not overlap.
    isItemPlaying = true;
    co_await Delay(seconds, Lifetime());
    isItemPlaying = false;
}

void IslandActionItemAnimationEvent::Describe(Fields& fields)
{
    FIELDS(actionItem);
}

void IslandActionItemAnimationEvent::OnClipEvent(const ClipEvent& event)
{
    if (event.name == "PlayAnimationEventAction")
        PlayAnimationEventAction();
}

void IslandActionItemAnimationEvent::PlayAnimationEventAction()
{
    // Without an action item the event is ignored.
    if (actionItem)
        actionItem->PlayAnimationEventAction();
}

} // namespace Verant::Pomlet
