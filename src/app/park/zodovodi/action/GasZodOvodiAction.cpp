/*
 * Runs the gas trick in two stages: Setup loads the puff and parks it, inactive, at the creature's
 * rear, and ActivateInternal plays the animation that releases it. The animation reports back
 * through two callbacks, which set gasOut and animationOver, and ActivateInternal sleeps until one
 * of them is true. OnGasOut places the puff and plays the note, and OnDispose gives the effect
 * back.
 */
#include "app/park/zodovodi/action/GasZodOvodiAction.h"

#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <array>
#include <cmath>

namespace Verant::Pomlet::Park {

namespace {

using Zod = ZodOvodiActionType;
constexpr std::array GasBlockedInSelf{Zod::VerEra, Zod::Pair, Zod::Sleep};

} // namespace

REGISTER_COMPONENT(GasZodOvodiAction);

void GasZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(pomletEffectName);
}

ZodOvodiAction::Types GasZodOvodiAction::BlockZodOvodiActionTypesInSelf() const
{
    return GasBlockedInSelf;
}

// A source of another type passes on only the base part. The two progress flags are not copied,
// while the effect reference is, so both actions then refer to one puff.
void GasZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* gas = dynamic_cast<const GasZodOvodiAction*>(&source)) {
        pomletEffectName = gas->pomletEffectName;
        pomletEffect = gas->pomletEffect;
        musicalScale = gas->musicalScale;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> GasZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    if (!Activator())
        co_return false;
    musicalScale = Parameters().AdditionalParameters().TryGetMusicalScale().value_or(std::string());
    const Ref<Template> loaded =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);
    if (!loaded)
        co_return true; // It runs, with nothing to see or hear.
    // The caster is asked for again because it may have gone while the template loaded.
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    const Ref<Node> rear = pomlet ? pomlet->GetButtPositionTransform() : nullptr;
    if (!rear)
        co_return false;
    pomletEffect = SpawnEffect(loaded, rear);
    if (!pomletEffect)
        co_return true;
    pomletEffect->SetTargetPotObject(*pomlet);
    pomletEffect->GetNode().SetActive(false);
    co_return true;
}

Task<> GasZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    // Setup also succeeds without an effect, so the missing puff is caught here, before the
    // animation starts.
    if (!pomletEffect || !pomlet || pomlet->AttachType() != ExternalPomletAttachType::None)
        co_return;
    caster->PlayGasAnimation({this,
                              [this] {
                                  animationOver = true;
                                  if (const Ref<ParkPlayer> owner = Activator())
                                      owner->StartPomletAgent();
                              }},
                             {this, [this] { OnGasOut(); }});
    // An animation cut short brings no gas.
    co_await WaitUntil(this, [this] { return gasOut || animationOver; }, token);
    if (gasOut)
        co_await pomletEffect->Play(token);
}

void GasZodOvodiAction::OnGasOut()
{
    // The flag is raised before the other checks, so the waiting ActivateInternal wakes even
    // without a puff, and a second call changes nothing.
    if (std::exchange(gasOut, true) || !pomletEffect || pomletEffect->IsDestroyed())
        return;
    Node& puff = pomletEffect->GetNode();
    puff.SetActive(true);
    // Brings the turn into 0 to 360: -90 stays -90, becomes 270, and remains 270. Only this turn
    // is kept, so the puff stands upright however the rear is tilted.
    const float turn = std::fmod(std::fmod(puff.WorldEuler().y, 360.0f) + 360.0f, 360.0f);
    puff.SetWorldEuler({0, turn, 0});
    puff.SetLocalPosition(Vec3(0));
    PlaySe(ZodOvodiActionUtils::GetGasMusicalScaleSeType(musicalScale));
}

void GasZodOvodiAction::OnDispose()
{
    DisposeEffect(pomletEffect);
}

} // namespace Verant::Pomlet::Park
