/*
 * Puts targeted creatures to sleep in two stages. SleepZodOvodiAction resolves the cast's targets
 * to players in Setup, then on activation queues a separate SleepEffectZodOvodiAction on each
 * target that may still fall asleep, and ends without waiting for them. The effect action attaches
 * its visual to the creature, plays the Sleep animation and lasts until the creature changes to
 * another animation or the token is cancelled. The two are linked by sleepEffectZodOvodiId, which
 * must name a sleep effect in the room's holder.
 */
#include "app/park/zodovodi/action/SleepZodOvodiAction.h"

#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionTask.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet::Park {

namespace {

using enum PomletAnimationType;
/// What a creature may be doing when it is put to sleep.
constexpr std::array ValidAnimationTypes{Idle, Walk, Sleep, Flying, FlyingIn, FlyingOut, Unique};
/// Tricks that keep their player's creature awake.
constexpr std::array BlockSleepZodOvodiActionTypes{ZodOvodiActionType::Gift, ZodOvodiActionType::Freeze,
                                                   ZodOvodiActionType::Gas, ZodOvodiActionType::Stone,
                                                   ZodOvodiActionType::SleepEffect};

// SleepEffect is among the blocking types, so a creature already under the effect does not get a
// second one. Empty entries in the list are passed over.
bool KeptAwake(const std::vector<Ref<ZodOvodiAction>>& running)
{
    return std::ranges::any_of(running, [](const Ref<ZodOvodiAction>& action) {
        return action &&
               std::ranges::find(BlockSleepZodOvodiActionTypes, action->Type()) != BlockSleepZodOvodiActionTypes.end();
    });
}

} // namespace

REGISTER_COMPONENT(SleepZodOvodiAction);
REGISTER_COMPONENT(SleepEffectZodOvodiAction);

void SleepZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(sleepEffectZodOvodiId);
    OPTIONAL_FIELDS(range);
}

// The resolved targets and the room go along with the settings, so a copy taken after Setup can be
// activated without resolving them again.
void SleepZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* sleep = dynamic_cast<const SleepZodOvodiAction*>(&source)) {
        range = sleep->range;
        sleepEffectZodOvodiId = sleep->sleepEffectZodOvodiId;
        room = sleep->room;
        targetPlayerList = sleep->targetPlayerList;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> SleepZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> givenRoom)
{
    room = std::move(givenRoom);
    const auto& targets = Parameters().TargetPomletList();
    for (const Ref<ParkPlayer>& player : room->getAllPlayers()) {
        const Ref<ParkPomlet> pomlet = player ? player->Pomlet() : nullptr;
        if (!pomlet)
            continue;
        // Player and creature must both match. If the cast names creature 7 of a player who now
        // has creature 9, that player is not a target.
        const ZodOvodiActionParameters::PomletInfo info{player->MyCode(), pomlet->PomletUid()};
        if (std::ranges::find(targets, info) != targets.end())
            targetPlayerList.emplace_back(player);
    }
    // The copy is refused when the room has no holder, or when the id finds nothing or an action
    // of another kind. Having no targets is no reason to refuse.
    co_return room->holder&& dynamic_cast<SleepEffectZodOvodiAction*>(room->holder->Get(sleepEffectZodOvodiId).Get());
}

Task<> SleepZodOvodiAction::ActivateInternal(CancellationToken)
{
    // Targets are held weakly, so a player who has gone since Setup is skipped. What the creature
    // is doing is judged now, not at Setup, because it may have changed in between.
    for (const Weak<ParkPlayer>& weak : targetPlayerList) {
        const Ref<ParkPlayer> player = weak.Lock();
        const Ref<ParkPomlet> pomlet = player ? player->Pomlet() : nullptr;
        // The creature must be in one of the listed animations, not attached to anyone, and free
        // of the tricks that keep it awake. Sleep itself is listed, so one that is asleep without
        // the effect still gets it.
        if (!pomlet ||
            std::ranges::find(ValidAnimationTypes, pomlet->CurrentAnimation()) == ValidAnimationTypes.end() ||
            pomlet->AttachType() != ExternalPomletAttachType::None ||
            KeptAwake(room->getRunningZodOvodiActions(player->MyCode())))
            continue;
        // The parameters name the sleeping player and its creature, not the caster, and the task
        // joins that player's own queue.
        ZodOvodiActionParameters parameters = ZodOvodiActionParameters::CreateForSleepEffect(
            sleepEffectZodOvodiId, player->MyCode(), pomlet->PomletUid());
        player->AddZodOvodiActionTask(
            Make<ZodOvodiActionTask>(room->createZodOvodiAction(std::move(parameters), false)));
    }
    // With nothing awaited above, this statement is what makes the function a coroutine.
    co_return;
}

void SleepEffectZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(effectName);
}

void SleepEffectZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* sleep = dynamic_cast<const SleepEffectZodOvodiAction*>(&source)) {
        effectName = sleep->effectName;
        effect = sleep->effect;
    }
    ZodOvodiAction::Copy(source);
}

// The creature is looked up after the load, as it may have left or changed while the template was
// loading.
Task<bool> SleepEffectZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    const Ref<Template> loaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), effectName);
    const Ref<ParkPlayer> sleeper = Activator();
    const Ref<ParkPomlet> pomlet = sleeper ? sleeper->Pomlet() : nullptr;
    if (!pomlet)
        co_return false;
    effect = SpawnEffect(loaded, Ref<Node>(pomlet->GetNode()));
    if (!effect)
        co_return false;
    // The effect is a child of the creature's node but is placed in world space, at the first
    // point of the creature's bounds with the creature's own depth added.
    effect->GetNode().SetWorldPosition(pomlet->GetRectBounds().first + Vec3(0, 0, pomlet->GetNode().WorldPosition().z));
    co_return true;
}

Task<> SleepEffectZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> sleeper = Activator();
    const Ref<ParkPomlet> pomlet = sleeper ? sleeper->Pomlet() : nullptr;
    if (!pomlet || !sleeper->Ready())
        co_return;
    if (effect)
        effect->Play();
    // Not every creature has an agent. One that does is stopped before the Sleep animation starts,
    // since a change to any other animation ends this trick.
    if (IslandPomletAgent* agent = pomlet->Agent())
        agent->Stop();
    pomlet->PlayAnimation(PomletAnimationType::Sleep, true, {});
    TaskCompletionSource<> woken;
    // Subscribed after the switch to Sleep: from here on, a report of any other animation counts
    // as waking. The subscription is kept in a field so that OnDispose can end it.
    disposable = pomlet->CurrentAnimationObservable().Subscribe(this, [woken](PomletAnimationType animation) {
        if (animation != PomletAnimationType::Sleep)
            woken.SetResult();
    });
    co_await WithCancellation(woken.GetTask(), token);
}

// The subscription ends first, so animation changes during or after the disposal no longer reach
// this action.
void SleepEffectZodOvodiAction::OnDispose()
{
    disposable.Dispose();
    DisposeEffect(effect);
}

} // namespace Verant::Pomlet::Park
