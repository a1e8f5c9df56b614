/*
 * Plays one effect over the caster's avatar and then another over the creature. Setup loads the
 * templates, spawns both effects under their figures and leaves them in homEffect and
 * pomletEffect; ActivateInternal only plays what it finds there, so Setup has to run first.
 * OnDispose removes the effects and lets the creature sleep again. The mass field variant replaces
 * Setup alone, hanging the avatar's effect on the caster's slot.
 */
#include "app/park/zodovodi/action/StampZodOvodiAction.h"

#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(StampZodOvodiAction);

void StampZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(homEffectName, pomletEffectName);
    OPTIONAL_FIELDS(useUniquePrefabOnMassField);
}

// A source of another type leaves the stamp's own fields as they are, while the base part is
// copied either way. The effects are taken over as references, so the copy points at the instances
// the source spawned.
void StampZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* stamp = dynamic_cast<const StampZodOvodiAction*>(&source)) {
        homEffectName = stamp->homEffectName;
        pomletEffectName = stamp->pomletEffectName;
        useUniquePrefabOnMassField = stamp->useUniquePrefabOnMassField;
        homEffect = stamp->homEffect;
        pomletEffect = stamp->pomletEffect;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> StampZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    if (!Activator())
        co_return false;
    const Ref<Template> homTemplate =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
    // Equal names reuse the first template, which saves a load; the two effects are still separate
    // instances.
    const Ref<Template> pomletTemplate =
        homEffectName == pomletEffectName
            ? homTemplate
            : co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);

    // Asked for anew because the caster may have gone while the templates loaded. A missing avatar
    // or creature just leaves its effect null, and Setup still succeeds.
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    if (hom && hom->Entity()) {
        homEffect = SpawnEffect(homTemplate, Ref<Node>(hom->Entity()->GetNode()));
        if (homEffect) {
            hom->ApplyOverheadEffectPlayPosition(homEffect->GetNode());
            homEffect->SetTargetPotObject(*hom);
        }
    }
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (pomlet && pomlet->Entity()) {
        pomletEffect = SpawnEffect(pomletTemplate, Ref<Node>(pomlet->Entity()->GetNode()));
        if (pomletEffect) {
            pomlet->ApplyOverheadEffectPlayPosition(pomletEffect->GetNode());
            pomletEffect->SetTargetPotObject(*pomlet);
        }
    }
    co_return true;
}

void StampZodOvodiAction::SetSkipSleep(bool skip) const
{
    const Ref<ParkPlayer> caster = Activator();
    if (const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr)
        pomlet->skipSleepAction = skip;
}

Task<> StampZodOvodiAction::ActivateInternal(CancellationToken token)
{
    SetSkipSleep(true);
    std::vector<Task<>> playing;
    if (homEffect) {
        playing.push_back(homEffect->Play(token));
        // The delay belongs to the avatar's stamp: with homEffect null, the creature's starts at
        // once. Play is kept in the list and not awaited here, so the two stamps can overlap.
        co_await DelayMilliseconds(PomletDelayMilliseconds, token);
    }
    // Looked up after the delay, since the creature may have left or stopped being Reactionable in
    // that time; its effect is then not played.
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (pomletEffect && pomlet && pomlet->Reactionable())
        playing.push_back(pomletEffect->Play(token));
    co_await WhenAll(std::move(playing));
}

void StampZodOvodiAction::OnDispose()
{
    DisposeEffect(homEffect);
    DisposeEffect(pomletEffect);
    // ActivateInternal sets this flag and never clears it, so the clearing has to happen here.
    SetSkipSleep(false);
}

Task<bool> StampZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom>)
{
    if (!Activator())
        co_return false;
    // The avatar's stamp only where the caster's slot is to show it: its own "_mass" one first, if it has one.
    Ref<Template> homTemplate;
    if (ShouldShowHomEffectAtMassField()) {
        if (useUniquePrefabOnMassField)
            homTemplate =
                co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName + "_mass");
        // Reached both when the flag is off and when the "_mass" load gave nothing: for the name
        // "seal", "seal_mass" is tried first and then "seal".
        if (!homTemplate)
            homTemplate = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
    }
    const Ref<Template> pomletTemplate =
        homEffectName == pomletEffectName
            ? homTemplate
            : co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);
    // Without a slot to hang it on, homEffect stays null and the creature's stamp plays with no
    // delay before it.
    if (const Ref<ParkMassFieldThumbnail> thumbnail = CasterThumbnail(); thumbnail && thumbnail->ZodOvodiParent()) {
        homEffect = SpawnEffect(homTemplate, Ref<Node>(thumbnail->ZodOvodiParent()));
        if (homEffect)
            PlaceOnThumbnail(*homEffect, *thumbnail);
    }
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (pomlet && pomlet->Entity()) {
        pomletEffect = SpawnEffect(pomletTemplate, Ref<Node>(pomlet->Entity()->GetNode()));
        if (pomletEffect) {
            pomlet->ApplyOverheadEffectPlayPosition(pomletEffect->GetNode());
            pomletEffect->SetTargetPotObject(*pomlet);
        }
    }
    co_return true;
}

} // namespace Verant::Pomlet::Park
