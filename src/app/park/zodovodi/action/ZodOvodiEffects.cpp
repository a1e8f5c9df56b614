/*
 * Draws numbers that depend on a given seed, and places an effect just in front of a figure.
 */
#include "app/park/zodovodi/action/ZodOvodiEffects.h"

#include "engine/core/Random.h"

namespace Verant::Pomlet::Park {

int DrawSeeded(std::int64_t seed, int limit)
{
    Random& shared = Random::Shared();
    // A full copy of the generator's state, put back after the draw so that other users of the
    // shared source continue their own sequence undisturbed.
    const Random saved = shared;
    shared = Random(static_cast<std::uint32_t>(seed));
    const int drawn = shared.Range(0, limit);
    shared = saved;
    return drawn;
}

} // namespace Verant::Pomlet::Park

#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"

namespace Verant::Pomlet::Park {

void PlaceInFrontOf(ZodOvodiActionEffectComponent& effect, const PotObject& figure, Vec3 worldPosition)
{
    effect.GetNode().SetWorldPosition(worldPosition);
    // A figure with order 7 gets its effect at order 8 in the same layer.
    ZodOvodiActionEffectComponent::AttachSortingGroup(figure.SortOrder() + 1, PotLayouter::LayerName, effect.GetNode());
}

} // namespace Verant::Pomlet::Park
