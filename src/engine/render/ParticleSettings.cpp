/*
 * Lists the settings under their field names for whatever `Fields` is passed in.
 */
#include "engine/render/ParticleSettings.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace Engine {

ParticleSettings::ParticleSettings() = default;

// Defined here, where `Sprite` is complete; the header only declares it, yet the list of sprites
// must release its references.
ParticleSettings::~ParticleSettings() = default;

void ParticleSettings::Describe(Fields& fields)
{
    FIELDS(autoPlay, loop, prewarm, delay, duration, whenStopped);
    FIELDS(burst, rate, ratePerDistance, maxParticles, radius, area, trail);
    FIELDS(lifetime, startSpeed, startSize, startAngle, spin, direction, spread, gravity, drag, sway);
    FIELDS(sprites, colors, sizeOverLife, colorOverLife, alphaOverLife);
}

} // namespace Engine
