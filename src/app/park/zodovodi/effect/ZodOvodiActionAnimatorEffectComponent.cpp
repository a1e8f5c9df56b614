/*
 * Plays an effect through an animator and ends it when a named animation state is entered. It
 * starts disabled and invisible; OnStart connects the end signal and holds the speed at 0, and
 * Play shows it and lets it run.
 */
#include "app/park/zodovodi/effect/ZodOvodiActionAnimatorEffectComponent.h"

#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ZodOvodiActionAnimatorEffectComponent);

void ZodOvodiActionAnimatorEffectComponent::Describe(Fields& fields)
{
    ZodOvodiActionEffectComponent::Describe(fields);
    FIELDS(animator);
    OPTIONAL_FIELDS(finishStateName);
}

void ZodOvodiActionAnimatorEffectComponent::OnCreate()
{
    // Nothing shows of the rest pose before the play.
    animator->SetEnabled(false);
    SetRendererEnabled(false);
}

void ZodOvodiActionAnimatorEffectComponent::OnStart()
{
    animator->stateEntered.Connect(this, [this](const AnimatorState& entered) {
        // This is what ends a normal play: without a state of this name the effect finishes only
        // through other calls to Finish.
        if (entered.Is(finishStateName))
            Finish();
    });
    animator->SetSpeed(0);
    ready = true;
}

Task<> ZodOvodiActionAnimatorEffectComponent::Play(CancellationToken token)
{
    animator->SetEnabled(true);
    SetRendererEnabled(true);
    // OnStart sets the speed to 0, so Play must wait for it. Setting the speed to 1 earlier would
    // be undone and the animation would stand still.
    co_await WaitUntil(this, [this] { return ready; }, token);
    animator->SetSpeed(1);
    co_await ZodOvodiActionEffectComponent::Play(std::move(token));
}

void ZodOvodiActionAnimatorEffectComponent::Pause()
{
    ZodOvodiActionEffectComponent::Pause();
    animator->SetSpeed(0);
}

void ZodOvodiActionAnimatorEffectComponent::Stop()
{
    // Leaves the effect paused, not finished, with its animator off.
    SetState(EffectState::Pause);
    animator->SetEnabled(false);
}

void ZodOvodiActionAnimatorEffectComponent::SetTrigger(std::string_view triggerName)
{
    animator->SetTrigger(triggerName);
}

Task<> ZodOvodiActionAnimatorEffectComponent::DisposeInternal(CancellationToken)
{
    // Finishes at once, with no fade to wait for.
    Finish();
    co_return;
}

} // namespace Verant::Pomlet::Park
