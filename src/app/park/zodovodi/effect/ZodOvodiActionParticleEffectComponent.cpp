/*
 * Ties the end of an effect to its particles: `Play` starts the system and arms a watch, and
 * `Update` finishes the effect once the system is no longer alive. A requested finish fades first
 * and ends when the tween completes, so both roads look at the state before they finish it. Fades
 * in and out share one tween and one list of systems.
 */
#include "app/park/zodovodi/effect/ZodOvodiActionParticleEffectComponent.h"

#include "engine/animation/Tweens.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

namespace {

/// One less than 2^32: what the seeds of the effects are taken modulo.
constexpr std::int64_t SeedModulus = 4294967295;

} // namespace

REGISTER_COMPONENT(ZodOvodiActionParticleEffectComponent);

void ZodOvodiActionParticleEffectComponent::Describe(Fields& fields)
{
    ZodOvodiActionEffectComponent::Describe(fields);
    FIELDS(particle);
}

// A seed of 4294967296 gives 1, and a seed of -1 gives 4294967295.
std::uint32_t ZodOvodiActionParticleEffectComponent::ParticleSeedOf(std::int64_t seed)
{
    // The remainder keeps the sign of the seed; a negative one wraps round as an unsigned number.
    return static_cast<std::uint32_t>(seed % SeedModulus);
}

void ZodOvodiActionParticleEffectComponent::SetRandomSeed(std::int64_t seed)
{
    particle->SetSeed(ParticleSeedOf(seed));
}

Task<> ZodOvodiActionParticleEffectComponent::Play(CancellationToken token)
{
    particle->Play();
    // Until this is set `Update` ignores the system, which would otherwise pass for a finished one
    // before it has started.
    watchingLife = true;
    co_await ZodOvodiActionEffectComponent::Play(std::move(token));
}

void ZodOvodiActionParticleEffectComponent::Update()
{
    ZodOvodiActionEffectComponent::Update();
    if (watchingLife && !particle->IsAlive()) {
        // Lowered first so that the end is handled once for each `Play`.
        watchingLife = false;
        // The base version is named on purpose: this class's own `Finish` would start a fade with
        // no particles left to show it.
        if (State() != EffectState::Finish)
            ZodOvodiActionEffectComponent::Finish();
    }
}

void ZodOvodiActionParticleEffectComponent::Pause()
{
    ZodOvodiActionEffectComponent::Pause();
    particle->Pause();
}

void ZodOvodiActionParticleEffectComponent::Finish()
{
    Finish(DefaultFadeOutSeconds);
}

void ZodOvodiActionParticleEffectComponent::Finish(float fadeOutSeconds)
{
    if (State() == EffectState::Finish)
        return;
    CreateFadeTween(1, 0, fadeOutSeconds).OnComplete(this, [this] {
        // The last particle can die during the fade, and then `Update` has finished the effect
        // already; a second finish would raise `onFinish` again.
        if (State() != EffectState::Finish)
            ZodOvodiActionEffectComponent::Finish();
    });
}

void ZodOvodiActionParticleEffectComponent::FadeIn(float seconds)
{
    CreateFadeTween(0, 1, seconds);
}

Tween ZodOvodiActionParticleEffectComponent::CreateFadeTween(float from, float to, float seconds)
{
    if (materials.empty())
        materials = particle->GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive);
    // Two running fades would write different alphas to the same tints.
    fade.Kill();
    const auto setAlpha = [this](float alpha) {
        for (const Ref<ParticleSystem>& system : materials)
            system->SetTint(system->Tint().WithAlpha(alpha));
    };
    // Applied at once, so the systems don't keep their old alpha until the tween's first step.
    setAlpha(from);
    fade = Tweens::Value(this, from, to, seconds, setAlpha, Ease::Linear);
    return fade;
}

} // namespace Verant::Pomlet::Park
