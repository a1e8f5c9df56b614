#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"

#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/CupidArrow.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

constexpr float ShortestLength = 1e-5f;

Vec3 Normalised(Vec3 vector)
{
    const float length = glm::length(vector);
    return length <= ShortestLength ? Vec3(0) : vector / length;
}

/// Plays an effect where the arrow landed; it goes by itself once it has played.
void PlayLanding(const Ref<Template>& effect, const Ref<Node>& parent, const Weak<PotObject>& target, Vec3 position)
{
    const Ref<ZodOvodiActionEffectComponent> landed = SpawnEffect(effect, parent);
    if (!landed)
        return;
    landed->GetNode().SetLocalScale(Vec3(1));
    if (const Ref<PotObject> figure = target.Lock())
        PlaceInFrontOf(*landed, *figure, position);
    else
        landed->GetNode().SetWorldPosition(position);
    landed->Play();
}

} // namespace

REGISTER_COMPONENT(CupidArrowZodOvodiAction);

void CupidArrowZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(arrowEffectName, hitEffectNames, heartEffectName, arrowLandingTime, arrowInitialSpeed);
    OPTIONAL_FIELDS(useUniquePrefabOnMassFieldForArrow, useUniquePrefabOnMassFieldForHitEff,
                    useUniquePrefabOnMassFieldForHeart);
}

void CupidArrowZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* cupid = dynamic_cast<const CupidArrowZodOvodiAction*>(&source)) {
        arrowEffectName = cupid->arrowEffectName;
        hitEffectNames = cupid->hitEffectNames;
        heartEffectName = cupid->heartEffectName;
        arrowLandingTime = cupid->arrowLandingTime;
        arrowInitialSpeed = cupid->arrowInitialSpeed;
        useUniquePrefabOnMassFieldForArrow = cupid->useUniquePrefabOnMassFieldForArrow;
        useUniquePrefabOnMassFieldForHitEff = cupid->useUniquePrefabOnMassFieldForHitEff;
        useUniquePrefabOnMassFieldForHeart = cupid->useUniquePrefabOnMassFieldForHeart;
        cupidArrowAsset = cupid->cupidArrowAsset;
        hitEffectAsset = cupid->hitEffectAsset;
        heartEffectAsset = cupid->heartEffectAsset;
        target = cupid->target;
        sceneTransform = cupid->sceneTransform;
        isTargetHom = cupid->isTargetHom;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> CupidArrowZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    sceneTransform = room->sceneTransform;
    const ZodOvodiActionParameters& parameters = Parameters();
    if (!parameters.AdditionalParameters().TryGetPomletLevel() || parameters.TargetPlayerMycodeList().empty())
        co_return false;
    const std::string& aimedAt = parameters.TargetPlayerMycodeList().front();
    Ref<ParkPlayer> player;
    for (const Ref<ParkPlayer>& candidate : room->getAllPlayers()) {
        if (candidate && candidate->MyCode() == aimedAt) {
            player = candidate;
            break;
        }
    }
    if (!player)
        co_return false;
    isTargetHom = parameters.TargetPomletList().empty();
    if (isTargetHom)
        target = Ref<PotObject>(player->Diz());
    else
        target = Ref<PotObject>(player->Pomlet());
    co_await LoadEffectAssets();
    co_return true;
}

Task<> CupidArrowZodOvodiAction::LoadEffectAssets()
{
    // Each client may pick its own hit.
    const std::string hitName =
        hitEffectNames.empty() ? std::string() : hitEffectNames[Random::Shared().Index(hitEffectNames.size())];
    const Task<Ref<Template>> arrow = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), arrowEffectName);
    const Task<Ref<Template>> hit = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), hitName);
    const Task<Ref<Template>> heart = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), heartEffectName);
    co_await WhenAll(arrow, hit, heart);
    cupidArrowAsset = arrow.GetResult();
    hitEffectAsset = hit.GetResult();
    heartEffectAsset = heart.GetResult();
}

Task<> CupidArrowZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    if (!cupidArrowAsset || !hitEffectAsset || !target || !hom)
        co_return;
    co_await EmitArrow(hom->GetRectBounds().first, std::move(token));
}

Vec3 CupidArrowZodOvodiAction::LaunchVelocity(Vec3 offset, float initialSpeed)
{
    // The bend points upward on the side away from the target, so that the arrow arcs over.
    const Vec3 bend = Normalised(offset.x < 0 ? Vec3(offset.y, -offset.x, 0) : Vec3(-offset.y, offset.x, 0));
    const float factor = 1 / std::clamp(0.2f * glm::length(offset), 0.2f, 1.0f);
    const Vec3 heading = Normalised(Normalised(offset) + factor * Vec3(bend.x, bend.y, 0));
    return factor * initialSpeed * heading;
}

Task<> CupidArrowZodOvodiAction::EmitArrow(Vec3 launch, CancellationToken token)
{
    const Ref<PotObject> aimedAt = target.Lock();
    const Ref<Node> parent = sceneTransform.Lock();
    if (!aimedAt || !parent)
        co_return;
    const Vec3 velocity = LaunchVelocity(aimedAt->GetRectBounds().first - launch, arrowInitialSpeed);
    const Ref<Node> arrowNode = cupidArrowAsset->Instantiate(parent);
    const Ref<CupidArrow> arrow = arrowNode->Get<CupidArrow>();
    if (!arrow) {
        arrowNode->Destroy();
        co_return;
    }
    ZodOvodiActionEffectComponent::AttachSortingGroup(aimedAt->SortOrder() + 2, "Pot", *arrowNode);
    PlaySe("se_100_08_cupid", false);

    // The arrow owns its landing, so that it lands and plays its effects also when the trick has gone.
    TaskCompletionSource<> landed;
    arrow->Emit(aimedAt, velocity, launch, arrowLandingTime,
                {arrow, [flying = Weak<Node>(arrowNode), landed, hit = hitEffectAsset, heart = heartEffectAsset,
                         parent = sceneTransform, figure = target]() mutable {
                     const Ref<Node> arrowNode = flying.Lock();
                     if (!arrowNode)
                         return;
                     const Vec3 position = arrowNode->WorldPosition();
                     arrowNode->Destroy();
                     landed.SetResult();
                     PlayLanding(hit, parent.Lock(), figure, position);
                     PlayLanding(heart, parent.Lock(), figure, position);
                 }});
    co_await WithCancellation(landed.GetTask(), token);
}

} // namespace Verant::Pomlet::Park
