/*
 * Carries out tricks that resize the caster's avatar or creature, or put the creature in the
 * avatar's hold, by asking the player for the move and waiting for its callback. Setup turns the
 * cast's parameters into fields and refuses the copy when the caster or the needed parameter is
 * absent. ActivateInternal works from those fields, so Setup has to come first. It looks the
 * caster up again and ends at once if there is none; cancelling the token ends the wait early.
 */
#include "app/park/zodovodi/action/MoveZodOvodiActions.h"

#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet::Park {

namespace {

constexpr std::array EndedByPair{ZodOvodiActionType::Ghost};

} // namespace

REGISTER_COMPONENT(ScaleZodOvodiAction);
REGISTER_COMPONENT(PairZodOvodiAction);

void ScaleZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(isBig);
}

// Type() answers from isBig, which starts as true, so a shrinking trick copied without it would
// report ScaleBig.
void ScaleZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* scale = dynamic_cast<const ScaleZodOvodiAction*>(&source)) {
        isBig = scale->isBig;
        creatureType = scale->creatureType;
        scaleStatusType = scale->scaleStatusType;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> ScaleZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    const auto status = Parameters().AdditionalParameters().TryGetScaleStatusType();
    if (!Activator() || !status)
        co_return false;
    scaleStatusType = *status;
    // A cast that lists no creature scales the avatar; one that lists a creature or more scales
    // the creature.
    creatureType = Parameters().ActivatorPomletList().empty() ? CreatureType::Diz : CreatureType::Pomlet;
    co_return true;
}

Task<> ScaleZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    if (!caster)
        co_return;
    // The callback keeps its own copy of the source, and completing it releases the wait below, so
    // the trick lasts exactly as long as the move unless cancelled.
    TaskCompletionSource<> done;
    caster->Scale(creatureType, scaleStatusType, false, {this, [done] { done.SetResult(); }});
    co_await WithCancellation(done.GetTask(), token);
}

ZodOvodiAction::Types PairZodOvodiAction::DisposeZodOvodiActionTypes() const
{
    return EndedByPair;
}

void PairZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* pair = dynamic_cast<const PairZodOvodiAction*>(&source))
        attachType = pair->attachType;
    ZodOvodiAction::Copy(source);
}

Task<bool> PairZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    const auto type = Parameters().AdditionalParameters().TryGetAttachType();
    if (!Activator() || !type)
        co_return false;
    attachType = *type;
    co_return true;
}

Task<> PairZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    // Pairing needs both sides present: the creature to be held and the avatar that holds it.
    if (!pomlet || !caster->Diz())
        co_return;
    // A creature with no way of being held like this never reports the attach done: the pair ends at once then,
    // rather than holding the caster's queue for good.
    const auto& configs = pomlet->AttachConfigs();
    if (std::ranges::none_of(
            configs, [this](const AttachConfig& config) { return config.type == static_cast<int>(attachType); }))
        co_return;
    TaskCompletionSource<> done;
    caster->Attach(attachType, {this, [done] { done.SetResult(); }});
    co_await WithCancellation(done.GetTask(), token);
}

} // namespace Verant::Pomlet::Park
