/*
 * Simulates particles in the node's space and draws each as a quad. `Start` only raises flags; the
 * first `Step` calls `Begin`, which resets the clock and prewarms, and each step then moves
 * particles, drops the dead and emits new ones through `Simulate`. Once neither the system nor its
 * family emits or holds particles, `Finish` reports the stop and applies `whenStopped`. Play,
 * pause, stop and clear act on the whole family.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <numbers>

namespace Engine {

namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;
// Bounds on what a template can ask for.
constexpr int ParticleLimit = 4000;
constexpr float MinDuration = 0.01f;
constexpr float MaxPrewarmSeconds = 30;
constexpr float PrewarmStep = 0.1f;

Vec2 Heading(float degrees)
{
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

/// Takes the whole particles out of `owed`.
int TakeWhole(float& owed)
{
    // 2.7 gives 2 and leaves 0.7 owed for later steps. Whole particles beyond the limit are
    // dropped, not owed.
    const float whole = std::floor(owed);
    owed -= whole;
    return std::min(TruncateToInt(whole), ParticleLimit);
}

} // namespace

REGISTER_COMPONENT(ParticleSystem);

ParticleSystem::ParticleSystem() : random(Random::Shared().NextBits()) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    settings.Describe(fields);
    OPTIONAL_FIELDS(material, tint, simulationSpeed, seed);
}

void ParticleSystem::Play()
{
    for (const Ref<ParticleSystem>& system : Family()) {
        // A paused system only resumes where it was, and one that still emits is left alone; the
        // others start afresh.
        if (!std::exchange(system->isPaused, false) && !system->isEmitting)
            system->Start();
    }
}

void ParticleSystem::Pause()
{
    for (const Ref<ParticleSystem>& system : Family())
        system->isPaused = system->isRunning;
}

void ParticleSystem::Stop()
{
    for (const Ref<ParticleSystem>& system : Family())
        system->isEmitting = system->isPaused = false;
}

void ParticleSystem::Clear()
{
    for (const Ref<ParticleSystem>& system : Family())
        system->particles.clear();
}

void ParticleSystem::Emit(int count)
{
    // Lets `Step` reach `Finish` after a burst asked for by hand, even if the system never emitted
    // by itself.
    isRunning = true;
    for (int index = 0; index < std::min(count, ParticleLimit); ++index)
        Spawn(GetNode().WorldPosition());
}

void ParticleSystem::Step(float seconds)
{
    if (!IsPlaying())
        return;
    // Listeners called below, or `Finish`, may destroy the node; this reference keeps the system
    // alive until the step returns.
    const Ref<ParticleSystem> held = this;
    if (isEmitting && !std::exchange(hasBegun, true))
        Begin();
    Simulate(std::max(0.0f, seconds * simulationSpeed));
    if (isRunning && !IsAlive())
        Finish();
}

bool ParticleSystem::IsAlive() const
{
    const auto isAlive = [](const Ref<ParticleSystem>& system) {
        return system->isEmitting || system->ParticleCount();
    };
    // Looks at itself first, which saves gathering the family while it is busy. A parent thus
    // waits for its children's last particles before it finishes.
    return isEmitting || !particles.empty() || std::ranges::any_of(Family(), isAlive);
}

void ParticleSystem::SetSeed(std::uint32_t value)
{
    // Gives consecutive seeds, as 7, 8 and 9, so that the systems of one effect do not all draw
    // the same numbers. A seed takes effect in `Begin`, so set it before the first step.
    for (const Ref<ParticleSystem>& system : GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive))
        system->seed = value++;
}

void ParticleSystem::DrawTinted(DrawList& list, Rgba8 outerTint) const
{
    list.SetTransform(GetNode().WorldMatrix());
    const glm::mat2 trailOffset = settings.trail ? LocalFromWorld() : glm::mat2(0);
    const Vec2 place = GetNode().WorldPosition();
    for (const Particle& particle : particles) {
        Sprite* sprite = particle.sprite < settings.sprites.size() ? settings.sprites[particle.sprite].Get() : nullptr;
        // With `trail`, cancels the node's movement since birth: if an unscaled, unturned node
        // went from x 0 to 3, -3 is added and the particle stays put. Otherwise the matrix is zero
        // and adds nothing.
        Vec2 center = particle.position + trailOffset * (particle.birthplace - place);
        // The swing is added only for drawing and never enters the stored position.
        center.x += settings.sway.x * std::sin(particle.swayPhase + particle.age * settings.sway.y * FullTurn);
        list.AddQuads({.sprite = sprite, .material = material.Get(), .tint = outerTint},
                      QuadOf(particle, sprite, center));
    }
}

bool ParticleSystem::IsSeenBy(const Camera& camera) const
{
    return !isHiddenFromCameras && !particles.empty() && Renderer::IsSeenBy(camera);
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    if (settings.autoPlay)
        Start();
}

void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    particles.clear();
    // Ends without `Finish`, so no stop is reported and `whenStopped` does not apply.
    isRunning = isEmitting = isPaused = false;
}

void ParticleSystem::LateUpdate()
{
    Step(Time::Delta());
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family() const
{
    return GetNode().GetAllInChildren<ParticleSystem>();
}

void ParticleSystem::Start()
{
    // The rest waits for the first step, so that whoever made the effect can still place, seed and tune it.
    isRunning = isEmitting = true;
    hasBegun = false;
}

void ParticleSystem::Begin()
{
    if (seed)
        random = Random(*seed);
    // Time below zero is the delay; `EmitOverTime` emits nothing until the clock reaches zero.
    clock = -settings.delay;
    nextBurst = 0;
    owedByTime = owedByDistance = 0;
    lastPlace = GetNode().WorldPosition();

    const float prewarmSeconds = settings.prewarm ? std::min(settings.lifetime.y, MaxPrewarmSeconds) : 0;
    // A longest lifetime of 0.25 seconds takes three steps of 0.1. These steps use up the delay as
    // well.
    for (int step = CeilToInt(prewarmSeconds / PrewarmStep); step > 0; --step)
        Simulate(PrewarmStep);
}

void ParticleSystem::Simulate(float seconds)
{
    // Counted before emission, since newborn particles could hide the loss of others. Emitting
    // after the move also leaves newborns at age zero until the next step.
    const std::size_t countBefore = particles.size();
    MoveParticles(seconds);
    const bool hasLostParticles = particles.size() < countBefore;

    if (isEmitting) {
        EmitOverDistance();
        EmitOverTime(seconds);
    }
    if (hasLostParticles)
        particleDied.EmitGuarded();
}

void ParticleSystem::MoveParticles(float seconds)
{
    // Exponential decay makes the loss of speed from drag independent of the step length: two half
    // steps multiply to the same factor as a whole one.
    const float keptSpeed = std::exp(-settings.drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * keptSpeed + settings.gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Keeps age below lifetime for every particle drawn, so `QuadOf` reads the curves at less than
    // 1.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverTime(float seconds)
{
    // The least duration keeps the burst loop below advancing; a step of zero would never end it.
    const double duration = std::max(settings.duration, MinDuration);
    const double end = settings.loop ? std::numeric_limits<double>::infinity() : duration;
    const double before = std::clamp(clock, 0.0, end);
    clock += seconds;

    // A long step catches up on each burst it passed. With a duration of 2, a loop bursts at 0, 2,
    // 4 and so on, while a single pass bursts at 0 only.
    for (; nextBurst <= clock && nextBurst < end; nextBurst += duration)
        Emit(settings.burst);
    // Only the part of the step inside the emitting time counts: a clock going from -0.1 to 0.1 at
    // a rate of 10 owes one particle, not two.
    owedByTime += settings.rate * static_cast<float>(std::clamp(clock, 0.0, end) - before);
    Emit(TakeWhole(owedByTime));
    isEmitting = clock < end;
}

void ParticleSystem::EmitOverDistance()
{
    if (settings.ratePerDistance <= 0)
        return;
    const Vec2 place = GetNode().WorldPosition();
    const Vec2 from = std::exchange(lastPlace, place);
    // Measured in the node's own units: half a unit at a rate of 3 owes 1.5, so one particle is
    // born now and 0.5 is kept.
    owedByDistance += settings.ratePerDistance * glm::length(LocalFromWorld() * (place - from));
    const int count = TakeWhole(owedByDistance);
    // Spreads the births evenly along the path. It begins at 1 because the starting point belongs
    // to the step before; the last one lands on the present place.
    for (int index = 1; index <= count; ++index)
        Spawn(Lerp(from, place, static_cast<float>(index) / static_cast<float>(count)));
}

void ParticleSystem::Spawn(Vec2 birthplace)
{
    // Births beyond the limit are lost, not put off.
    if (ParticleCount() >= std::min(settings.maxParticles, ParticleLimit))
        return;

    // One draw a statement, since the order within an expression is the compiler's choice.
    const auto within = [this](Vec2 range) { return random.Range(range.x, range.y); };
    // The width is centred on zero: direction 90 with a spread of 30 gives headings from 75 to 105
    // degrees.
    const auto around = [this](float width) { return random.Range(-width / 2, width / 2); };
    Particle particle{.birthplace = birthplace};
    particle.position = random.InsideUnitCircle() * settings.radius;
    // Braces evaluate their values from left to right, so these two draws keep their order too.
    particle.position += Vec2{around(settings.area.x), around(settings.area.y)};
    particle.velocity = Heading(settings.direction + around(settings.spread));
    particle.velocity *= within(settings.startSpeed);
    // Kept above zero, as `QuadOf` divides by it.
    particle.lifetime = std::max(within(settings.lifetime), MinDuration);
    particle.size = within(settings.startSize);
    particle.angle = within(settings.startAngle);
    particle.spin = within(settings.spin);
    particle.swayPhase = random.Value() * FullTurn;
    particle.sprite = random.Index(settings.sprites.size());
    if (!settings.colors.empty())
        particle.color = random.Pick(settings.colors);
    particles.push_back(particle);
}

void ParticleSystem::Finish()
{
    // Cleared before listeners run, so that a true value afterwards can only mean that one of them
    // started the system again.
    isRunning = false;
    stopped.EmitGuarded();
    if (isRunning)
        return; // A listener has played it again.
    if (settings.whenStopped == WhenStopped::Hide)
        SetActive(false);
    else if (settings.whenStopped == WhenStopped::Destroy)
        GetNode().Destroy();
}

glm::mat2 ParticleSystem::LocalFromWorld() const
{
    // Takes only the turn and scale, without the translation, so the result suits offsets and not
    // places. A node scaled to nothing has no inverse and gets a zero matrix.
    const glm::mat2 worldFromLocal(GetNode().WorldMatrix());
    return glm::determinant(worldFromLocal) == 0 ? glm::mat2(0) : glm::inverse(worldFromLocal);
}

ParticleSystem::Quad ParticleSystem::QuadOf(const Particle& particle, const Sprite* sprite, Vec2 center) const
{
    const float life = particle.age / particle.lifetime;
    const Vec4 shade = settings.colorOverLife.At(life);
    const float alpha = shade.a * settings.alphaOverLife.At(life).x;
    const Rgba8 color = Rgba8::From(particle.color * tint * Color{shade.r, shade.g, shade.b, alpha});

    // The size is that of the sprite's longer side.
    const Vec2 shape = sprite ? sprite->Size() / std::max({sprite->Size().x, sprite->Size().y, 1.0f}) : Vec2(1);
    const Vec2 half = shape * Vec2(settings.sizeOverLife.At(life)) * particle.size / 2.0f;
    const Vec2 heading = Heading(particle.angle + particle.spin * particle.age);
    const Vec2 right = heading * half.x;
    const Vec2 up = Vec2(-heading.y, heading.x) * half.y;
    return {{{center - right - up, {0, 0}, color},
             {center + right - up, {1, 0}, color},
             {center + right + up, {1, 1}, color},
             {center - right + up, {0, 1}, color}}};
}

} // namespace Engine
