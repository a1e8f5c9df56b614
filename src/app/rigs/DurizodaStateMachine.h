#pragma once

#include "app/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// Watches the states of a rig's animator for the clip players: it publishes entries, exits and, once per entry, the
/// moment one frame before the end of a state's first pass (never during a cross-fade), and keeps the normalised
/// time of the state last updated.
class DurizodaStateMachine final : public Component {
public:
    /// The watcher of an animator, added to its node the first time.
    static Ref<DurizodaStateMachine> Of(Animator& animator);

    const Observable<AnimatorState>& OnStateEnterObservable() const { return onStateEnterSubject; }
    const Observable<AnimatorState>& OnStateExitObservable() const { return onStateExitSubject; }
    const Observable<Unit>& OnLoopEndObservable() const { return onLoopEndSubject; }
    /// Whole passes plus the fraction of the present one.
    float NormalizedTime() const { return normalizedTime; }

private:
    void Watch(Animator& animator);
    void OnStateEnter(const AnimatorState& state);
    void OnStateUpdate(const AnimatorState& state);

    Weak<Animator> watched;
    int variableAction1NameHash = Animator::NameHash("VariableAction1");
    bool isLoopEnd[2] = {false, false};
    Subject<AnimatorState> onStateEnterSubject;
    Subject<AnimatorState> onStateExitSubject;
    Subject<Unit> onLoopEndSubject;
    float normalizedTime = 0;
};

} // namespace Verant::Pomlet
