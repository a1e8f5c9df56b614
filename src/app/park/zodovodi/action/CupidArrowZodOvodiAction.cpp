/*
 * Shoots an arrow from the caster's avatar at a player's avatar or creature and plays a hit and a
 * heart where it lands. Setup finds the target and loads the three effects, ActivateInternal picks
 * the launch point, and EmitArrow, shared by both kinds of trick, spawns the arrow and waits for
 * it to land. The mass field's kind changes the shared steps through FlyingArrow, SortArrow and
 * LandingOf, which EmitArrow calls. Setup has to come before activation, since ActivateInternal
 * ends quietly when the target, the arrow or the hit is absent.
 */
#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"

#include "app/park/footer/ParkFooterLayerMassField.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/CupidArrow.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/park/zodovodi/effect/ZodOvodiExtension.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

constexpr float ShortestLength = 1e-5f;
/// The caster's trick panel stays this long after a shot in the mass field.
constexpr std::int64_t PanelCloseDelayMilliseconds = 1000;

// A vector no longer than ShortestLength becomes zero instead of being divided by almost nothing,
// so a shot at the launch point itself gets a zero velocity rather than NaN.
Vec3 Normalised(Vec3 vector)
{
    const float length = glm::length(vector);
    return length <= ShortestLength ? Vec3(0) : vector / length;
}

enum class Landed { Hit, Heart };

/// Plays an effect where the arrow landed; it goes by itself once it has played.
void PlayLanding(const Ref<Template>& effect, const Ref<Node>& parent, const Weak<PotObject>& target, Vec3 position,
                 const CupidArrowZodOvodiAction::Landing& landing, Landed kind)
{
    const Ref<ZodOvodiActionEffectComponent> landed = SpawnEffect(effect, parent);
    if (!landed)
        return;
    Node& node = landed->GetNode();
    node.SetLocalScale(Vec3(1));
    // The figure is held weakly and may have gone during the flight; the effect then stands at the
    // bare landing position.
    if (const Ref<PotObject> figure = target.Lock())
        PlaceInFrontOf(*landed, *figure, position);
    else
        node.SetWorldPosition(position);
    if (landing.extension) {
        // Only the hit turns with the caster's own view; the heart stands as it is.
        const Ref<MassFieldParkPlayer> caster = landing.caster.Lock();
        // All four conditions must hold. The caster is locked first because that player may have
        // left while the arrow flew.
        const bool mirrored = kind == Landed::Hit && landing.extension->FlipXForSelfView() && landing.selfCast &&
                              caster && caster->IsSubPanelMode();
        MassFieldParkPlayer::ApplyHomEffectPlayPosition(node, landing.extension->ScaleMultiplier(),
                                                        landing.extension->OffsetPosition(), mirrored);
    }
    // On a slot the panels would hide it: it draws just over the slot's picture.
    if (const Ref<ParkMassFieldThumbnail> slot = landing.slot.Lock())
        landed->SetOrderOnMassThumbnail(*slot);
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

// A source of another kind passes on only what the base class copies. One of this kind also hands
// over its loaded templates and its target, not just the authored fields.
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
    // The level's value is not used here; the cast is only refused when it carries none. The check
    // for an empty list must come before front() below.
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
    // The aimed-at player may not be in the room, in which case there is nothing to shoot at and
    // the trick is refused.
    if (!player)
        co_return false;
    // The cast names creatures only when it is aimed at one, so an empty list means the player's
    // avatar.
    isTargetHom = parameters.TargetPomletList().empty();
    if (isTargetHom)
        target = Ref<PotObject>(player->Diz());
    else
        target = Ref<PotObject>(player->Pomlet());
    co_await LoadEffectAssets();
    co_return true;
}

// The flags stand in the order arrow, hit, heart: with "_mass" and {true, false, true} the arrow
// and the heart load under their suffixed names and the hit under its plain one. The hit's name is
// drawn once, before loading, and an empty list is caught first because no index can be drawn from
// it.
Task<> CupidArrowZodOvodiAction::LoadEffectAssets(std::string suffix, std::array<bool, 3> withSuffix)
{
    // Each client may pick its own hit.
    const std::string hitName =
        hitEffectNames.empty() ? std::string() : hitEffectNames[Random::Shared().Index(hitEffectNames.size())];
    const auto named = [&](const std::string& name, bool suffixed) { return suffixed ? name + suffix : name; };
    const Task<Ref<Template>> arrow =
        ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), named(arrowEffectName, withSuffix[0]));
    const Task<Ref<Template>> hit =
        ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), named(hitName, withSuffix[1]));
    const Task<Ref<Template>> heart =
        ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), named(heartEffectName, withSuffix[2]));
    // The results may be read only after this wait, when all three loads are done.
    co_await WhenAll(arrow, hit, heart);
    cupidArrowAsset = arrow.GetResult();
    hitEffectAsset = hit.GetResult();
    heartEffectAsset = heart.GetResult();
}

Task<> CupidArrowZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    // The heart is not asked for here: a shot without it still flies and hits.
    if (!cupidArrowAsset || !hitEffectAsset || !target || !hom)
        co_return;
    co_await EmitArrow(hom->GetRectBounds().first, std::move(token));
}

Vec3 CupidArrowZodOvodiAction::LaunchVelocity(Vec3 offset, float initialSpeed)
{
    // The bend points upward on the side away from the target, so that the arrow arcs over.
    const Vec3 bend = Normalised(offset.x < 0 ? Vec3(offset.y, -offset.x, 0) : Vec3(-offset.y, offset.x, 0));
    // The factor is 1 / (0.2 * distance), held between 1 and 5. At distance 2 it is 1 / 0.4 = 2.5,
    // so a speed of 6 becomes 15; from distance 5 on it stays 1, and at distance 1 or less it
    // stays 5.
    const float factor = 1 / std::clamp(0.2f * glm::length(offset), 0.2f, 1.0f);
    // The factor also weighs the bend against the straight line. For an offset of (2, 0) the sum
    // is (1, 2.5), a steep start, while at (5, 0) it is (1, 1), or 45 degrees. Normalising
    // afterwards keeps the speed to what the next line sets.
    const Vec3 heading = Normalised(Normalised(offset) + factor * Vec3(bend.x, bend.y, 0));
    return factor * initialSpeed * heading;
}

Ref<CupidArrow> CupidArrowZodOvodiAction::FlyingArrow(Node&, Ref<CupidArrow> authored) const
{
    return authored;
}

// Read from the template's prototype, so that the placement is known while the arrow is still in
// flight and no hit has been spawned.
Ref<const ZodOvodiExtension> CupidArrowZodOvodiAction::HitExtension() const
{
    return hitEffectAsset ? Ref<const ZodOvodiExtension>(hitEffectAsset->Prototype().Get<ZodOvodiExtension>())
                          : nullptr;
}

void CupidArrowZodOvodiAction::SortArrow(Node& arrow, const PotObject& aimedAt) const
{
    // Two steps above the target's own order, so a target at 10 gets its arrow at 12.
    ZodOvodiActionEffectComponent::AttachSortingGroup(aimedAt.SortOrder() + 2, "Pot", arrow);
}

Task<> CupidArrowZodOvodiAction::EmitArrow(Vec3 launch, CancellationToken token)
{
    // Both are held weakly and may have gone since Setup. The strong references taken here keep
    // them for the whole of the launch.
    const Ref<PotObject> aimedAt = target.Lock();
    const Ref<Node> parent = sceneTransform.Lock();
    if (!aimedAt || !parent)
        co_return;
    const Vec3 velocity = LaunchVelocity(aimedAt->GetRectBounds().first - launch, arrowInitialSpeed);
    const Ref<Node> arrowNode = cupidArrowAsset->Instantiate(parent);
    const Ref<CupidArrow> authored = arrowNode->Get<CupidArrow>();
    // A template without a CupidArrow, or an override that returns none, leads to the branch
    // below, which removes the node so that no motionless arrow stays in the scene.
    const Ref<CupidArrow> arrow = authored ? FlyingArrow(*arrowNode, authored) : nullptr;
    if (!arrow) {
        arrowNode->Destroy();
        co_return;
    }
    SortArrow(*arrowNode, *aimedAt);
    PlaySe("se_100_08_cupid", false);
    // Worked out now and captured by value, because the callback below must not reach back into
    // the trick, which may be gone by the time the arrow lands.
    const Landing landing = LandingOf();

    // The arrow owns its landing, so that it lands and plays its effects also when the trick has gone.
    TaskCompletionSource<> landed;
    arrow->Emit(aimedAt, velocity, launch, arrowLandingTime,
                {arrow, [flying = Weak<Node>(arrowNode), landed, hit = hitEffectAsset, heart = heartEffectAsset,
                         parent = sceneTransform, figure = target, landing]() mutable {
                     // If the node has already been destroyed there is no landing place, so
                     // neither effect plays.
                     const Ref<Node> arrowNode = flying.Lock();
                     if (!arrowNode)
                         return;
                     // The position has to be read before the node is destroyed on the next line.
                     const Vec3 position = arrowNode->WorldPosition();
                     arrowNode->Destroy();
                     // The trick waits only for the flight; the hit and the heart are not part of
                     // that wait.
                     landed.SetResult();
                     PlayLanding(hit, parent.Lock(), figure, position, landing, Landed::Hit);
                     PlayLanding(heart, parent.Lock(), figure, position, landing, Landed::Heart);
                 }});
    // Cancelling ends this wait, not the flight: nothing here stops the arrow or withdraws its
    // callback.
    co_await WithCancellation(landed.GetTask(), token);
}

Task<bool> CupidArrowZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom> room)
{
    sceneTransform = room->sceneTransform;
    // The room may come without a footer getter, or the getter may return nothing. The footer is
    // needed only for closing the trick panel, so Setup goes on without it.
    if (room->getFooter)
        if (const Ref<ParkFooterLayerBase> footer = room->getFooter())
            parkFooter = footer.As<ParkFooterLayerMassField>();
    const ZodOvodiActionParameters& parameters = Parameters();
    if (!parameters.AdditionalParameters().TryGetPomletLevel() || parameters.TargetPlayerMycodeList().empty())
        co_return false;
    const std::string& aimedAt = parameters.TargetPlayerMycodeList().front();
    Ref<ParkPlayer> player;
    for (const Ref<ParkPlayer>& candidate : room->getAllPlayers())
        if (candidate && candidate->MyCode() == aimedAt) {
            player = candidate;
            break;
        }
    if (!player)
        co_return false;
    isTargetHom = parameters.TargetPomletList().empty();
    const bool ownTarget = aimedAt == OwnMyCode();
    if (isTargetHom) {
        // Only a player of the field has a Diz to aim at: its slot, the own view's for the own player.
        const Ref<MassFieldParkPlayer> mass = player.As<MassFieldParkPlayer>();
        const Ref<ParkMassFieldThumbnail> slot = mass ? mass->GetHomThumbnail(ownTarget) : nullptr;
        // A player without a slot leaves the target empty; Setup still succeeds, and
        // ActivateInternal then shoots nothing.
        target = slot ? Ref<PotObject>(slot->GetPotObject()) : nullptr;
        targetThumbnail = slot;
        // Between two others while the own slot alone shows, an arrow at a Diz is not seen here.
        const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
        // Setup reports success but skips the loading. It is the absent arrow template that makes
        // ActivateInternal end without a shot.
        if (caster && caster->IsSubPanelMode() && !ownTarget && !IsSelfActivator())
            co_return true;
    } else {
        target = Ref<PotObject>(player->Pomlet());
    }
    // Each suffix needs both an avatar as target and the authored flag, so an arrow at a creature
    // uses the plain names whatever the flags say.
    co_await LoadEffectAssets("_mass", {isTargetHom && useUniquePrefabOnMassFieldForArrow,
                                        isTargetHom && useUniquePrefabOnMassFieldForHitEff,
                                        isTargetHom && useUniquePrefabOnMassFieldForHeart});
    co_return true;
}

Task<> CupidArrowZodOvodiActionForMass::ActivateInternal(CancellationToken token)
{
    const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
    const Ref<ParkMassFieldThumbnail> slot = caster ? caster->GetHomThumbnail(IsSelfActivator()) : nullptr;
    if (!cupidArrowAsset || !hitEffectAsset || !target || !slot)
        co_return;
    // Not awaited, so that the delay runs beside the flight instead of holding up the shot. The
    // token is passed on here before the next line moves it away.
    CloseZodOvodiPanelIfNeeded(token).Forget();
    co_await EmitArrow(slot->GetCupidArrowTargetPos(), std::move(token));
}

Task<> CupidArrowZodOvodiActionForMass::CloseZodOvodiPanelIfNeeded(CancellationToken token)
{
    co_await DelayMilliseconds(PanelCloseDelayMilliseconds, token);
    // The token is looked at again after the delay, so a trick cancelled meanwhile leaves the
    // panel alone. Only the client whose own player cast the trick closes it.
    if (token.IsCancelled() || !IsSelfActivator())
        co_return;
    if (const Ref<ParkFooterLayerMassField> footer = parkFooter.Lock())
        footer->ShowZodOvodiPanel(false);
}

Ref<CupidArrow> CupidArrowZodOvodiActionForMass::FlyingArrow(Node& arrowNode, Ref<CupidArrow> authored) const
{
    // The asset's arrow hands its state over and stays put.
    const Ref<MassFieldCupidArrow> arrow = arrowNode.Add<MassFieldCupidArrow>();
    // The added component has no launch effect of its own; the copy brings it over. The flying
    // flag is not copied, so the new arrow waits for Emit like any other.
    arrow->Copy(*authored);
    arrow->SetTargetIsHom(isTargetHom);
    // Both components sit on the same node, and only the one returned here is to move it.
    authored->SetEnabled(false);
    return arrow;
}

void CupidArrowZodOvodiActionForMass::SortArrow(Node& arrow, const PotObject& aimedAt) const
{
    // The arrow takes the size the hit takes on a slot, never mirrored.
    if (const Ref<const ZodOvodiExtension> extension = HitExtension())
        MassFieldParkPlayer::ApplyHomEffectPlayPosition(arrow, extension->ScaleMultiplier(),
                                                        extension->OffsetPosition(), false);
    // The arrow flies over the panels, where the slots are drawn.
    const Ref<MassFieldParkPlayer> caster = MassFieldActivator();
    // The slot asked for is the caster's own-view one, whoever is aimed at. The arrow goes one
    // step above it, so a slot at order 5 gives 6, and an unnamed sorting layer falls back to the
    // thumbnails' common one. Without a slot the base rule below applies.
    if (const Ref<ParkMassFieldThumbnail> slot = caster ? caster->GetHomThumbnail(true) : nullptr) {
        const ParkMassFieldThumbnail::SortInfo sort = slot->GetZodOvodiSortInfo();
        ZodOvodiActionEffectComponent::AttachSortingGroup(
            sort.OrderInLayer + 1,
            sort.SortingLayerName.empty() ? ParkMassFieldThumbnail::SortLayerName : sort.SortingLayerName, arrow);
        return;
    }
    CupidArrowZodOvodiAction::SortArrow(arrow, aimedAt);
}

CupidArrowZodOvodiAction::Landing CupidArrowZodOvodiActionForMass::LandingOf() const
{
    // An empty landing makes PlayLanding skip the shift, the scaling, the mirroring and the slot's
    // draw order, as in any other room.
    if (!isTargetHom)
        return {};
    return {.slot = targetThumbnail,
            .extension = HitExtension(),
            .caster = MassFieldActivator(),
            .selfCast = MassFieldActivator() && IsSelfActivator()};
}

} // namespace Verant::Pomlet::Park
