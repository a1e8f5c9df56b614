#pragma once

#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "engine/animation/Tween.h"

#include <cstdint>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Verant::Pomlet::Park {

/// A trick effect of particles. It finishes by itself once its systems have emitted and their last particle is gone,
/// and fades as a whole through the tint of every system below it.
///
///     <ZodOvodiActionParticleEffectComponent particle="#snow"><ParticleSystem id="snow" autoPlay="false" .../>
class ZodOvodiActionParticleEffectComponent : public ZodOvodiActionEffectComponent {
public:
    static constexpr float DefaultFadeOutSeconds = 3;

    using ZodOvodiActionEffectComponent::Play;
    Task<> Play(CancellationToken token) override;
    void Pause() override;
    /// Fades out over three seconds, then finishes.
    void Finish() override;
    /// Fades out, then finishes; nothing when it has finished already. A second call fades again from full.
    void Finish(float fadeOutSeconds);
    void FadeIn(float seconds);
    /// Makes every client draw the same particles: the seed is taken modulo 2^32 - 1, as an unsigned number.
    virtual void SetRandomSeed(std::int64_t seed);
    /// The seed that a 64-bit seed gives a particle system.
    static std::uint32_t ParticleSeedOf(std::int64_t seed);

    const Ref<ParticleSystem>& Particle() const { return particle; }

    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    Tween CreateFadeTween(float from, float to, float seconds);

    Ref<ParticleSystem> particle;
    /// The systems whose tints the fades write, gathered at the first fade.
    std::vector<Ref<ParticleSystem>> materials;
    Tween fade;
    bool watchingLife = false;
};

} // namespace Verant::Pomlet::Park
