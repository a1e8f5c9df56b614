#pragma once

#include "app/Prelude.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet::Park {

/// A fresh copy of an effect template under `parent`, as its component of type `T`; none without a template, a
/// parent or such a component (the copy is then destroyed again).
template<typename T = ZodOvodiActionEffectComponent>
Ref<T> SpawnEffect(const Ref<Template>& effect, const Ref<Node>& parent)
{
    if (!effect || !parent || parent->IsDestroyed())
        return nullptr;
    const Ref<Node> copy = effect->Instantiate(parent);
    const Ref<T> component = copy->template Get<T>();
    if (!component)
        copy->Destroy();
    return component;
}

/// Disposes of an effect that a trick made, if it made one.
inline void DisposeEffect(const Ref<ZodOvodiActionEffectComponent>& effect)
{
    if (effect)
        effect->Dispose();
}

/// A draw from the shared random source seeded with the low 32 bits of `seed`, which leaves the source as it was, so
/// that every client draws the same: a whole number from 0 up to, not including, `limit`.
int DrawSeeded(std::int64_t seed, int limit);

} // namespace Verant::Pomlet::Park

namespace Verant::Pomlet {
class PotObject;
}

namespace Verant::Pomlet::Park {

/// Stands an effect of the room at `worldPosition` and draws it just in front of `figure`.
void PlaceInFrontOf(ZodOvodiActionEffectComponent& effect, const PotObject& figure, Vec3 worldPosition);

} // namespace Verant::Pomlet::Park
