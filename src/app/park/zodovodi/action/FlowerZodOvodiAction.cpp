/*
 * Grows two beds of flowers, one for the caster's avatar and one for the creature, and keeps the
 * trick running until both have faded. Setup reads the seed, the cells and the level from the
 * cast, then spawns and sizes the beds without playing them; ActivateInternal plays them, waits
 * and finishes them, and OnDispose gives them up. The mass field's kind puts the avatar's bed on
 * the caster's slot instead of a cell, and may go without it when the slot is not to show. Counts,
 * radii and seeds are all computed from the cast and the authored fields, with no local
 * randomness.
 */
#include "app/park/zodovodi/action/FlowerZodOvodiAction.h"

#include "app/field/Cell.h"
#include "app/field/PotLayouter.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/park/zodovodi/effect/FlowerParticleEffectComponent.h"
#include "app/park/zodovodi/effect/ZodOvodiExtension.h"
#include "app/sound/SoundTypes.h"
#include "engine/async/Wait.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

namespace {

constexpr std::int64_t SeedModulus = 4294967295;
constexpr int FewestFlowers = 2;
constexpr float NarrowestRadius = 1;

/// The lower bound wins over the upper one, as an authored maximum below the minimum would have it.
template<typename T>
T ClampLowFirst(T value, T low, T high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

/// The seed plus the level, wrapped round as 64-bit integers do on every client.
std::int64_t Plus(std::int64_t seed, int level)
{
    // Signed overflow is undefined in C++, while unsigned addition wraps. The largest 64-bit seed
    // plus 1 thus becomes the smallest one, and a negative level still subtracts.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + static_cast<std::uint64_t>(level));
}

} // namespace

REGISTER_COMPONENT(FlowerZodOvodiAction);

void FlowerZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(homEffectName, pomletEffectName, baseParticleCount, incrementalParticleCount, maxParticleCount, baseRadius,
           incrementalRadius, maxRadius, duration);
    OPTIONAL_FIELDS(useUniquePrefabOnMassField);
}

// The source's beds are taken over along with the authored fields, as references to the same
// effects. A source of another kind passes on only its base part.
void FlowerZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* flower = dynamic_cast<const FlowerZodOvodiAction*>(&source)) {
        homEffectName = flower->homEffectName;
        pomletEffectName = flower->pomletEffectName;
        baseParticleCount = flower->baseParticleCount;
        incrementalParticleCount = flower->incrementalParticleCount;
        maxParticleCount = flower->maxParticleCount;
        baseRadius = flower->baseRadius;
        incrementalRadius = flower->incrementalRadius;
        maxRadius = flower->maxRadius;
        duration = flower->duration;
        useUniquePrefabOnMassField = flower->useUniquePrefabOnMassField;
        homEffect = flower->homEffect;
        pomletEffect = flower->pomletEffect;
    }
    ZodOvodiAction::Copy(source);
}

int FlowerZodOvodiAction::GetParticleCount(int level) const
{
    // With the default fields, level 10 gives 3 + 10 * 1 = 13 flowers, and level 30 would give 33
    // but is cut to 20.
    return ClampLowFirst(baseParticleCount + level * incrementalParticleCount, FewestFlowers, maxParticleCount);
}

float FlowerZodOvodiAction::GetParticleRadius(int level) const
{
    // With the default fields, level 10 gives 1 + 10 * 0.1 = 2, and level 20 would give 3 but is
    // cut to 2.5.
    return ClampLowFirst(baseRadius + static_cast<float>(level) * incrementalRadius, NarrowestRadius, maxRadius);
}

Task<bool> FlowerZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const std::optional<std::int64_t> seed = bag.TryGetRandomSeed();
    const std::vector<CellPosition> cells = bag.TryGetPositions();
    const std::optional<int> level = bag.TryGetPomletLevel();
    // The first cell is the avatar's and the second the creature's, so both must be there before
    // they are indexed below.
    if (!seed || cells.size() < 2 || !level)
        co_return false;

    const Ref<Template> homTemplate =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
    // Locked only after the load, and locked anew for the second bed, because the scene may go
    // while a load is awaited.
    const Ref<Node> parent = room->sceneTransform.Lock();
    // The avatar's bed takes the bare seed twice. For seed 100 and level 7 it gets 100 and 100,
    // and the creature's bed 107 and 107. The remainder matters only for large sums: 4294967293
    // plus 5 is 4294967298, which leaves 3.
    homEffect = Spawn(homTemplate, parent, Cell::ToScreenSpace(cells[0]), GetParticleCount(*level),
                      GetParticleRadius(*level), *seed, *seed);
    const Ref<Template> pomletTemplate =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);
    // The creature's bed is seeded apart from the avatar's.
    pomletEffect =
        Spawn(pomletTemplate, room->sceneTransform.Lock(), Cell::ToScreenSpace(cells[1]), GetParticleCount(*level),
              GetParticleRadius(*level), Plus(*seed, *level), Plus(*seed, *level) % SeedModulus);
    co_return true;
}

Ref<FlowerParticleEffectComponent> FlowerZodOvodiAction::Spawn(const Ref<Template>& effect, const Ref<Node>& parent,
                                                               Vec3 position, int count, float radius,
                                                               std::int64_t shareSeed, std::int64_t seed) const
{
    Ref<FlowerParticleEffectComponent> flowers = SpawnEffect<FlowerParticleEffectComponent>(effect, parent);
    if (!flowers)
        return nullptr;
    flowers->GetNode().SetWorldPosition(position);
    flowers->GetNode().SetLocalScale(Vec3(1));
    // The draw order follows from where the bed stands, so it has to be computed from the same
    // position the node was given.
    Cell::SetOrderInLayerInChildren(flowers->GetNode(), PotLayouter::LayerName, Cell::CalculateOrderInLayer(position));
    // The count has a seed of its own, apart from the one for SetRandomSeed; the creature's bed
    // passes the full sum here and the remainder there.
    flowers->SetMaxParticleCount(count, shareSeed);
    flowers->SetRadius(radius);
    flowers->SetRandomSeed(seed);
    return flowers;
}

Task<> FlowerZodOvodiAction::ActivateInternal(CancellationToken token)
{
    // Here both beds are required: if either failed to spawn, neither plays and no sound is heard.
    if (!homEffect || !pomletEffect)
        co_return;
    PlaySe(SeType::ZodOvodiFlower);
    homEffect->Play();
    pomletEffect->Play();
    // The authored duration is in seconds and its fraction of a millisecond is dropped; the
    // default of 5 waits 5000 milliseconds.
    co_await DelayMilliseconds(TruncateToInt(duration * 1000.0f), token);
    homEffect->Finish();
    pomletEffect->Finish();
    // Finish only starts the end of a bed. The trick goes on until both report the finished state,
    // so that the flowers are not cut off.
    co_await WaitUntil(
        this,
        [this] {
            using State = ZodOvodiActionEffectComponent::EffectState;
            return homEffect->State() == State::Finish && pomletEffect->State() == State::Finish;
        },
        token);
}

void FlowerZodOvodiAction::OnDispose()
{
    // ActivateInternal leaves the beds in place when it ends. Disposing of them here also covers
    // beds that Setup spawned but that were never played.
    DisposeEffect(homEffect);
    DisposeEffect(pomletEffect);
}

Task<bool> FlowerZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom> room)
{
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const std::optional<std::int64_t> seed = bag.TryGetRandomSeed();
    const std::vector<CellPosition> cells = bag.TryGetPositions();
    const std::optional<int> level = bag.TryGetPomletLevel();
    if (!seed || cells.size() < 2 || !level)
        co_return false;
    // The slot's bed needs a slot that shows, a thumbnail for the caster and a parent node on it.
    // Otherwise homEffect stays unset, and ActivateInternal decides whether the creature's bed may
    // play alone.
    if (const Ref<ParkMassFieldThumbnail> thumbnail = ShouldShowHomEffectAtMassField() ? CasterThumbnail() : nullptr;
        thumbnail && thumbnail->ZodOvodiParent()) {
        Ref<Template> homTemplate;
        if (useUniquePrefabOnMassField)
            homTemplate =
                co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName + "_mass");
        // Reached with no template either because the flag is off or because the "_mass" one did
        // not load; both fall back to the plain name.
        if (!homTemplate)
            homTemplate = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
        // The slot's bed stays at the base size whatever the level.
        homEffect = SpawnEffect<FlowerParticleEffectComponent>(homTemplate, Ref<Node>(thumbnail->ZodOvodiParent()));
        if (homEffect) {
            // The authored base values go in directly, past the level and the limits of
            // GetParticleCount and GetParticleRadius. The seed is the bare one, as for the
            // avatar's bed elsewhere.
            homEffect->SetMaxParticleCount(baseParticleCount, *seed);
            homEffect->SetRadius(baseRadius);
            homEffect->SetRandomSeed(*seed);
            homEffect->GetNode().SetLocalPosition(Vec3(0));
            homEffect->SetOrderOnMassThumbnail(*thumbnail);
            if (const Ref<ZodOvodiExtension> extension = homEffect->GetNode().Get<ZodOvodiExtension>())
                FitToSlot(*homEffect, *extension, MirroredOnThumbnail(*extension));
        }
    }
    const Ref<Template> pomletTemplate =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletEffectName);
    // The count, radius and seeds are those of the base class, so the creature's bed is laid out
    // from the same values as in other rooms.
    pomletEffect =
        Spawn(pomletTemplate, room->sceneTransform.Lock(), Cell::ToScreenSpace(cells[1]), GetParticleCount(*level),
              GetParticleRadius(*level), Plus(*seed, *level), Plus(*seed, *level) % SeedModulus);
    co_return true;
}

void FlowerZodOvodiActionForMass::FitToSlot(FlowerParticleEffectComponent& bed, const ZodOvodiExtension& extension,
                                            bool mirrored)
{
    // A bed's emitters carry scales of their own, which the root's alone would leave as they are.
    bed.SetScale(extension.ScaleMultiplier().x, extension.ScaleMultiplier().y);
    // The scale passed is 1 because SetScale has already applied the multiplier; passing it here
    // too would apply it twice.
    MassFieldParkPlayer::ApplyHomEffectPlayPosition(bed.GetNode(), Vec3(1), extension.OffsetPosition(), mirrored);
}

Task<> FlowerZodOvodiActionForMass::ActivateInternal(CancellationToken token)
{
    // The slot's bed wherever the slot shows, and the creature's always: without either there are no flowers.
    if (!pomletEffect || (ShouldShowHomEffectAtMassField() && !homEffect))
        co_return;
    PlaySe(SeType::ZodOvodiFlower);
    // From here on a missing slot bed means that the slot does not show, and each use of it must
    // be guarded.
    if (homEffect)
        homEffect->Play();
    pomletEffect->Play();
    co_await DelayMilliseconds(TruncateToInt(duration * 1000.0f), token);
    if (homEffect)
        homEffect->Finish();
    pomletEffect->Finish();
    co_await WaitUntil(
        this,
        [this] {
            using State = ZodOvodiActionEffectComponent::EffectState;
            // A missing slot bed counts as finished, so the wait depends on the creature's bed
            // alone.
            return (!homEffect || homEffect->State() == State::Finish) && pomletEffect->State() == State::Finish;
        },
        token);
}

} // namespace Verant::Pomlet::Park
