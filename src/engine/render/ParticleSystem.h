#pragma once

#include "engine/core/Random.h"
#include "engine/core/Signal.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <array>

namespace Engine {

class Material;

/// Emits and draws small sprites. `Play`, `Pause`, `Stop`, `Clear` and `IsAlive` take in the systems on the nodes
/// below it, so an effect of several emitters is handled through its root. Inside a canvas, put it on or below a
/// `UiParticles`.
///
///     <ParticleSystem sprites="Effect/Particles#star" loop="false" burst="12" startSpeed="2 4" startSize="0.3"
///                     alphaOverLife="1; 1; 0" whenStopped="destroy"/>
class ParticleSystem final : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    /// May be changed at any time.
    ParticleSettings& Settings() { return settings; }

    /// Starts emitting from the beginning, or goes on after a pause. While it emits this does nothing.
    void Play();
    /// Freezes the particles until the next `Play`.
    void Pause();
    /// Ends the emission and lets the particles live out their lives.
    void Stop();
    /// Removes the particles.
    void Clear();
    /// Adds particles to this system now.
    void Emit(int count);
    /// Advances this system by `seconds`. The frame loop calls this.
    void Step(float seconds);

    /// Whether it is emitting or has particles left.
    bool IsAlive() const;
    bool IsPlaying() const { return isRunning && !isPaused; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void SetSpeed(float speed) { simulationSpeed = speed; }
    /// Makes every run from the next step on the same, on every machine, here and in the systems below.
    void SetSeed(std::uint32_t value);
    /// Multiplies the colour of all its particles, to fade it as a whole.
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    const Ref<Material>& GetMaterial() const { return material; }

    /// Leaves the drawing to a canvas.
    void HideFromCameras() { isHiddenFromCameras = true; }
    void DrawTinted(DrawList& list, Rgba8 outerTint) const;

    void Draw(DrawList& list) override { DrawTinted(list, Rgba8::White()); }
    bool IsSeenBy(const Camera& camera) const override;
    void Describe(Fields& fields) override;

    /// The emission has ended and the last particle, also of the systems below, is gone.
    Signal<> stopped;
    /// Once in each step in which a particle's life has ended.
    Signal<> particleDied;

private:
    using Quad = std::array<Vertex, 4>;

    struct Particle {
        Vec2 position{};
        Vec2 velocity{};
        /// Where the node was in the world at its birth.
        Vec2 birthplace{};
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
        float swayPhase = 0;
        Color color;
        std::size_t sprite = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    std::vector<Ref<ParticleSystem>> Family() const;
    void Start();
    void Begin();
    void Simulate(float seconds);
    void MoveParticles(float seconds);
    void EmitOverTime(float seconds);
    void EmitOverDistance();
    void Spawn(Vec2 birthplace);
    void Finish();
    glm::mat2 LocalFromWorld() const;
    Quad QuadOf(const Particle& particle, const Sprite* sprite, Vec2 center) const;

    ParticleSettings settings;
    Ref<Material> material;
    Color tint;
    float simulationSpeed = 1;
    std::optional<std::uint32_t> seed;

    std::vector<Particle> particles;
    Random random;
    /// Seconds since the emission began; negative during the delay.
    double clock = 0;
    double nextBurst = 0;
    /// The fractions of a particle that are due.
    float owedByTime = 0;
    float owedByDistance = 0;
    Vec2 lastPlace{};
    bool isRunning = false;
    bool hasBegun = false;
    bool isEmitting = false;
    bool isPaused = false;
    bool isHiddenFromCameras = false;
};

} // namespace Engine
