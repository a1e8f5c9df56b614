/*
 * Adds callbacks and an observable end flag to Animator. Play starts a state and leaves a detached
 * RunActions task to call the actions on later frames. GetIsEndReactiveProperty instead keeps a
 * watcher component on the animator's node, which refreshes its flag each frame; both rely on
 * IsEnd.
 */
#include "app/core/extensions/AnimatorExtension.h"

#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

/// Keeps an animator's end flag beside it, so that the two go together.
class AnimatorEndWatcher final : public Component {
public:
    const ReactiveProperty<bool>& Watch(const Ref<Animator>& animator)
    {
        // The weak reference keeps the frame callback from holding the animator alive.
        const auto refresh = [this, watched = Weak(animator)] { isEnd.SetValue(AnimatorExtension::IsEnd(watched)); };
        // On the frame loop, since a component's own update stops while its node is hidden.
        if (!frames.IsActive())
            frames = FrameLoop::On(Phase::Update).Connect(this, refresh);
        // Refreshing at once gives the caller a current value before the next frame.
        refresh();
        return isEnd;
    }

private:
    ReactiveProperty<bool> isEnd;
    Subscription frames;
};

Task<> RunActions(Ref<Animator> animator, Callback<> nextFrameAction, Callback<> endAction)
{
    if (!nextFrameAction && !endAction)
        co_return;
    // The end is first checked a frame after Play, never in the same call.
    co_await NextFrame(animator->Lifetime());
    nextFrameAction();
    while (endAction && !AnimatorExtension::IsEnd(animator))
        co_await NextFrame(animator->Lifetime());
    // IsEnd also counts a missing animator as ended, so the loop can stop for that reason, and
    // endAction is then skipped.
    if (animator)
        endAction();
}

} // namespace

REGISTER_COMPONENT(AnimatorEndWatcher);

void AnimatorExtension::Play(const Ref<Animator>& animator, std::string_view stateName, float normalizedTime,
                             Callback<> nextFrameAction, Callback<> endAction)
{
    animator->Play(stateName, normalizedTime);
    RunActions(animator, std::move(nextFrameAction), std::move(endAction)).Forget();
}

void AnimatorExtension::Play(const Ref<Animator>& animator, int stateNameHash, float normalizedTime,
                             Callback<> nextFrameAction, Callback<> endAction)
{
    animator->Play(stateNameHash, normalizedTime);
    RunActions(animator, std::move(nextFrameAction), std::move(endAction)).Forget();
}

bool AnimatorExtension::IsEnd(const Ref<Animator>& animator)
{
    return !animator || animator->HasEnded();
}

const ReactiveProperty<bool>& AnimatorExtension::GetIsEndReactiveProperty(const Ref<Animator>& animator)
{
    // GetOrAdd reuses the node's watcher, so repeated calls share one property. Unlike IsEnd, this
    // needs an animator that is not null.
    return animator->GetNode().GetOrAdd<AnimatorEndWatcher>()->Watch(animator);
}

} // namespace Verant::Pomlet
