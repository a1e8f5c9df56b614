/*
 * Spreads a number of flowers at random over several emitters and sets their radius, scale and
 * seeds. The spread and the emitter seeds are computed from the seed passed in, so equal input and
 * an equal emitter list give the same bed. Disposal fades the effect out and waits for it to
 * finish.
 */
#include "app/park/zodovodi/effect/FlowerParticleEffectComponent.h"

#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

namespace {

constexpr std::int64_t ShareSeedModulus = 2147483647;
/// What sets the seeds of neighbouring emitters apart.
constexpr std::uint32_t EmitterSeedStep = 123;

void MultiplyScale(Node& node, float x, float y)
{
    const Vec3 scale = node.LocalScale();
    node.SetLocalScale({scale.x * x, scale.y * y, 0});
}

} // namespace

REGISTER_COMPONENT(FlowerParticleEffectComponent);

void FlowerParticleEffectComponent::Describe(Fields& fields)
{
    ZodOvodiActionParticleEffectComponent::Describe(fields);
    FIELDS(flowerEmitters);
}

void FlowerParticleEffectComponent::SetMaxParticleCount(int count, std::int64_t seed)
{
    // With no emitters there is nothing for the draw below to pick from.
    if (flowerEmitters.empty())
        return;
    Random& shared = Random::Shared();
    const Random saved = shared;
    // The remainder fits a signed 32-bit value and keeps the sign of the seed: 2147483650 becomes
    // 3, and -5 stays -5 before it wraps to unsigned.
    shared = Random(static_cast<std::uint32_t>(static_cast<std::int32_t>(seed % ShareSeedModulus)));
    // Clears the earlier shares, since the loop below only adds. A second call therefore replaces
    // the first.
    for (const Ref<ParticleSystem>& emitter : flowerEmitters)
        emitter->Settings().maxParticles = 0;
    // Each flower picks one emitter, so the limits add up to count: 5 flowers on two emitters may
    // fall as 3 and 2. A count of zero or less leaves every emitter at 0.
    for (int flower = 0; flower < count; ++flower)
        ++flowerEmitters[shared.Index(flowerEmitters.size())]->Settings().maxParticles;
    shared = saved;
}

void FlowerParticleEffectComponent::SetRadius(float radius)
{
    for (const Ref<ParticleSystem>& emitter : flowerEmitters)
        emitter->Settings().radius = radius;
}

void FlowerParticleEffectComponent::SetScale(float x, float y)
{
    // Multiplies what is there, so calls add up: scaling by 2 twice gives 4 times the size.
    MultiplyScale(GetNode(), x, y);
    for (const Ref<Node>& child : GetNode().Children()) {
        if (!child)
            continue;
        for (const Ref<Node>& grandchild : child->Children()) {
            if (grandchild)
                MultiplyScale(*grandchild, x, y);
        }
        MultiplyScale(*child, x, y);
    }
}

void FlowerParticleEffectComponent::SetRandomSeed(std::int64_t seed)
{
    ZodOvodiActionParticleEffectComponent::SetRandomSeed(seed);
    // Unsigned arithmetic, so that the steps wrap round as the seeds do on every client.
    const std::uint32_t first = static_cast<std::uint32_t>(seed / 2) + 1;
    // A seed of 100 gives a first value of 51, so the emitters get 51, 174, 297 and so on in list
    // order. Reordering the list changes which emitter gets which seed.
    for (std::size_t index = 0; index < flowerEmitters.size(); ++index)
        flowerEmitters[index]->SetSeed(first + EmitterSeedStep * static_cast<std::uint32_t>(index));
}

Task<> FlowerParticleEffectComponent::DisposeInternal(CancellationToken token)
{
    Finish(DisposeFadeOutSeconds);
    // Waits for the state itself, so that disposal lasts until the fade-out has really ended.
    co_await WaitUntil(this, [this] { return State() == EffectState::Finish; }, std::move(token));
}

} // namespace Verant::Pomlet::Park
