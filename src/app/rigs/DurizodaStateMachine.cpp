/*
 * Republishes an animator's state signals as observables and works out when a state's first pass
 * is about to end. Of is the way in: it finds or adds the watcher and connects it, after which
 * entries reset the end flags and updates set them.
 */
#include "app/rigs/DurizodaStateMachine.h"

#include "engine/core/Time.h"

namespace Verant::Pomlet {

Ref<DurizodaStateMachine> DurizodaStateMachine::Of(Animator& animator)
{
    Ref<DurizodaStateMachine> watcher = animator.GetNode().GetOrAdd<DurizodaStateMachine>();
    // Connects only when the animator differs, so repeated calls don't publish each event twice.
    if (watcher->watched.Get() != &animator)
        watcher->Watch(animator);
    return watcher;
}

void DurizodaStateMachine::Watch(Animator& animator)
{
    watched = Weak<Animator>(animator);
    animator.stateEntered.Connect(this, [this](const AnimatorState& state) { OnStateEnter(state); });
    animator.stateUpdated.Connect(this, [this](const AnimatorState& state) { OnStateUpdate(state); });
    animator.stateExited.Connect(this, [this](const AnimatorState& state) { onStateExitSubject.OnNext(state); });
}

void DurizodaStateMachine::OnStateEnter(const AnimatorState& state)
{
    isLoopEnd[0] = false;
    isLoopEnd[1] = false;
    onStateEnterSubject.OnNext(state);
}

void DurizodaStateMachine::OnStateUpdate(const AnimatorState& state)
{
    // Kept before the transition check, so the time stays current during a cross-fade too.
    normalizedTime = state.normalizedTime;
    const Ref<Animator> animator = watched.Lock();
    if (!animator || animator->IsInTransition())
        return;
    // VariableAction1 has a flag of its own; all other states share the second.
    bool& ended = isLoopEnd[state.nameHash == variableAction1NameHash ? 0 : 1];
    const float oneFrame = 1.0f / static_cast<float>(Time::TargetFrameRate());
    // At 30 frames a second, a state 0.5 s long ends at 1 - 0.0333 / 0.5, about 0.933. Later
    // passes stay above that, which is why the flag is needed.
    if (!ended && state.normalizedTime >= 1 - oneFrame / state.length) {
        ended = true;
        onLoopEndSubject.OnNext();
    }
}

} // namespace Verant::Pomlet
