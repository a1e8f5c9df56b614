/*
 * Loads, spawns and plays a pair of effects, one for the caster's avatar and one for its creature,
 * and disposes of them together. Setup reads the parameters, asks the subclass for two templates
 * and spawns both; activation places the effects and waits until both have played. Subclasses
 * differ in how they choose the asset names, and the mass field variants also in where the
 * avatar's effect goes. The spawned effects are held from Setup until OnDispose, whether or not
 * they were played.
 */
#include "app/park/zodovodi/action/OneShotVisualEffectActionBase.h"

#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(BalloonZodOvodiAction);
REGISTER_COMPONENT(FireZodOvodiAction);

Task<bool> OneShotVisualEffectActionBase::Setup(Ref<const ZodOvodiActionRoom> room)
{
    // This has to precede the loading: FireZodOvodiAction stores its seed here and picks its asset
    // names by it.
    if (!ReadParameters())
        co_return false;
    const auto [homTemplate, pomletTemplate] = co_await LoadHomAndPomletEffectAsset();
    // The room's node is locked only after the load, which may suspend for a while; if the node
    // has gone by then, nothing is spawned.
    const Ref<Node> parent = room->sceneTransform.Lock();
    if (!homTemplate || !pomletTemplate || !parent)
        co_return false;
    homEffect = SpawnEffect(homTemplate, parent);
    pomletEffect = SpawnEffect(pomletTemplate, parent);
    if (homEffect && pomletEffect)
        co_return true;
    // Nothing of a copy that does not run may stay in the room.
    OnDispose();
    co_return false;
}

// The first template of the result is the avatar's and the second the creature's; Setup unpacks
// them in that order.
Task<OneShotVisualEffectActionBase::EffectTemplates>
OneShotVisualEffectActionBase::LoadBoth(std::string homName, std::string pomletName) const
{
    const Task<Ref<Template>> hom = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), std::move(homName));
    const Task<Ref<Template>> pomlet =
        ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), std::move(pomletName));
    // Both results are read only once both loads are over, so GetResult never meets an unfinished
    // task.
    co_await WhenAll(hom, pomlet);
    co_return EffectTemplates{hom.GetResult(), pomlet.GetResult()};
}

Task<> OneShotVisualEffectActionBase::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    // Time may pass between Setup and activation, so the caster, avatar and creature are checked
    // afresh. Without a creature not even the avatar's effect plays.
    if (!hom || !caster->Pomlet() || !homEffect || !pomletEffect)
        co_return;
    PlaceInFrontOf(*homEffect, *hom, hom->GetHeadPosition());
    FitToHomScale(homEffect->GetNode());
    co_await WhenAll(homEffect->Play(token), PlayPomletSide(token));
}

// Shared by the ordinary and the mass field activation. When the creature cannot react this
// finishes at once, so the WhenAll of the caller waits for the avatar's effect alone.
Task<> OneShotVisualEffectActionBase::PlayPomletSide(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (!pomlet || !pomlet->Reactionable())
        co_return;
    PlaceInFrontOf(*pomletEffect, *pomlet, pomlet->GetHeadPosition());
    FitToPomletScale(pomletEffect->GetNode(), false);
    co_await pomletEffect->Play(token);
}

// Setup also calls this after a half-failed spawn, so either effect may be none here.
void OneShotVisualEffectActionBase::OnDispose()
{
    DisposeEffect(homEffect);
    DisposeEffect(pomletEffect);
}

void BalloonZodOvodiAction::Describe(Fields& fields)
{
    OneShotVisualEffectActionBase::Describe(fields);
    FIELDS(homEffectName, pomletEffectName);
    OPTIONAL_FIELDS(useUniquePrefabOnMassField);
}

void BalloonZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* balloon = dynamic_cast<const BalloonZodOvodiAction*>(&source)) {
        homEffectName = balloon->homEffectName;
        pomletEffectName = balloon->pomletEffectName;
        useUniquePrefabOnMassField = balloon->useUniquePrefabOnMassField;
    }
    OneShotVisualEffectActionBase::Copy(source);
}

// The mass field flag plays no part here; only BalloonZodOvodiActionForMass reads it.
Task<OneShotVisualEffectActionBase::EffectTemplates> BalloonZodOvodiAction::LoadHomAndPomletEffectAsset()
{
    return LoadBoth(GetHomEffName(), pomletEffectName);
}

void FireZodOvodiAction::Describe(Fields& fields)
{
    OneShotVisualEffectActionBase::Describe(fields);
    FIELDS(homEffectNames, pomletEffectNames);
    OPTIONAL_FIELDS(useUniquePrefabOnMassField);
}

// The seed travels with the names, so a copy made after ReadParameters draws the same variant.
void FireZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* fire = dynamic_cast<const FireZodOvodiAction*>(&source)) {
        homEffectNames = fire->homEffectNames;
        pomletEffectNames = fire->pomletEffectNames;
        useUniquePrefabOnMassField = fire->useUniquePrefabOnMassField;
        randomSeed = fire->randomSeed;
    }
    OneShotVisualEffectActionBase::Copy(source);
}

// The count must be above zero; the callers turn away an empty name list before they draw.
int FireZodOvodiAction::VariantIndex(std::int64_t seed, int count)
{
    return DrawSeeded(seed, count);
}

bool FireZodOvodiAction::ReadParameters()
{
    const std::optional<std::int64_t> seed = Parameters().AdditionalParameters().TryGetRandomSeed();
    // A cast without a seed is dropped, rather than shown in a colour that could differ between
    // clients.
    if (!seed)
        return false;
    randomSeed = *seed;
    return true;
}

Task<OneShotVisualEffectActionBase::EffectTemplates> FireZodOvodiAction::LoadHomAndPomletEffectAsset()
{
    const std::vector<std::string>& homNames = GetHomEffName();
    // The empty pair makes Setup return false, and it keeps a count of zero from reaching
    // VariantIndex.
    if (homNames.empty())
        return CompletedTask(EffectTemplates{});
    const auto index = static_cast<std::size_t>(VariantIndex(randomSeed, static_cast<int>(homNames.size())));
    // The avatar's list sets the number of variants and the creature's may be shorter. With three
    // avatar names and two creature names, index 2 takes the third avatar name and an empty
    // creature name.
    return LoadBoth(homNames[index], index < pomletEffectNames.size() ? pomletEffectNames[index] : std::string());
}

// For the name "rain" with unique set, "rain_mass" is tried first and "rain" is loaded if that
// gives nothing. The name is moved only in the last call because the fallback still needs it
// whole.
Task<Ref<Template>> OneShotVisualEffectActionBase::LoadMassHomTemplate(std::string name, bool unique) const
{
    if (unique)
        if (const Ref<Template> own =
                co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), name + "_mass"))
            co_return own;
    co_return co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), std::move(name));
}

Task<> OneShotVisualEffectActionBase::ActivateOnMassField(CancellationToken token)
{
    const Ref<ParkMassFieldThumbnail> thumbnail = CasterThumbnail();
    const Ref<ParkPlayer> caster = Activator();
    // The slot must be ready as well, since the avatar's effect is placed on it and not on the
    // avatar.
    if (!caster || !thumbnail || !thumbnail->Ready() || !homEffect || !caster->Pomlet() || !pomletEffect)
        co_return;
    if (!ShouldShowHomEffectAtMassField()) {
        // The slot is out of sight: the avatar's effect waits unplayed for the disposal.
        co_await PlayPomletSide(token);
        co_return;
    }
    PlaceOnThumbnail(*homEffect, *thumbnail);
    co_await WhenAll(homEffect->Play(token), PlayPomletSide(token));
}

Task<OneShotVisualEffectActionBase::EffectTemplates> BalloonZodOvodiActionForMass::LoadHomAndPomletEffectAsset()
{
    // Only the avatar's side has a variant for the mass field; the creature's effect is loaded
    // under its plain name.
    const Task<Ref<Template>> hom = LoadMassHomTemplate(homEffectName, useUniquePrefabOnMassField);
    const Task<Ref<Template>> pomlet = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);
    co_await WhenAll(hom, pomlet);
    co_return EffectTemplates{hom.GetResult(), pomlet.GetResult()};
}

Task<OneShotVisualEffectActionBase::EffectTemplates> FireZodOvodiActionForMass::LoadHomAndPomletEffectAsset()
{
    // An empty list has no variant to draw, and the lookup below would run past its end.
    if (homEffectNames.empty())
        co_return EffectTemplates{};
    // The same variant as in any room, drawn from the cast's seed.
    const auto index = static_cast<std::size_t>(VariantIndex(randomSeed, static_cast<int>(homEffectNames.size())));
    const Task<Ref<Template>> hom = LoadMassHomTemplate(homEffectNames[index], useUniquePrefabOnMassField);
    const Task<Ref<Template>> pomlet = ZodOvodiActionUtils::LoadZodOvodiTemplate(
        GetAssetHandler(), index < pomletEffectNames.size() ? pomletEffectNames[index] : std::string());
    co_await WhenAll(hom, pomlet);
    co_return EffectTemplates{hom.GetResult(), pomlet.GetResult()};
}

} // namespace Verant::Pomlet::Park
