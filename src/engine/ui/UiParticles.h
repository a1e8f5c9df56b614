#pragma once

#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine {

class ParticleSystem;

/// Draws the particle systems on its node and below as part of a canvas: in its order, clipped and faded with it.
/// Their lengths are then canvas units; scale the node to scale the effect.
class UiParticles final : public Graphic {
public:
    UiParticles();
    ~UiParticles() override;

    /// Starts the effect, or starts it again while earlier particles live on.
    void Play();
    /// Ends the emission and lets the particles live out their lives.
    void Stop();
    void Clear();
    bool IsAlive() const;

    void Draw(DrawList& list, Rgba8 tint) override;
    bool IsSteady() const override { return false; }

private:
    void OnEnable() override;
    void OnChildrenChanged() override { AdoptSystems(); }
    void AdoptSystems();

    std::vector<Ref<ParticleSystem>> systems;
};

} // namespace Engine
