/*
 * Plays a list of animations by callback: the end of one clip asks for the next index, and the
 * index past the last reports the finish. Disposal is checked between clips, so a disposed list
 * ends without calling onFinish.
 */
#include "app/creatures/AnimationListAction.h"

namespace Verant::Pomlet {

void AnimationListAction::Start(Callback<> onFinish, Callback<> cancel)
{
    onCancel = std::move(cancel);
    // A loop has no end to report, so onFinish is dropped here.
    if (loop && !types.empty()) {
        PlayOne(types.front(), true, {});
        return;
    }
    PlayAnimations(0, std::move(onFinish));
}

void AnimationListAction::PlayAnimations(std::size_t index, Callback<> onFinish)
{
    if (disposed)
        return;
    if (index >= types.size()) {
        if (onFinish)
            onFinish();
        return;
    }
    PlayOne(types[index], false, {this, [this, index, onFinish] { PlayAnimations(index + 1, onFinish); }});
}

void AnimationListAction::Cancel(Callback<> onFinish)
{
    const Ref<AnimationListAction> keep(this); // A callback may drop the agent's hold on it.
    Callback<> cancel = std::move(onCancel);
    if (order == CancelOrder::CancelFirst && cancel)
        cancel();
    if (onFinish)
        onFinish();
    if (order == CancelOrder::FinishFirst && cancel)
        cancel();
}

} // namespace Verant::Pomlet
