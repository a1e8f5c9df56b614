/*
 * Runs the ghost trick for an avatar and, in the ForMass class, for a creature. Setup needs the
 * cast's seed and makes a hidden ghost under the owner's figure; ActivateInternal shows it and
 * then waits until its token is cancelled. Meanwhile the owner's agent hides and shows the ghost,
 * and OnLift and OnRelease switch how it trails. OnDispose destroys it and has the figure sort its
 * pictures again.
 */
#include "app/park/zodovodi/action/GhostZodOvodiAction.h"

#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/PotObject.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/GhostEffectComponent.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(GhostZodOvodiAction);

void GhostZodOvodiAction::PomletEffectConfig::Describe(Fields& fields)
{
    FIELDS(PomletSize, EffectName);
}

void GhostZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    OPTIONAL_FIELDS(homAssetName, pomletEffectConfigs, ghostPosition);
}

void GhostZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* other = dynamic_cast<const GhostZodOvodiAction*>(&source)) {
        homAssetName = other->homAssetName;
        pomletEffectConfigs = other->pomletEffectConfigs;
        ghostPosition = other->ghostPosition;
        ghost = other->ghost;
        positionController = other->positionController;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> GhostZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    const std::optional<std::int64_t> seed = Parameters().AdditionalParameters().TryGetRandomSeed();
    if (!seed)
        co_return false;
    const Ref<Template> loaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homAssetName);
    // The avatar is looked up after the load, since the caster may have left during it.
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    if (!loaded || !hom || !hom->Entity())
        co_return false;
    if (!co_await MakeGhost(loaded, Ref<Node>(hom->Entity()->GetNode()), *seed))
        co_return false;
    // The ghost sorts with its owner.
    hom->SetOrder(hom->SortOrder(), true);
    positionController->Init(ghostPosition);
    co_return true;
}

Task<bool> GhostZodOvodiAction::MakeGhost(Ref<Template> loaded, Ref<Node> figure, std::int64_t seed)
{
    const Ref<Node> copy = loaded->Instantiate(figure);
    ghost = copy->Get<GhostEffectComponent>();
    positionController = copy->Get<GhostPositionController>();
    if (!ghost || !positionController) {
        copy->Destroy();
        // OnDispose goes by this reference alone, so clearing it leaves nothing to destroy a
        // second time.
        ghost = nullptr;
        co_return false;
    }
    copy->SetLocalPosition(ghostPosition);
    // Hidden before the wait below, so the ghost is not seen while its picture is still being
    // loaded.
    copy->SetActive(false);
    co_await ghost->Init(seed);
    co_return true;
}

Task<> GhostZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkHom> hom = caster ? caster->Diz() : nullptr;
    if (!hom || !ghost)
        co_return;
    Appear(hom->Agent());
    // The condition is never true, so the trick does not end by itself.
    co_await WaitUntil(this, [] { return false; }, token);
}

// A template because avatar and creature have different agent types; each must offer both events
// used here. The subscriptions are tied to the ghost, not to this action.
template<typename OwnerAgent>
void GhostZodOvodiAction::Appear(OwnerAgent* agent)
{
    Show();
    if (!ghost->SEName().empty())
        PlaySe(ghost->SEName(), false);
    if (agent) {
        agent->OnOperateOutFinish().Subscribe(ghost, [this] { Hide(); });
        agent->OnOperateEnterBegin().Subscribe(ghost, [this] { Show(); });
    }
}

void GhostZodOvodiAction::Show()
{
    if (!ghost || ghost->IsDestroyed())
        return;
    // The position has to be set before tracking starts, because SetTracking records it as the
    // base. The other way round, the next Update would carry the ghost back to its old place.
    ghost->GetNode().SetLocalPosition(ghostPosition);
    ghost->GetNode().SetActive(true);
    positionController->SetTracking(GhostPositionController::TrackingMode::Liner);
}

void GhostZodOvodiAction::Hide()
{
    if (!ghost || ghost->IsDestroyed())
        return;
    // Also breaks off a glide that is still under way, so it does not resume when the ghost is
    // shown again.
    positionController->SetTracking(GhostPositionController::TrackingMode::Liner);
    ghost->GetNode().SetActive(false);
}

void GhostZodOvodiAction::OnLift()
{
    if (positionController && !positionController->IsDestroyed())
        positionController->SetTracking(GhostPositionController::TrackingMode::Liner);
}

// The curve starts from wherever the ghost has trailed to. If it is already at its place, the
// controller falls back to Liner at once.
void GhostZodOvodiAction::OnRelease()
{
    if (positionController && !positionController->IsDestroyed())
        positionController->SetTracking(GhostPositionController::TrackingMode::Smooth);
}

void GhostZodOvodiAction::OnDispose()
{
    if (!ghost || ghost->IsDestroyed())
        return;
    // The figure gathered the ghost's pictures to sort them with its own, and lets go of them with the ghost.
    const Ref<PotObject> figure = ghost->GetNode().GetInParents<PotObject>();
    // The figure is found before this, as the search starts from the ghost's own node; it sorts
    // again only once the ghost is destroyed.
    ghost->GetNode().Destroy();
    if (figure)
        figure->SetOrder(figure->SortOrder(), true);
}

Task<bool> GhostZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom>)
{
    const std::optional<std::int64_t> seed = Parameters().AdditionalParameters().TryGetRandomSeed();
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (!seed || !pomlet)
        co_return false;
    // The first entry with the creature's size wins. With entries for sizes 0 and 2, a creature of
    // size 1 finds none and the trick does not start.
    const auto config = std::ranges::find(pomletEffectConfigs, static_cast<int>(pomlet->GetPomletSize()),
                                          &PomletEffectConfig::PomletSize);
    if (config == pomletEffectConfigs.end())
        co_return false; // No ghost for a creature of that size.
    const Ref<Template> loaded =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), config->EffectName);
    // The creature is tested again after each wait, here and below, because it can vanish while
    // the template or the picture loads.
    if (!loaded || !pomlet || !pomlet->Entity())
        co_return false;
    if (!co_await MakeGhost(loaded, Ref<Node>(&pomlet->Entity()->GetNode()), *seed))
        co_return false;
    if (!pomlet || !ghost)
        co_return false;
    pomlet->SetOrder(pomlet->SortOrder(), true);
    // Just behind the deepest of the creature's bent meshes, which draw at their first bone's depth: its other pictures
    // (the ghost's own among them) do not count.
    float deepest = 0;
    // Depths count by their absolute value: meshes at -0.3 and 0.2 give 0.3. Without any mesh the
    // result is 0.
    for (const Ref<SpriteMesh>& part : pomlet->GetNode().GetAllInChildren<SpriteMesh>(Search::IncludeInactive))
        deepest = std::max(deepest, static_cast<float>(std::abs(part->Depth())));
    Node& image = ghost->ImageTransform();
    if (const Ref<Node> parent = image.Parent()) {
        const Vec3 at = image.WorldPosition();
        // Keeps the picture's world x and y and replaces only its depth. Under an unscaled,
        // unturned parent at depth 0, a deepest mesh of 0.3 puts the picture at 0.31.
        image.SetLocalPosition(parent->WorldToLocal({at.x, at.y, deepest}) + Vec3(0, 0, 0.01f));
    }
    positionController->Init(ghostPosition);
    positionController->SetTracking(GhostPositionController::TrackingMode::Liner);
    co_return true;
}

// Differs from the avatar's version only in the owner: here the creature's agent hides and shows
// the ghost.
Task<> GhostZodOvodiActionForMass::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> pomlet = caster ? caster->Pomlet() : nullptr;
    if (!pomlet || !ghost)
        co_return;
    Appear(pomlet->Agent());
    co_await WaitUntil(this, [] { return false; }, token);
}

} // namespace Verant::Pomlet::Park
