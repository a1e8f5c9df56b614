/*
 * Plays washing, feeding, droppings and gas for the player's creature, mostly by handing the
 * creature and the place holder to functions kept in the services. Where washing or droppings
 * can't be played, a callback runs at once so that the caller goes on. Gas uses the creature's own
 * animation, in a coroutine that must look again at the creature after it has waited.
 */
#include "app/park/player/ParkPlayer.h"
#include "app/care/PotShowerEffect.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"

#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

// Shows the avatar's effect only when the player is ready; PlayHomSkillEff asks for no more than
// an avatar.
void ParkPlayer::PlayHomSkillEffect()
{
    if (IsReady())
        PlayHomSkillEff();
}

void ParkPlayer::PlayHomSkillEff()
{
    if (diz)
        diz->PlayHomSkillEff();
}

void ParkPlayer::PlayShowerEffect(Callback<> onFinish)
{
    // Without a creature or a way to wash it, the shower is over at once, so that no step waits for it.
    if (!pomlet || !services.playShowerEffect) {
        onFinish();
        return;
    }
    PlayHomSkillEffect();
    // One shower runs at a time: the node of the earlier effect is destroyed before a new one is
    // made.
    if (activeShowerEffect) {
        activeShowerEffect->GetNode().Destroy();
        activeShowerEffect = nullptr;
    }
    // The effect is sized to the creature as seen, the node's scale times the rig's: 1.5 and 0.8
    // give 1.2. Without a rig the second factor is 1.
    const float rigScale = pomlet->Entity() ? pomlet->Entity()->GetNode().LocalScale().x : 1;
    const float scale = pomlet->GetNode().LocalScale().x * rigScale;
    activeShowerEffect = services.playShowerEffect(*pomlet, scale, placeHolder, std::move(onFinish));
}

void ParkPlayer::PlayFeedAction(Ref<const ::item::FeedEffectData> effectData, Callback<Task<>(bool)> onFinish)
{
    if (disposed || !pomlet)
        return;
    PlayHomSkillEffect();
    services.playFeedAction(*pomlet, placeHolder, std::move(effectData), std::move(onFinish));
}

void ParkPlayer::PlayExcreteVerera(const ::pomlet::ToiletInfo& toiletInfo, bool playHomSkillEffect,
                                   Callback<> onPomletAnimationFinished, Callback<void(Ref<Verera>)> onExcreteDd,
                                   Callback<> onVereraAnimationFinished)
{
    if (!pomlet || !services.playExcreteVerera) {
        onPomletAnimationFinished();
        return;
    }
    if (playHomSkillEffect)
        PlayHomSkillEffect();
    services.playExcreteVerera(*pomlet, toiletInfo, pomlet->GetNode().LocalScale().x, placeHolder,
                               std::move(onPomletAnimationFinished), std::move(onExcreteDd),
                               std::move(onVereraAnimationFinished), nullptr);
}

void ParkPlayer::PlayExcreteDefaultScaleVerera(int vereraAmount, Callback<> onPomletAnimationFinished,
                                               Callback<void(Ref<Verera>)> onExcreteDd,
                                               Callback<> onVereraAnimationFinished, Ref<Node> parentTransform)
{
    if (!pomlet || !services.playExcreteVerera) {
        onPomletAnimationFinished();
        return;
    }
    ::pomlet::ToiletInfo toilet;
    // Builds the toilet data from the bare amount, with no trouble, and passes a scale of 1 in
    // place of the creature's own.
    toilet.set_excreted_dd(vereraAmount);
    toilet.set_toilet_trouble(false);
    services.playExcreteVerera(*pomlet, toilet, 1, placeHolder, std::move(onPomletAnimationFinished),
                               std::move(onExcreteDd), std::move(onVereraAnimationFinished), parentTransform);
}

void ParkPlayer::PlayGasAnimation(Callback<> onFinish, Callback<> onExcreteDd)
{
    // The coroutine is started and not awaited, so the caller learns of its progress through the
    // two callbacks.
    PlayGas(std::move(onFinish), std::move(onExcreteDd)).Forget();
}

Task<> ParkPlayer::PlayGas(Callback<> onFinish, Callback<> onExcreteDd)
{
    // A creature that is absent or can't move plays nothing, but the gas still comes.
    if (!pomlet || !pomlet->CanMove()) {
        onExcreteDd();
        co_return;
    }
    // The creature's own dropping animation brings the gas at the moment it drops; one already dropping jumps to that
    // moment, gives the gas at once and goes on by itself.
    if (pomlet->CurrentAnimation() == IslandPomlet::AnimationType::DD) {
        // A reference of its own keeps this creature alive through the wait, even if the player's
        // member changes meanwhile.
        const Ref<ParkPomlet> dropping = pomlet;
        if (const auto rig = dropping->Entity(); rig && rig->Animation()) {
            const float moment = co_await rig->Animation()->GetExcreteDdEventTime();
            // During the wait the rig may have been destroyed or the creature may have turned to
            // another animation; jumping then would force it back into dropping.
            if (!rig->GetNode().IsDestroyed() && rig->Animation() &&
                dropping->CurrentAnimation() == IslandPomlet::AnimationType::DD)
                rig->Animation()->PlayInFixedTime(PomletAnimationType::DD, moment);
        }
        onExcreteDd();
        co_return;
    }
    pomlet->PlayExcreteDdAnimation(std::move(onFinish), std::move(onExcreteDd));
}

} // namespace Verant::Pomlet::Park
