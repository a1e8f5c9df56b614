#pragma once

#include "app/park/zodovodi/effect/ZodOvodiActionParticleEffectComponent.h"

#include <cstdint>
#include <vector>

namespace Verant::Pomlet::Park {

/// A bed of flowers: one emitter a kind of flower below the effect's particle system. The flowers are shared out
/// among the kinds, and seeded, alike on every client.
///
///     <FlowerParticleEffectComponent particle="#bed"><ParticleSystem id="bed"><ParticleSystem id="flowerEmitters"/>
class FlowerParticleEffectComponent final : public ZodOvodiActionParticleEffectComponent {
public:
    static constexpr float DisposeFadeOutSeconds = 1.5f;

    /// Shares `count` flowers out among the emitters by a draw from `seed`, leaving the shared random source as it was.
    void SetMaxParticleCount(int count, std::int64_t seed);
    /// The radius of the circle in which every emitter lets its flowers grow.
    void SetRadius(float radius);
    /// Multiplies the scale of the effect and of the two levels below it; their depth is flattened.
    void SetScale(float x, float y);
    /// The main system takes the seed as any particle effect does; each emitter one of its own derived from it.
    void SetRandomSeed(std::int64_t seed) override;
    static Vec3 GetMultipliedVector3(Vec3 a, Vec3 b) { return a * b; }

    const std::vector<Ref<ParticleSystem>>& FlowerEmitters() const { return flowerEmitters; }

    void Describe(Fields& fields) override;

protected:
    Task<> DisposeInternal(CancellationToken token) override;

private:
    std::vector<Ref<ParticleSystem>> flowerEmitters;
};

} // namespace Verant::Pomlet::Park
